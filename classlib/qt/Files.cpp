// Files by their ANSI paths, converted to the file system's UTF-8 names here. Writers
// are flushed to the disk before they count as closed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <unordered_set>

#include "QtBackend.h"

namespace cl::backend {

namespace {

std::unordered_set<int> writers;

int ToNative(FileHandle file) { return static_cast<int>(file); }

}  // namespace

FileHandle OpenFile(const std::string& pathAnsi, FileMode mode) {
    const std::optional<std::string> path = qt::NativePath(pathAnsi);
    if (!path || path->empty()) return -1;
    const bool write = mode != FileMode::Read;
    int flags = O_RDONLY | O_CLOEXEC;
    if (mode == FileMode::CreateWrite) flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    if (mode == FileMode::CreateNew) flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    const int file = ::open(path->c_str(), flags, 0666);
    if (file < 0) return -1;
    if (write) writers.insert(file);
    return file;
}

std::size_t ReadFile(FileHandle file, void* buffer, std::size_t size) {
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

std::size_t WriteFile(FileHandle file, const void* buffer, std::size_t size) {
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t moved = ::write(ToNative(file), bytes + done, size - done);
        if (moved < 0 && errno == EINTR) continue;
        if (moved <= 0) break;
        done += static_cast<std::size_t>(moved);
    }
    return done;
}

bool CloseFile(FileHandle file) {
    const int native = ToNative(file);
    bool flushed = true;
    if (writers.erase(native)) flushed = ::fsync(native) == 0;
    const bool closed = ::close(native) == 0;
    return flushed && closed;
}

// rename() replaces the target in one step; the old file stays when it fails.
bool ReplaceFile(const std::string& fromAnsi, const std::string& toAnsi) {
    const auto from = qt::NativePath(fromAnsi), to = qt::NativePath(toAnsi);
    return from && to && std::rename(from->c_str(), to->c_str()) == 0;
}

bool FileExists(const std::string& pathAnsi) {
    const auto path = qt::NativePath(pathAnsi);
    struct stat info{};
    return path && !path->empty() && ::stat(path->c_str(), &info) == 0;
}

bool DeleteFile(const std::string& pathAnsi) {
    const auto path = qt::NativePath(pathAnsi);
    return path && ::unlink(path->c_str()) == 0;
}

}  // namespace cl::backend
