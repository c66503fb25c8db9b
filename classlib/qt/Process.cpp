// The executable, its icon, and where its settings are kept.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QIcon>

#include <cerrno>
#include <array>
#include <cstdlib>

#include "QtBackend.h"

namespace cl::backend {

std::string qt::ExecutablePath() {
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(length));
    return path;
}

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// The user's home: $HOME, else the home the user database gives (a session without
// HOME, as some service managers start programs); empty when there is neither.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    passwd entry{};
    passwd* found = nullptr;
    std::array<char, 4096> buffer{};
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

// $XDG_CONFIG_HOME, or ~/.config (a relative XDG_CONFIG_HOME counts as unset); empty
// when there is no home either.
std::string UserConfigurationFolder() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') return config;
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.config";
}

bool CreateFolders(const std::string& base, const std::string& folder) {
    for (const std::string& step : {base, folder}) {
        if (::mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

// The icon theme's, where the program is installed; else the pictures built in. One
// picture for each size a panel may ask for, so that none is scaled up from a small one.
// Panels get the pictures rather than the theme's name: LXQt's panel (1.2) shows nothing
// for a name it does not find in its own theme.
Handle LoadMainIcon() {
    static constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
    static QIcon* icon = [] {
        QIcon builtIn;
        for (int size : kSizes)
            builtIn.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/pauzaro.png").arg(size), QSize(size, size));
        const QIcon source = QIcon::fromTheme(QStringLiteral("pauzaro"), builtIn);
        auto* pictures = new QIcon;
        for (int size : kSizes) pictures->addPixmap(source.pixmap(QSize(size, size)));
        return pictures;
    }();
    return reinterpret_cast<Handle>(icon);
}

// A character the ANSI code page cannot hold becomes '?', as Windows answers.
std::string ModuleFileNameAnsi() { return qt::Utf8ToAnsiOrQuestionMarks(qt::ExecutablePath()); }

// An installed program lives in the system's program folders: under /usr (with
// /usr/local), /opt, /bin or /sbin, the hierarchies the file system standard keeps for
// programs and their static files, or in any folder named "bin", where an installation
// with another prefix puts it (~/.local/bin). The folder's place decides, not whether
// it is writable: root may write into /usr/bin, and a group may share /usr/local. A
// build folder or an unpacked one lies elsewhere.
bool qt::IsInstalledProgramFolder(std::string_view folder) {
    constexpr std::array<std::string_view, 4> kSystemHierarchies = {"/usr", "/opt", "/bin", "/sbin"};
    for (const std::string_view hierarchy : kSystemHierarchies) {
        if (folder.starts_with(hierarchy) && (folder.size() == hierarchy.size() || folder[hierarchy.size()] == '/')) {
            return true;
        }
    }
    return folder.ends_with("/bin");
}

// Beside the executable when the program is not installed and its folder is writable (a
// build, an unpacked folder); else in the user's settings folder, under the same file
// name. A folder the ANSI code page cannot name is no place for the file, since its path
// must be held in that code page. Without a settings folder, a program that is not
// installed keeps the path beside itself, while an installed one still names the file
// where the folder would be ('?' for what the code page cannot hold, as Windows
// answers): it starts with the defaults and saving fails with the program's message,
// rather than writing into the system's folders. Only a process with no home at all,
// neither in HOME nor in the user database (where root always has one), keeps the path
// beside the executable whatever it is.
std::string SettingsFileLocationAnsi(const std::string& besideExecutableAnsi) {
    const std::optional<std::string> beside = qt::NativePath(besideExecutableAnsi);
    const bool installed = beside && qt::IsInstalledProgramFolder(FolderOf(*beside));
    if (beside && !installed && ::access(FolderOf(*beside).c_str(), W_OK) == 0) return besideExecutableAnsi;
    const std::string base = UserConfigurationFolder();
    if (base.empty()) return besideExecutableAnsi;
    const std::string folder = base + "/pauzaro";
    const std::size_t slash = besideExecutableAnsi.find_last_of('/');
    const std::string name = slash == std::string::npos ? besideExecutableAnsi : besideExecutableAnsi.substr(slash + 1);
    const std::optional<std::string> folderAnsi = Utf8ToAnsi(folder);
    if (folderAnsi && CreateFolders(base, folder)) return *folderAnsi + "/" + name;
    return installed ? qt::Utf8ToAnsiOrQuestionMarks(folder) + "/" + name : besideExecutableAnsi;
}

}  // namespace cl::backend
