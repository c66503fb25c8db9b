// Files of the simulated platform are real files; a test can make the next operations
// of one kind fail, as a full disk or a locked file would.
#include <cstdio>

#include "World.h"

namespace cl::backend {

using namespace sim::detail;
using sim::FileFault;

namespace {
bool Faulty(FileFault fault) { return TheWorld().fileFault == fault; }
}  // namespace

FileHandle OpenFile(const std::string& pathAnsi, FileMode mode) {
    if (mode == FileMode::CreateWrite && Faulty(FileFault::OpenForWrite)) return -1;
    std::FILE* file = std::fopen(pathAnsi.c_str(), mode == FileMode::Read ? "rb" : "wb");
    Record(std::string("OpenFile ") + (mode == FileMode::Read ? "read " : "write ") + pathAnsi +
           (file ? "" : " failed"));
    return file ? reinterpret_cast<FileHandle>(file) : -1;
}

std::size_t ReadFile(FileHandle file, void* buffer, std::size_t size) {
    return std::fread(buffer, 1, size, reinterpret_cast<std::FILE*>(file));
}

// A faulty write stores half of what it was given, as a disk that fills up would.
std::size_t WriteFile(FileHandle file, const void* buffer, std::size_t size) {
    std::size_t count = Faulty(FileFault::Write) ? size / 2 : size;
    return std::fwrite(buffer, 1, count, reinterpret_cast<std::FILE*>(file));
}

bool CloseFile(FileHandle file) {
    bool closed = std::fclose(reinterpret_cast<std::FILE*>(file)) == 0;
    return closed && !Faulty(FileFault::Close);
}

bool ReplaceFile(const std::string& fromAnsi, const std::string& toAnsi) {
    if (Faulty(FileFault::Replace)) return false;
    return std::rename(fromAnsi.c_str(), toAnsi.c_str()) == 0;
}

bool DeleteFile(const std::string& pathAnsi) { return std::remove(pathAnsi.c_str()) == 0; }

}  // namespace cl::backend
