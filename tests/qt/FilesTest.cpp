#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/Backend.h"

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

}  // namespace
