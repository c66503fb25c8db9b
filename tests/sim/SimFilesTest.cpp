// The simulated platform's files follow Windows' rules, so that the program's file
// handling meets in the tests what it meets on Windows.
#include <filesystem>

#include "ProgramFixture.h"
#include "core/Backend.h"

namespace {

namespace fs = std::filesystem;
namespace be = cl::backend;

class SimFilesTest : public ProgramTest {
  protected:
    std::string PathOf(const char* name) const { return (Dir() / name).string(); }
    std::string File(const char* name, std::vector<std::uint8_t> bytes = {1, 2, 3}) const {
        WriteBytes(Dir() / name, bytes);
        return PathOf(name);
    }
    static bool Opens(const std::string& path, be::FileMode mode) {
        be::FileHandle file = be::OpenFile(path, mode);
        if (file == -1) return false;
        be::CloseFile(file);
        return true;
    }
};

// DeleteFile removes files only: a folder, even an empty one, is refused.
TEST_F(SimFilesTest, DeleteRefusesFolders) {
    fs::create_directory(Dir() / "folder");
    EXPECT_FALSE(be::DeleteFile(PathOf("folder")));
    EXPECT_TRUE(fs::is_directory(Dir() / "folder"));
    EXPECT_FALSE(be::DeleteFile(PathOf("missing")));
    EXPECT_TRUE(be::DeleteFile(File("plain")));
}

// A read-only file can be read, but not written, replaced or deleted ("access denied").
TEST_F(SimFilesTest, ReadOnlyFiles) {
    const std::string locked = File("locked", {7});
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(Opens(locked, be::FileMode::Read));
    EXPECT_FALSE(Opens(locked, be::FileMode::CreateWrite));
    EXPECT_FALSE(be::ReplaceFile(File("new"), locked));
    EXPECT_FALSE(be::DeleteFile(locked));
    EXPECT_EQ(ReadBytes(locked), std::vector<std::uint8_t>{7});
    EXPECT_TRUE(fs::exists(Dir() / "new")) << "the source of a refused replace stays";
    EXPECT_TRUE(be::ReplaceFile(PathOf("new"), File("writable")));
}

// A folder standing where a file is expected is neither opened nor replaced.
TEST_F(SimFilesTest, AFolderIsNoFile) {
    fs::create_directory(Dir() / "folder");
    EXPECT_FALSE(Opens(PathOf("folder"), be::FileMode::Read));
    EXPECT_FALSE(Opens(PathOf("folder"), be::FileMode::CreateWrite));
    EXPECT_FALSE(be::ReplaceFile(File("new"), PathOf("folder")));
    EXPECT_FALSE(be::ReplaceFile(PathOf("folder"), PathOf("elsewhere")));
    EXPECT_TRUE(be::FileExists(PathOf("folder")));
    EXPECT_FALSE(be::FileExists(PathOf("missing")));
}

// A file another program holds open: read only if it shares reading; never written,
// replaced or deleted until it lets go. The program's own writer shares nothing.
TEST_F(SimFilesTest, FilesOpenElsewhere) {
    const std::string held = File("held");
    sim::HoldOpenElsewhere(held, true);
    EXPECT_TRUE(Opens(held, be::FileMode::Read));
    EXPECT_FALSE(Opens(held, be::FileMode::CreateWrite));
    EXPECT_FALSE(be::ReplaceFile(File("new"), held));
    EXPECT_FALSE(be::DeleteFile(held));
    sim::HoldOpenElsewhere(held, false);
    EXPECT_FALSE(Opens(held, be::FileMode::Read));
    sim::ReleaseElsewhere(held);
    EXPECT_TRUE(be::DeleteFile(held));

    be::FileHandle writer = be::OpenFile(PathOf("mine"), be::FileMode::CreateWrite);
    ASSERT_NE(writer, -1);
    EXPECT_FALSE(Opens(PathOf("mine"), be::FileMode::Read));
    EXPECT_FALSE(be::ReplaceFile(PathOf("mine"), File("other")));
    EXPECT_TRUE(be::CloseFile(writer));
    EXPECT_EQ(sim::OpenFileCount(), 0);
}

TEST_F(SimFilesTest, CreateNewNeverOpensAnExistingName) {
    EXPECT_FALSE(Opens(File("taken"), be::FileMode::CreateNew));
    EXPECT_EQ(ReadBytes(Dir() / "taken"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(Opens(PathOf("free"), be::FileMode::CreateNew));
}

// A full disk stores what fits; deleting and replacing give space back.
TEST_F(SimFilesTest, AFullDisk) {
    const std::string old = File("old", std::vector<std::uint8_t>(10, 1));
    sim::SetFreeDiskSpace(4);
    be::FileHandle file = be::OpenFile(PathOf("new"), be::FileMode::CreateWrite);
    const char bytes[8] = {};
    EXPECT_EQ(be::WriteFile(file, bytes, 3), 3u);
    EXPECT_EQ(be::WriteFile(file, bytes, 3), 1u);
    EXPECT_EQ(be::WriteFile(file, bytes, 3), 0u);
    be::CloseFile(file);
    EXPECT_TRUE(be::ReplaceFile(PathOf("new"), old));
    file = be::OpenFile(PathOf("again"), be::FileMode::CreateWrite);
    EXPECT_EQ(be::WriteFile(file, bytes, 8), 8u) << "the replaced file's 10 bytes are free again";
    be::CloseFile(file);
}

// Each step fails when asked, once, at the nth time it runs.
TEST_F(SimFilesTest, InjectedFailuresHitTheNthStepOnce) {
    const char bytes[4] = {};
    sim::FailFileStep(sim::FileStep::Write, 2);
    be::FileHandle file = be::OpenFile(PathOf("a"), be::FileMode::CreateWrite);
    EXPECT_EQ(be::WriteFile(file, bytes, 4), 4u);
    EXPECT_EQ(be::WriteFile(file, bytes, 4), 2u);
    EXPECT_EQ(be::WriteFile(file, bytes, 4), 4u);
    sim::FailFileStep(sim::FileStep::Flush);
    EXPECT_FALSE(be::CloseFile(file));
    EXPECT_EQ(sim::OpenFileCount(), 0) << "closed all the same";
    sim::FailFileStep(sim::FileStep::Close);
    EXPECT_FALSE(be::CloseFile(be::OpenFile(PathOf("b"), be::FileMode::CreateWrite)));
    sim::FailFileStep(sim::FileStep::Create);
    EXPECT_FALSE(Opens(PathOf("c"), be::FileMode::CreateWrite));
    EXPECT_TRUE(Opens(PathOf("c"), be::FileMode::CreateWrite));
    sim::FailFileStep(sim::FileStep::Replace);
    EXPECT_FALSE(be::ReplaceFile(PathOf("a"), PathOf("b")));
    EXPECT_TRUE(be::ReplaceFile(PathOf("a"), PathOf("b")));
    sim::FailFileStep(sim::FileStep::Delete);
    EXPECT_FALSE(be::DeleteFile(PathOf("b")));
    EXPECT_TRUE(be::DeleteFile(PathOf("b")));
}

}  // namespace
