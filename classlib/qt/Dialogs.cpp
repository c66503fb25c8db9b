#include <QFileDialog>

#include "QtBackend.h"

namespace cl::backend {

// The current folder stays where it was, so that relative paths keep their meaning.
bool GetOpenFileName(Handle owner, std::string& fileName) {
    auto* parent = qt::As<QWidget>(owner);
    const QString chosen = QFileDialog::getOpenFileName(parent && parent->isVisible() ? parent : nullptr);
    if (chosen.isEmpty()) return false;
    fileName = qt::ToUtf8(chosen);
    return true;
}

}  // namespace cl::backend
