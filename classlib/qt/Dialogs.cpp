#include <QEventLoop>
#include <QFileDialog>

#include "Input.h"
#include "QtBackend.h"

namespace cl::backend {

// The dialog stands in front of its owner and blocks the owner only, as on Windows: the
// other forms and the notification area's menu stay in use while it is open, and it
// comes to an end with the program. The current folder stays where it was, so that
// relative paths keep their meaning.
bool GetOpenFileName(Handle owner, std::string& fileName) {
    auto* parent = qt::As<QWidget>(owner);
    if (parent && !parent->isVisible()) parent = nullptr;
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowModality(Qt::NonModal);
    const bool ownerEnabled = parent && IsWindowEnabled(owner);
    if (ownerEnabled) EnableWindow(owner, false);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    if (qt::MayTakeForeground()) dialog.activateWindow();
    if (dialog.isVisible()) loop.exec(QEventLoop::DialogExec);
    if (ownerEnabled) EnableWindow(owner, true);
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const QString chosen = dialog.selectedFiles().constFirst();
    if (chosen.isEmpty()) return false;
    fileName = qt::ToUtf8(chosen);
    return true;
}

}  // namespace cl::backend
