/*
 * Gives the library file access over Win32 handles, passed around as FileHandle integers, with -1
 * for a failed open. OpenFile notes each handle it opens for writing in a shared set, and
 * CloseFile looks there to decide whether to flush. Reads and writes report failure as a short
 * count.
 */
#include <algorithm>
#include <set>

#include "Win32.h"

namespace cl::backend {

namespace {

// Flushing a handle opened only for reading fails, so only writers are flushed.
std::set<HANDLE> writers;

HANDLE ToNative(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

// ReadFile and WriteFile move at most a DWORD's worth at a time.
DWORD Chunk(std::size_t remaining) { return static_cast<DWORD>(std::min<std::size_t>(remaining, 0x40000000)); }

}  // namespace

FileHandle OpenFile(const std::string& pathAnsi, FileMode mode) {
    const bool write = mode != FileMode::Read;
    DWORD disposition = OPEN_EXISTING;
    if (mode == FileMode::CreateWrite) disposition = CREATE_ALWAYS;
    if (mode == FileMode::CreateNew) disposition = CREATE_NEW;
    // A writer shares the file with nobody; a reader lets others read but not write.
    HANDLE file = CreateFileA(pathAnsi.c_str(), write ? GENERIC_WRITE : GENERIC_READ, write ? 0 : FILE_SHARE_READ,
                              nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    if (write) writers.insert(file);
    return reinterpret_cast<FileHandle>(file);
}

std::size_t ReadFile(FileHandle file, void* buffer, std::size_t size) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    // A 2.5 GiB request moves as 1, 1 and 0.5 GiB; a successful read of zero bytes means end of
    // file.
    while (done < size) {
        DWORD moved = 0;
        if (!::ReadFile(ToNative(file), bytes + done, Chunk(size - done), &moved, nullptr) || moved == 0) break;
        done += moved;
    }
    return done;
}

std::size_t WriteFile(FileHandle file, const void* buffer, std::size_t size) {
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        DWORD moved = 0;
        if (!::WriteFile(ToNative(file), bytes + done, Chunk(size - done), &moved, nullptr) || moved == 0) break;
        done += moved;
    }
    return done;
}

bool CloseFile(FileHandle file) {
    HANDLE native = ToNative(file);
    bool flushed = true;
    // Erasing also keeps a later reader given the same handle value from being flushed. A failed
    // flush still closes the handle.
    if (writers.erase(native)) flushed = FlushFileBuffers(native) != 0;
    bool closed = CloseHandle(native) != 0;
    return flushed && closed;
}

bool ReplaceFile(const std::string& fromAnsi, const std::string& toAnsi) {
    // Without MOVEFILE_COPY_ALLOWED, a move to another volume fails.
    return MoveFileExA(fromAnsi.c_str(), toAnsi.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool DeleteFile(const std::string& pathAnsi) { return DeleteFileA(pathAnsi.c_str()) != 0; }

// True for folders too.
bool FileExists(const std::string& pathAnsi) { return GetFileAttributesA(pathAnsi.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace cl::backend
