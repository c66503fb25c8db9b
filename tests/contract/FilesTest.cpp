// Windows' rules for files, as every backend that is not Windows keeps them: a file is
// created only where nothing of its name exists, a read-only file is neither written,
// replaced nor deleted (for root as well), a folder is never taken for a file, and a
// file the program holds open is not opened for writing, replaced or deleted.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Platform.h"
#include "core/Backend.h"

namespace {

namespace backend = cl::backend;
namespace fs = std::filesystem;
using backend::FileMode;

// What stands at the path an operation is given.
enum class Target { Missing, File, ReadOnlyFile, Folder, FileHeldOpen };
enum class Operation { Read, CreateWrite, CreateNew, ReplaceOntoIt, ReplaceItOntoAFile, Delete, Exists };

struct FileCase {
    const char* name;
    Target target;
    Operation operation;
    bool succeeds;
};

// GoogleTest names a case by this, not by its bytes.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class FilesTest : public ::testing::TestWithParam<FileCase> {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/pauzaro-contract.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        if (held_ != -1) backend::CloseFile(held_);
        fs::permissions(folder_ + "/settings.cnf", fs::perms::owner_all, fs::perm_options::add, error_);
        fs::remove_all(folder_, error_);
    }
    // The path, with the target made there. Its name is ASCII, the same bytes in the
    // ANSI code page as on the disk on every backend.
    std::string Make(Target target) {
        const std::string path = folder_ + "/settings.cnf";
        if (target == Target::Folder) fs::create_directory(path);
        if (target == Target::File || target == Target::ReadOnlyFile || target == Target::FileHeldOpen)
            std::ofstream(path) << "old";
        if (target == Target::ReadOnlyFile) fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
        if (target == Target::FileHeldOpen) held_ = backend::OpenFile(path, FileMode::Read);
        return path;
    }
    std::string Content(const std::string& utf8Path) const {
        std::ifstream in(utf8Path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Perform(Operation operation, const std::string& path) {
        const std::string other = folder_ + "/other";
        std::ofstream(folder_ + "/other") << "new";
        switch (operation) {
        case Operation::Read: return Opened(path, FileMode::Read);
        case Operation::CreateWrite: return Opened(path, FileMode::CreateWrite);
        case Operation::CreateNew: return Opened(path, FileMode::CreateNew);
        case Operation::ReplaceOntoIt: return backend::ReplaceFile(other, path);
        case Operation::ReplaceItOntoAFile: return backend::ReplaceFile(path, other);
        case Operation::Delete: return backend::DeleteFile(path);
        case Operation::Exists: return backend::FileExists(path);
        }
        return false;
    }
    static bool Opened(const std::string& path, FileMode mode) {
        const backend::FileHandle file = backend::OpenFile(path, mode);
        return file != -1 && backend::CloseFile(file);
    }

    std::string folder_;
    backend::FileHandle held_ = -1;
    std::error_code error_;
};

// Checks each operation on each kind of target; what is refused leaves the target as it was.
TEST_P(FilesTest, KeepWindowsRules) {
    const FileCase& c = GetParam();
    const std::string path = Make(c.target);
    EXPECT_EQ(Perform(c.operation, path), c.succeeds);
    if (!c.succeeds && c.target != Target::Missing && c.target != Target::Folder) {
        EXPECT_EQ(Content(folder_ + "/settings.cnf"), "old");
    }
    if (c.target == Target::Folder) {
        EXPECT_TRUE(fs::is_directory(folder_ + "/settings.cnf"));
    }
}

const FileCase kFileCases[] = {
    {"ReadAFile", Target::File, Operation::Read, true},
    {"ReadAReadOnlyFile", Target::ReadOnlyFile, Operation::Read, true},
    {"ReadAFileHeldOpenForReading", Target::FileHeldOpen, Operation::Read, true},
    {"ReadNothing", Target::Missing, Operation::Read, false},
    {"ReadAFolder", Target::Folder, Operation::Read, false},
    {"CreateWriteOverAFile", Target::File, Operation::CreateWrite, true},
    {"CreateWriteOverAReadOnlyFile", Target::ReadOnlyFile, Operation::CreateWrite, false},
    {"CreateWriteOverAFolder", Target::Folder, Operation::CreateWrite, false},
    {"CreateWriteOverAFileHeldOpen", Target::FileHeldOpen, Operation::CreateWrite, false},
    {"CreateNewWhereNothingIs", Target::Missing, Operation::CreateNew, true},
    {"CreateNewOverAFile", Target::File, Operation::CreateNew, false},
    {"CreateNewOverAFolder", Target::Folder, Operation::CreateNew, false},
    {"ReplaceAFile", Target::File, Operation::ReplaceOntoIt, true},
    {"ReplaceNothing", Target::Missing, Operation::ReplaceOntoIt, true},
    {"ReplaceAReadOnlyFile", Target::ReadOnlyFile, Operation::ReplaceOntoIt, false},
    {"ReplaceAFolder", Target::Folder, Operation::ReplaceOntoIt, false},
    {"ReplaceAFileHeldOpen", Target::FileHeldOpen, Operation::ReplaceOntoIt, false},
    {"ReplaceWithAFolder", Target::Folder, Operation::ReplaceItOntoAFile, false},
    {"ReplaceWithAFileHeldOpen", Target::FileHeldOpen, Operation::ReplaceItOntoAFile, false},
    {"DeleteAFile", Target::File, Operation::Delete, true},
    {"DeleteNothing", Target::Missing, Operation::Delete, false},
    {"DeleteAReadOnlyFile", Target::ReadOnlyFile, Operation::Delete, false},
    {"DeleteAFolder", Target::Folder, Operation::Delete, false},
    {"DeleteAFileHeldOpen", Target::FileHeldOpen, Operation::Delete, false},
    {"AFileExists", Target::File, Operation::Exists, true},
    {"AFolderExists", Target::Folder, Operation::Exists, true},
    {"NothingExists", Target::Missing, Operation::Exists, false},
};

INSTANTIATE_TEST_SUITE_P(Table, FilesTest, ::testing::ValuesIn(kFileCases),
                         [](const ::testing::TestParamInfo<FileCase>& one) { return one.param.name; });

// Checks that a file the program writes cannot be read meanwhile, and can once closed;
// and that it is on the disk before it counts as closed, so that a settings file replaced
// by it right after survives a power cut. A file only read needs nothing of the disk.
TEST(FilesWhileWriting, AreReadOnlyOnceClosedAndOnTheDisk) {
    char pattern[] = "/tmp/pauzaro-contract.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/written.cnf";
    const backend::FileHandle writer = backend::OpenFile(path, FileMode::CreateWrite);
    ASSERT_NE(writer, -1);
    EXPECT_EQ(backend::WriteFile(writer, "abc", 3), 3u);
    EXPECT_EQ(backend::OpenFile(path, FileMode::Read), -1);
    const int syncsBeforeWriter = contract::DiskSyncs();
    EXPECT_TRUE(backend::CloseFile(writer));
    EXPECT_EQ(contract::DiskSyncs(), syncsBeforeWriter + 1) << "the file written is synced once as it is closed";
    const backend::FileHandle reader = backend::OpenFile(path, FileMode::Read);
    ASSERT_NE(reader, -1);
    char buffer[8] = {};
    EXPECT_EQ(backend::ReadFile(reader, buffer, sizeof buffer), 3u);
    EXPECT_STREQ(buffer, "abc");
    const int syncsBeforeReader = contract::DiskSyncs();
    EXPECT_TRUE(backend::CloseFile(reader));
    EXPECT_EQ(contract::DiskSyncs(), syncsBeforeReader);
    fs::remove_all(pattern);
}

}  // namespace
