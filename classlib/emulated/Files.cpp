// Files under Windows' rules, over the host's operations (FileSystem.h). The rules are
// checked here, so that they hold on every host and for every user, root included.
#include <map>

#include "FileSystem.h"

namespace cl::emulated {

namespace {

using backend::FileHandle;
using backend::FileMode;

struct OpenFile {
    std::string pathAnsi;
    bool writing = false;
};

// Never destroyed: a file may still be closed while the program ends.
std::map<FileHandle, OpenFile>& OpenFiles() {
    static auto& files = *new std::map<FileHandle, OpenFile>;
    return files;
}

// The program holds the file open (a writer, when `writer` says so): Windows lets no one
// else write, replace or delete it, nor read what the program writes.
bool HeldOpen(const std::string& pathAnsi, bool writerOnly = false) {
    for (const auto& [handle, open] : OpenFiles())
        if (open.pathAnsi == pathAnsi && (open.writing || !writerOnly)) return true;
    return false;
}

bool IsFile(const host::FileStatus& status) { return status.exists && !status.folder; }

}  // namespace

FileHandle OpenFile(const std::string& pathAnsi, FileMode mode) {
    const host::FileStatus status = host::Status(pathAnsi);
    const bool write = mode != FileMode::Read;
    bool refused = status.folder;
    if (write) refused = refused || status.readOnly || HeldOpen(pathAnsi) || (mode == FileMode::CreateNew && status.exists);
    else refused = refused || HeldOpen(pathAnsi, true);
    const FileHandle file = refused ? -1 : host::Open(pathAnsi, mode);
    if (file != -1) OpenFiles()[file] = {pathAnsi, write};
    return file;
}

// MoveFileEx with MOVEFILE_REPLACE_EXISTING: a folder, a read-only target or a file held
// open is refused ("access denied"), and the target stays as it was.
bool ReplaceFile(const std::string& fromAnsi, const std::string& toAnsi) {
    const host::FileStatus from = host::Status(fromAnsi), to = host::Status(toAnsi);
    if (!IsFile(from) || HeldOpen(fromAnsi) || to.folder || to.readOnly || HeldOpen(toAnsi)) return false;
    return host::Rename(fromAnsi, toAnsi);
}

// DeleteFile: files only, never a folder, a read-only file or one held open.
bool DeleteFile(const std::string& pathAnsi) {
    const host::FileStatus status = host::Status(pathAnsi);
    if (!IsFile(status) || status.readOnly || HeldOpen(pathAnsi)) return false;
    return host::Remove(pathAnsi);
}

}  // namespace cl::emulated

namespace cl::backend {

using namespace emulated;

std::size_t ReadFile(FileHandle file, void* buffer, std::size_t size) { return host::Read(file, buffer, size); }

std::size_t WriteFile(FileHandle file, const void* buffer, std::size_t size) {
    return host::Write(file, buffer, size);
}

// A file written is on the disk before it counts as closed, so that a settings file
// replaced by it right after survives a power cut. The handle is gone whatever closing
// reports.
bool CloseFile(FileHandle file) {
    auto found = OpenFiles().find(file);
    const bool writer = found != OpenFiles().end() && found->second.writing;
    if (found != OpenFiles().end()) OpenFiles().erase(found);
    const bool synced = !writer || host::Sync(file);
    const bool closed = host::Close(file);
    return synced && closed;
}

bool FileExists(const std::string& pathAnsi) { return host::Status(pathAnsi).exists; }

}  // namespace cl::backend
