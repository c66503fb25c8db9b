#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/Backend.h"
#include "qt/QtBackend.h"

namespace {

namespace fs = std::filesystem;
namespace backend = cl::backend;

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/pauzaro-qt-test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        savedConfig_ = Saved("XDG_CONFIG_HOME");
        savedHome_ = Saved("HOME");
    }
    void TearDown() override {
        Restore("XDG_CONFIG_HOME", savedConfig_);
        Restore("HOME", savedHome_);
        fs::remove_all(folder_);
    }
    static std::optional<std::string> Saved(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    std::string Ansi(const std::string& utf8) const { return backend::Utf8ToAnsi(utf8).value(); }

    std::string folder_;
    std::optional<std::string> savedConfig_, savedHome_;
};

// Checks that a file named in Shift-JIS is written, read and replaced under its UTF-8 name.
TEST_F(FilesTest, NamesFilesInUtf8OnDisk) {
    const std::string newPath = Ansi(folder_ + "/設定.cnf.new"), path = Ansi(folder_ + "/設定.cnf");
    backend::FileHandle file = backend::OpenFile(newPath, backend::FileMode::CreateWrite);
    ASSERT_NE(file, -1);
    EXPECT_EQ(backend::WriteFile(file, "abc", 3), 3u);
    EXPECT_TRUE(backend::CloseFile(file));
    ASSERT_TRUE(backend::ReplaceFile(newPath, path));
    EXPECT_FALSE(fs::exists(folder_ + "/設定.cnf.new"));
    ASSERT_TRUE(fs::exists(folder_ + "/設定.cnf"));

    file = backend::OpenFile(path, backend::FileMode::Read);
    ASSERT_NE(file, -1);
    char buffer[8] = {};
    EXPECT_EQ(backend::ReadFile(file, buffer, sizeof buffer), 3u);  // a short count at the end
    EXPECT_STREQ(buffer, "abc");
    EXPECT_TRUE(backend::CloseFile(file));
    EXPECT_TRUE(backend::DeleteFile(path));
    EXPECT_FALSE(backend::DeleteFile(path));
}

// Checks that a path that is no Shift-JIS opens nothing, and a missing file neither.
TEST_F(FilesTest, RefusesPathsThatAreNoText) {
    EXPECT_EQ(backend::OpenFile(folder_ + "/a\x81", backend::FileMode::CreateWrite), -1);
    EXPECT_EQ(backend::OpenFile(folder_ + "/missing.cnf", backend::FileMode::Read), -1);
    EXPECT_EQ(backend::OpenFile("", backend::FileMode::Read), -1);
}

// Checks that the settings file stays beside the executable while that folder is writable.
TEST_F(FilesTest, SettingsStayBesideAWritableExecutable) {
    const std::string beside = Ansi(folder_ + "/ビルド/pauzaro.cnf");
    fs::create_directory(folder_ + "/ビルド");
    setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
    EXPECT_EQ(backend::SettingsFileLocationAnsi(beside), beside);
    EXPECT_FALSE(fs::exists(folder_ + "/config"));
}

// Checks that the settings file goes to the user's configuration folder, created when
// missing, when the executable's folder cannot take it; a relative XDG_CONFIG_HOME is
// ignored for ~/.config, as the XDG rules say.
TEST_F(FilesTest, SettingsGoToTheUserConfigurationFolderOtherwise) {
    const std::string beside = "/nonexistent-folder/pauzaro.cnf";
    setenv("XDG_CONFIG_HOME", (folder_ + "/設定").c_str(), 1);
    EXPECT_EQ(backend::SettingsFileLocationAnsi(beside), Ansi(folder_ + "/設定/pauzaro/pauzaro.cnf"));
    EXPECT_TRUE(fs::is_directory(folder_ + "/設定/pauzaro"));

    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    setenv("HOME", folder_.c_str(), 1);
    EXPECT_EQ(backend::SettingsFileLocationAnsi(beside), Ansi(folder_ + "/.config/pauzaro/pauzaro.cnf"));
    EXPECT_TRUE(fs::is_directory(folder_ + "/.config/pauzaro"));
}

