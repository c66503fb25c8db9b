// Files of the simulated platform are real files, held to Windows' rules where those are
// stricter than the host's: a file without write permission is read-only (checked here,
// so the rule holds for root too), a folder is never opened, replaced or deleted as a
// file, a file open elsewhere cannot be written, replaced or deleted, and the disk can
// fill up. A test can make any single step fail.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "World.h"

namespace cl::backend {

using namespace sim::detail;
using sim::FileStep;
namespace fs = std::filesystem;

namespace {

// True when the test asked for this operation of the step to fail.
bool Fails(FileStep step) {
    auto& countdowns = TheWorld().files.failAt;
    auto found = countdowns.find(step);
    if (found == countdowns.end() || --found->second > 0) return false;
    countdowns.erase(found);
    return true;
}

fs::file_status StatusOf(const std::string& path) {
    std::error_code error;
    return fs::status(path, error);
}

bool IsFolder(const std::string& path) { return fs::is_directory(StatusOf(path)); }
bool IsFile(const std::string& path) { return fs::is_regular_file(StatusOf(path)); }

bool ReadOnly(const std::string& path) {
    const fs::file_status status = StatusOf(path);
    return fs::is_regular_file(status) &&
           (status.permissions() & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
               fs::perms::none;
}

std::uintmax_t SizeOf(const std::string& path) {
    std::error_code error;
    std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

// Open by this program or by another one: no writing, replacing or deleting then.
bool InUse(const std::string& path) {
    const sim::detail::FileSystem& files = TheWorld().files;
    if (files.heldElsewhere.count(path)) return true;
    for (const auto& [handle, open] : files.open)
        if (open.path == path) return true;
    return false;
}

void Free(std::uintmax_t bytes) {
    if (auto& space = TheWorld().files.freeSpace) *space += bytes;
}

}  // namespace

FileHandle OpenFile(const std::string& pathAnsi, FileMode mode) {
    sim::detail::FileSystem& files = TheWorld().files;
    const bool write = mode != FileMode::Read;
    bool refused = IsFolder(pathAnsi);
    if (write) {
        refused = refused || Fails(FileStep::Create) || InUse(pathAnsi) || ReadOnly(pathAnsi) ||
                  (mode == FileMode::CreateNew && fs::exists(StatusOf(pathAnsi)));
    } else {
        auto held = files.heldElsewhere.find(pathAnsi);
        bool ownWriter = false;
        for (const auto& [handle, open] : files.open) ownWriter = ownWriter || (open.path == pathAnsi && open.writing);
        refused = refused || ownWriter || (held != files.heldElsewhere.end() && !held->second);
    }
    std::uintmax_t oldSize = write ? SizeOf(pathAnsi) : 0;
    std::FILE* file = refused ? nullptr : std::fopen(pathAnsi.c_str(), write ? "wb" : "rb");
    Record(std::string("OpenFile ") + (write ? "write " : "read ") + pathAnsi + (file ? "" : " failed"));
    if (!file) return -1;
    if (write) Free(oldSize);
    auto handle = reinterpret_cast<FileHandle>(file);
    files.open[handle] = {pathAnsi, write};
    return handle;
}

std::size_t ReadFile(FileHandle file, void* buffer, std::size_t size) {
    return std::fread(buffer, 1, size, reinterpret_cast<std::FILE*>(file));
}

// A failing write stores half of what it was given; a full disk stores what fits.
std::size_t WriteFile(FileHandle file, const void* buffer, std::size_t size) {
    std::size_t count = Fails(FileStep::Write) ? size / 2 : size;
    if (auto& space = TheWorld().files.freeSpace) {
        count = static_cast<std::size_t>(std::min<std::uintmax_t>(count, *space));
        *space -= count;
    }
    return std::fwrite(buffer, 1, count, reinterpret_cast<std::FILE*>(file));
}

// Closing flushes a writer first; the handle is gone whatever either step reports.
bool CloseFile(FileHandle file) {
    auto& open = TheWorld().files.open;
    auto found = open.find(file);
    const bool writing = found != open.end() && found->second.writing;
    if (found != open.end()) open.erase(found);
    const bool flushed = !writing || !Fails(FileStep::Flush);
    const bool closed = std::fclose(reinterpret_cast<std::FILE*>(file)) == 0 && !Fails(FileStep::Close);
    return flushed && closed;
}

// MoveFileEx with MOVEFILE_REPLACE_EXISTING: a read-only or busy target, or a folder,
// is refused with "access denied" and stays as it was.
bool ReplaceFile(const std::string& fromAnsi, const std::string& toAnsi) {
    if (Fails(FileStep::Replace) || !IsFile(fromAnsi) || InUse(fromAnsi) || IsFolder(toAnsi) || ReadOnly(toAnsi) ||
        InUse(toAnsi))
        return false;
    const std::uintmax_t replaced = SizeOf(toAnsi);
    if (std::rename(fromAnsi.c_str(), toAnsi.c_str()) != 0) return false;
    Free(replaced);
    return true;
}

// DeleteFile: files only, never a folder, never a read-only or busy file.
bool DeleteFile(const std::string& pathAnsi) {
    if (Fails(FileStep::Delete) || !IsFile(pathAnsi) || ReadOnly(pathAnsi) || InUse(pathAnsi)) return false;
    const std::uintmax_t size = SizeOf(pathAnsi);
    if (std::remove(pathAnsi.c_str()) != 0) return false;
    Free(size);
    return true;
}

bool FileExists(const std::string& pathAnsi) { return fs::exists(StatusOf(pathAnsi)); }

}  // namespace cl::backend

namespace sim {

using namespace detail;

void FailFileStep(FileStep step, int nth) { TheWorld().files.failAt[step] = nth; }

void HoldOpenElsewhere(const std::string& pathAnsi, bool sharesReading) {
    TheWorld().files.heldElsewhere[pathAnsi] = sharesReading;
}

void ReleaseElsewhere(const std::string& pathAnsi) { TheWorld().files.heldElsewhere.erase(pathAnsi); }

void SetFreeDiskSpace(std::optional<std::uintmax_t> bytes) { TheWorld().files.freeSpace = bytes; }

int OpenFileCount() { return static_cast<int>(TheWorld().files.open.size()); }

}  // namespace sim
