// The host's file operations under Windows' rules (emulated/Files.cpp), by ANSI paths
// converted to the file system's UTF-8 names here.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "../emulated/FileSystem.h"
#include "QtBackend.h"

namespace cl::emulated::host {

using backend::FileHandle;
using backend::FileMode;

namespace {

int ToNative(FileHandle file) { return static_cast<int>(file); }

// An empty path counts as a failed conversion, so callers have a single case to test.
std::optional<std::string> NativePath(const std::string& pathAnsi) {
    std::optional<std::string> path = backend::qt::NativePath(pathAnsi);
    if (path && path->empty()) return std::nullopt;
    return path;
}

}  // namespace

// A path that cannot be converted or found gives a default FileStatus. Read-only means a regular
// file without a write bit for anyone: mode 0444 is, 0644 is not, and a directory never is.
FileStatus Status(const std::string& pathAnsi) {
    const std::optional<std::string> path = NativePath(pathAnsi);
    struct stat info{};
    if (!path || ::stat(path->c_str(), &info) != 0) return {};
    return {true, S_ISDIR(info.st_mode), S_ISREG(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0};
}

// CreateWrite empties an existing file, while CreateNew fails on one. O_CLOEXEC keeps the
// descriptor out of programs started later. The umask narrows 0666, so 022 leaves 0644.
FileHandle Open(const std::string& pathAnsi, FileMode mode) {
    const std::optional<std::string> path = NativePath(pathAnsi);
    if (!path) return -1;
    int flags = O_RDONLY | O_CLOEXEC;
    if (mode == FileMode::CreateWrite) flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    if (mode == FileMode::CreateNew) flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    const int file = ::open(path->c_str(), flags, 0666);
    return file < 0 ? -1 : file;
}

// One read may bring less than was asked, so it goes on until the buffer is full: 4 bytes, then 6,
// for a size of 10. A smaller result means end of file or an error, which the count alone does not
// tell apart.
std::size_t Read(FileHandle file, void* buffer, std::size_t size) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t moved = ::read(ToNative(file), bytes + done, size - done);
        if (moved < 0 && errno == EINTR) continue;
        if (moved <= 0) break;
        done += static_cast<std::size_t>(moved);
    }
    return done;
}

std::size_t Write(FileHandle file, const void* buffer, std::size_t size) {
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        // A signal that interrupts the call before any byte has moved is no failure, so the same
        // range is tried again.
        const ssize_t moved = ::write(ToNative(file), bytes + done, size - done);
        if (moved < 0 && errno == EINTR) continue;
        if (moved <= 0) break;
        done += static_cast<std::size_t>(moved);
    }
    return done;
}

bool Sync(FileHandle file) { return ::fsync(ToNative(file)) == 0; }

bool Close(FileHandle file) { return ::close(ToNative(file)) == 0; }

// An existing file under the new name is replaced.
bool Rename(const std::string& fromAnsi, const std::string& toAnsi) {
    const auto from = NativePath(fromAnsi), to = NativePath(toAnsi);
    return from && to && std::rename(from->c_str(), to->c_str()) == 0;
}

bool Remove(const std::string& pathAnsi) {
    const auto path = NativePath(pathAnsi);
    return path && ::unlink(path->c_str()) == 0;
}

}  // namespace cl::emulated::host