// Checks that a configuration folder the code page cannot name is no place for the file:
// its path could not be held, so the path beside the executable stays (and saving fails
// with the program's message rather than writing elsewhere).
TEST_F(FilesTest, SettingsStayPutWhenTheConfigurationFolderCannotBeNamed) {
    const std::string beside = "/nonexistent-folder/pauzaro.cnf";
    setenv("XDG_CONFIG_HOME", (folder_ + "/한국어").c_str(), 1);
    EXPECT_EQ(backend::SettingsFileLocationAnsi(beside), beside);
    EXPECT_FALSE(fs::exists(folder_ + "/한국어"));
}

// Checks that an executable under the system's program folders, or in any folder named
// "bin", writes its settings into the user's configuration folder even where it may write
// beside itself: root must never leave a settings file in /usr/bin.
TEST_F(FilesTest, SettingsOfAnInstalledProgramGoToTheUserConfigurationFolder) {
    setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
    const std::string expected = Ansi(folder_ + "/config/pauzaro/pauzaro.cnf");
    EXPECT_EQ(backend::SettingsFileLocationAnsi("/usr/bin/pauzaro.cnf"), expected);
    fs::create_directory(folder_ + "/bin");
    EXPECT_EQ(backend::SettingsFileLocationAnsi(Ansi(folder_ + "/bin/pauzaro.cnf")), expected);
}

// Checks that an installed program whose configuration folder cannot be named still names
// its file there, with '?' for what Shift-JIS cannot hold, and never the path beside it.
TEST_F(FilesTest, InstalledProgramNeverFallsBackBesideItself) {
    setenv("XDG_CONFIG_HOME", (folder_ + "/한국어").c_str(), 1);
    EXPECT_EQ(backend::SettingsFileLocationAnsi("/usr/bin/pauzaro.cnf"), Ansi(folder_ + "/" + std::string(3, '?') + "/pauzaro/pauzaro.cnf"));
    EXPECT_FALSE(fs::exists(folder_ + "/한국어"));
}

// Checks that without HOME the home comes from the user database. The folders the test
// makes in that home are removed again.
TEST_F(FilesTest, SettingsFindTheHomeInTheUserDatabaseWithoutHome) {
    const passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    const fs::path config = fs::path(user->pw_dir) / ".config";
    const bool configExisted = fs::exists(config), folderExisted = fs::exists(config / "pauzaro");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    const std::string location = backend::SettingsFileLocationAnsi("/usr/bin/pauzaro.cnf");
    if (!folderExisted) fs::remove(config / "pauzaro");
    if (!configExisted) fs::remove(config);
    EXPECT_EQ(backend::qt::NativePath(location), (config / "pauzaro" / "pauzaro.cnf").string());
}

struct FolderCase {
    const char* name;
    const char* folder;
    bool installed;
};

void PrintTo(const FolderCase& folderCase, std::ostream* out) { *out << folderCase.folder; }

class InstalledProgramFolderTest : public ::testing::TestWithParam<FolderCase> {};

// Checks which folders hold installed programs: the system's program hierarchies and their
// subfolders, and folders named "bin"; a name that merely begins like them does not count.
TEST_P(InstalledProgramFolderTest, TellsInstalledFromBuiltOrUnpacked) {
    EXPECT_EQ(cl::backend::qt::IsInstalledProgramFolder(GetParam().folder), GetParam().installed);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, InstalledProgramFolderTest,
    ::testing::Values(FolderCase{"UsrBin", "/usr/bin", true}, FolderCase{"UsrLocalBin", "/usr/local/bin", true},
                      FolderCase{"UsrLibSubfolder", "/usr/lib/pauzaro", true}, FolderCase{"Usr", "/usr", true},
                      FolderCase{"OptSubfolder", "/opt/pauzaro", true}, FolderCase{"Bin", "/bin", true},
                      FolderCase{"Sbin", "/sbin", true}, FolderCase{"UserBin", "/home/a/.local/bin", true},
                      FolderCase{"BuildFolder", "/home/a/pauzaro/build/linux", false},
                      FolderCase{"UnpackedFolder", "/home/a/pauzaro-2.0.0", false},
                      FolderCase{"NameBeginningLikeUsr", "/usrdata/pauzaro", false},
                      FolderCase{"NameBeginningLikeOpt", "/optical/pauzaro", false},
                      FolderCase{"NameEndingLikeBin", "/home/robin", false},
                      FolderCase{"NameBeginningLikeBin", "/tmp/binaries", false}, FolderCase{"Root", "/", false}),
    [](const ::testing::TestParamInfo<FolderCase>& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
