// The executable, its icon, and where its settings are kept.
#include <sys/stat.h>
#include <unistd.h>

#include <QIcon>

#include <cerrno>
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

// $XDG_CONFIG_HOME, or ~/.config (a relative XDG_CONFIG_HOME counts as unset); empty
// when there is neither.
std::string UserConfigurationFolder() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') return config;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return std::string(home) + "/.config";
    return {};
}

bool CreateFolders(const std::string& base, const std::string& folder) {
    for (const std::string& step : {base, folder}) {
        if (::mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

Handle LoadMainIcon() {
    static QIcon* icon = new QIcon(QStringLiteral(":/pauzaro.png"));
    return reinterpret_cast<Handle>(icon);
}

// A character the ANSI code page cannot hold becomes '?', as Windows answers.
std::string ModuleFileNameAnsi() { return qt::Utf8ToAnsiOrQuestionMarks(qt::ExecutablePath()); }

// Beside the executable while that folder is writable (a build, an unpacked folder);
// else in the user's settings folder, under the same file name. A folder the ANSI code
// page cannot name is no place for it, since the file's path must be held in it.
std::string SettingsFileLocationAnsi(const std::string& besideExecutableAnsi) {
    const std::optional<std::string> beside = qt::NativePath(besideExecutableAnsi);
    if (beside && ::access(FolderOf(*beside).c_str(), W_OK) == 0) return besideExecutableAnsi;
    const std::string base = UserConfigurationFolder();
    if (base.empty()) return besideExecutableAnsi;
    const std::string folder = base + "/pauzaro";
    const std::optional<std::string> folderAnsi = Utf8ToAnsi(folder);
    if (!folderAnsi || !CreateFolders(base, folder)) return besideExecutableAnsi;
    const std::size_t slash = besideExecutableAnsi.find_last_of('/');
    const std::string name = slash == std::string::npos ? besideExecutableAnsi : besideExecutableAnsi.substr(slash + 1);
    return *folderAnsi + "/" + name;
}

}  // namespace cl::backend
