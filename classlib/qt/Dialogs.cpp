#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTreeView>

#include "Input.h"
#include "QtBackend.h"

namespace cl::backend {

namespace {

// Room for the list's four columns to be read whole.
constexpr int kOpenDialogWidth = 720;
constexpr int kOpenDialogHeight = 460;

// Qt reads a filter's patterns from the parentheses after its description, parted by spaces.
QStringList NameFilters(const std::vector<FileFilter>& filters) {
    QStringList names;
    for (const FileFilter& filter : filters) {
        const QString patterns = qt::ToQString(filter.patterns).split(u';', Qt::SkipEmptyParts).join(u' ');
        names << qt::ToQString(filter.description) + QStringLiteral(" (") + patterns + u')';
    }
    return names;
}

// The list of files shows the details, each column wide enough for what it holds: the
// name takes the room that the size, type and date leave.
void ShowDetails(QFileDialog& dialog) {
    dialog.setViewMode(QFileDialog::Detail);
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list) return;
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

}  // namespace

// The dialog stands in front of its owner and blocks the owner only, as on Windows: the
// other forms and the notification area's menu stay in use while it is open, and it
// comes to an end with the program. The current folder stays where it was, so that
// relative paths keep their meaning.
bool GetOpenFileName(Handle owner, const OpenFileDialogDesc& desc, std::string& fileName) {
    auto* parent = qt::As<QWidget>(owner);
    if (parent && !parent->isVisible()) parent = nullptr;
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowModality(Qt::NonModal);
    if (!desc.filters.empty()) dialog.setNameFilters(NameFilters(desc.filters));
    if (!desc.folder.empty()) dialog.setDirectory(qt::ToQString(desc.folder));
    ShowDetails(dialog);
    dialog.resize(dialog.sizeHint().expandedTo(QSize(kOpenDialogWidth, kOpenDialogHeight)));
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

// The music folder is the user's XDG_MUSIC_DIR (~/Music unless the user's folders name
// another).
std::string UserFolderPath(UserFolder folder) {
    if (folder == UserFolder::Home) return qt::ToUtf8(QDir::homePath());
    return qt::ToUtf8(QStandardPaths::writableLocation(QStandardPaths::MusicLocation));
}

bool FolderExists(const std::string& path) { return QFileInfo(qt::ToQString(path)).isDir(); }

// What GStreamer's playbin plays with the plug-ins the program's package asks for, and
// with those a desktop commonly adds (MIDI, Windows Media, AAC).
std::string MediaFilePatterns() {
    return "*.wav;*.mp3;*.mid;*.midi;*.wma;*.ogg;*.oga;*.opus;*.flac;*.m4a;*.aac;*.aif;*.aiff;*.au;*.snd;*.spx;*.mka";
}

}  // namespace cl::backend
