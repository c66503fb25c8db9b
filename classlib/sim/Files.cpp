// Files of the simulated platform are the host's real files under Windows' rules
// (emulated/Files.cpp). Beside them the simulated system has what a test arranges:
// another program that holds a file open, a disk that fills up, and any single step
// that fails.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "../emulated/FileSystem.h"
#include "World.h"

namespace sim::detail {

// True when the test asked for this attempt of the step to fail.
bool Fails(FileStep step) {
    auto& countdowns = TheWorld().files.failAt;
    auto found = countdowns.find(step);
    if (found == countdowns.end() || --found->second > 0) return false;
    countdowns.erase(found);
    return true;
}

}  // namespace sim::detail

namespace cl::emulated::host {

using namespace sim::detail;
using sim::FileStep;
namespace fs = std::filesystem;

namespace {

std::uintmax_t SizeOf(const std::string& path) {
    std::error_code error;
    std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

bool HeldElsewhere(const std::string& path) { return TheWorld().files.heldElsewhere.contains(path); }

void Free(std::uintmax_t bytes) {
    if (auto& space = TheWorld().files.freeSpace) *space += bytes;
}

}  // namespace

FileStatus Status(const std::string& pathAnsi) {
    std::error_code error;
    const fs::file_status status = fs::status(pathAnsi, error);
    constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return {fs::exists(status), fs::is_directory(status),
            fs::is_regular_file(status) && (status.permissions() & kWrite) == fs::perms::none};
}

backend::FileHandle Open(const std::string& pathAnsi, backend::FileMode mode) {
    const bool write = mode != backend::FileMode::Read;
    auto held = TheWorld().files.heldElsewhere.find(pathAnsi);
    const bool refused = held != TheWorld().files.heldElsewhere.end() && (write || !held->second);
    const std::uintmax_t oldSize = write ? SizeOf(pathAnsi) : 0;
    std::FILE* file = refused ? nullptr : std::fopen(pathAnsi.c_str(), write ? "wb" : "rb");
    if (!file) return -1;
    Free(oldSize);
    const auto handle = reinterpret_cast<backend::FileHandle>(file);
    TheWorld().files.open.insert(handle);
    return handle;
}

std::size_t Read(backend::FileHandle file, void* buffer, std::size_t size) {
    return std::fread(buffer, 1, size, reinterpret_cast<std::FILE*>(file));
}

// A failing write stores half of what it was given; a full disk stores what fits.
std::size_t Write(backend::FileHandle file, const void* buffer, std::size_t size) {
    std::size_t count = Fails(FileStep::Write) ? size / 2 : size;
    if (auto& space = TheWorld().files.freeSpace) {
        count = static_cast<std::size_t>(std::min<std::uintmax_t>(count, *space));
        *space -= count;
    }
    return std::fwrite(buffer, 1, count, reinterpret_cast<std::FILE*>(file));
}

// The simulated disk keeps what the stream holds once it is flushed; the syncs are counted.
bool Sync(backend::FileHandle file) {
    ++TheWorld().files.syncs;
    return std::fflush(reinterpret_cast<std::FILE*>(file)) == 0 && !Fails(FileStep::Flush);
}

bool Close(backend::FileHandle file) {
    TheWorld().files.open.erase(file);
    return std::fclose(reinterpret_cast<std::FILE*>(file)) == 0 && !Fails(FileStep::Close);
}

bool Rename(const std::string& fromAnsi, const std::string& toAnsi) {
    if (HeldElsewhere(fromAnsi) || HeldElsewhere(toAnsi)) return false;
    const std::uintmax_t replaced = SizeOf(toAnsi);
    if (std::rename(fromAnsi.c_str(), toAnsi.c_str()) != 0) return false;
    Free(replaced);
    return true;
}

bool Remove(const std::string& pathAnsi) {
    if (HeldElsewhere(pathAnsi)) return false;
    const std::uintmax_t size = SizeOf(pathAnsi);
    if (std::remove(pathAnsi.c_str()) != 0) return false;
    Free(size);
    return true;
}

}  // namespace cl::emulated::host

// The seam's calls, not emulated/SeamCalls.cpp's: a step the test made fail fails at its
// attempt, before any rule is looked at, and an opening is written into the log.
namespace cl::backend {

using sim::FileStep;
using sim::detail::Fails;

FileHandle OpenFile(const std::string& pathAnsi, FileMode mode) {
    const bool write = mode != FileMode::Read;
    const FileHandle file = write && Fails(FileStep::Create) ? -1 : emulated::OpenFile(pathAnsi, mode);
    sim::detail::Record(std::string("OpenFile ") + (write ? "write " : "read ") + pathAnsi + (file != -1 ? "" : " failed"));
    return file;
}

bool ReplaceFile(const std::string& fromAnsi, const std::string& toAnsi) {
    return !Fails(FileStep::Replace) && emulated::ReplaceFile(fromAnsi, toAnsi);
}

bool DeleteFile(const std::string& pathAnsi) { return !Fails(FileStep::Delete) && emulated::DeleteFile(pathAnsi); }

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

int FileSyncs() { return TheWorld().files.syncs; }

}  // namespace sim
