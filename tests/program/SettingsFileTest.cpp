// The settings file: its name, its byte layout, short and long files, and safe saving.
#include <classlib/SysUtils.h>
#include <classlib/WinApi.h>

#include <algorithm>
#include <functional>

#include "CaseName.h"
#include "ProgramFixture.h"
#include "Settings.h"
#include "Unit1.h"

namespace {

struct FileNameCase {
    const char* name;
    const char* exe;
    const char* settings;
};
void PrintTo(const FileNameCase& c, std::ostream* out) { *out << c.name << ": " << c.exe << " -> " << c.settings; }
const FileNameCase kFileNameCases[] = {
    {"exe", "D:\\Tools\\rest.exe", "D:\\Tools\\rest.cnf"},
    {"longer extension", "D:\\Tools\\rest.data", "D:\\Tools\\rest.cnf"},
    {"empty extension", "D:\\Tools\\rest.", "D:\\Tools\\rest.cnf"},
    {"two dots", "D:\\Tools\\rest.v2.exe", "D:\\Tools\\rest.v2.cnf"},
    // No '.' in the file name: a folder's '.' must not pick another file.
    {"dot in the folder only", "D:\\My.Tools\\rest", "D:\\My.Tools\\rest.cnf"},
    {"no folder", "rest", "rest.cnf"},
    {"slashes", "/tmp/a.b/pauzaro.exe", "/tmp/a.b/pauzaro.cnf"},
    // The native program unpacked or installed: a dot in a folder, none in the name.
    {"native program", "/opt/pauzaro-2.0.0/pauzaro", "/opt/pauzaro-2.0.0/pauzaro.cnf"},
};
class SettingsFileNameTest : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(SettingsFileNameTest, IsTheExecutablesNameWithTheExtensionCnf) {
    const FileNameCase& c = GetParam();
    EXPECT_EQ(SettingsPathFor(c.exe), c.settings) << c.exe;
}
INSTANTIATE_TEST_SUITE_P(Paths, SettingsFileNameTest, ::testing::ValuesIn(kFileNameCases), NameOfCase());

// Paths are Shift-JIS bytes, where 表, ソ, 能 and 十 end in 0x5C, the byte of a backslash,
// and half-width katakana such as ｱ are single bytes above 0x80.
const FileNameCase kJapaneseFileNameCases[] = {
    {"double byte extension", "C:\\x\\pauzaro.表", "C:\\x\\pauzaro.cnf"},
    {"double byte name and extension", "C:\\x\\ソ.能", "C:\\x\\ソ.cnf"},
    {"double byte folder", "C:\\表\\pauzaro.exe", "C:\\表\\pauzaro.cnf"},
    {"double byte folder and name", "C:\\ソフト\\十.exe", "C:\\ソフト\\十.cnf"},
    {"dot in a double byte folder only", "C:\\能.表\\十", "C:\\能.表\\十.cnf"},
    {"double byte after the folders dot", "C:\\x.表\\pauzaro", "C:\\x.表\\pauzaro.cnf"},
    {"half width katakana folder", "C:\\x.ｱ\\pauzaro", "C:\\x.ｱ\\pauzaro.cnf"},
    {"half width katakana name", "C:\\x\\ｱ.exe", "C:\\x\\ｱ.cnf"},
};
class JapaneseSettingsFileNameTest : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(JapaneseSettingsFileNameTest, JapaneseNamesAreReadByCharacters) {
    const FileNameCase& c = GetParam();
    const std::optional<std::string> exe = cl::Utf8ToAnsi(c.exe);
    ASSERT_TRUE(exe);
    const std::string settings = SettingsPathFor(*exe);
    EXPECT_EQ(cl::AnsiToUtf8(settings), c.settings);
    EXPECT_EQ(settings, cl::Utf8ToAnsi(c.settings));
}
INSTANTIATE_TEST_SUITE_P(Paths, JapaneseSettingsFileNameTest, ::testing::ValuesIn(kJapaneseFileNameCases),
                         NameOfCase());

// A long path is used whole; nothing is cut to fit a buffer.
TEST(SettingsFileName, LongPathsAreNotCut) {
    std::string folder = "C:\\" + std::string(600, 'x') + "\\";
    EXPECT_EQ(SettingsPathFor(folder + "rest.exe"), folder + "rest.cnf");
}

class SettingsFileTest : public ProgramTest {};

// A file made by hand: every field at its offset, little-endian, fillers set.
SettingsBytes HandMadeFile() {
    SettingsBytes file;
    file.Break(1234567, -5, 7)
        .ByteAt(9, 0xA1).ByteAt(10, 0xA2).ByteAt(11, 0xA3)
        .ByteAt(12, 1)
        .ByteAt(13, 0xB1).ByteAt(15, 0xB3);
    const std::size_t entry3 = 16 + 524 * 3;
    file.Int32At(entry3, 36000).Int32At(entry3 + 4, 36059).TextAt(entry3 + 8, "C:\\音\\a.wav")
        .ByteAt(entry3 + 520, 1).ByteAt(entry3 + 521, 0xC1);
    file.TextAt(16 + 524 * 9 + 8, "fallback.mid").ByteAt(16 + 524 * 9 + 520, 2);
    return file;
}

TEST_F(SettingsFileTest, LoadReadsEveryFieldAtItsOffset) {
    WriteBytes(SettingsFile(), HandMadeFile().bytes());
    Start();
    EXPECT_EQ(settingsPath, SettingsFile().string());
    EXPECT_EQ(BreakSettings.breakIntervalMs, 1234567);
    EXPECT_EQ(BreakSettings.recheckIntervalMs, -5);
    EXPECT_EQ(BreakSettings.autoRecheck, 7);
    EXPECT_EQ(SoundSchedule.configured, 1);
    const SoundEntry& entry = SoundSchedule.entries[3];
    EXPECT_EQ(entry.startSecond, 36000);
    EXPECT_EQ(entry.endSecond, 36059);
    EXPECT_STREQ(entry.path, "C:\\音\\a.wav");
    EXPECT_EQ(entry.enabled, 1);
    EXPECT_STREQ(SoundSchedule.entries[kFallbackEntry].path, "fallback.mid");
    EXPECT_EQ(SoundSchedule.entries[kFallbackEntry].enabled, 2);
}

// Checks that a save writes back exactly what was loaded, fillers and all.
TEST_F(SettingsFileTest, SaveWritesTheLoadedImageByteForByte) {
    WriteBytes(SettingsFile(), HandMadeFile().bytes());
    Start();
    std::filesystem::remove(SettingsFile());
    ASSERT_TRUE(Form1->SaveSettings());
    EXPECT_TRUE(SameSettings(ReadBytes(SettingsFile()), HandMadeFile().bytes()));
    EXPECT_TRUE(sim::Boxes().empty());
}

TEST_F(SettingsFileTest, MissingFileGivesDefaultsAndIsNotCreatedAtStart) {
    Start();
    EXPECT_EQ(BreakSettings.breakIntervalMs, 3600000);
    EXPECT_EQ(BreakSettings.recheckIntervalMs, 300000);
    EXPECT_EQ(BreakSettings.autoRecheck, 0);
    EXPECT_EQ(SoundSchedule.configured, 0);
    sim::Advance(10 * 60 * 1000);
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    ASSERT_TRUE(Form1->SaveSettings());
    auto saved = ReadBytes(SettingsFile());
    ASSERT_EQ(saved.size(), 5256u);
    EXPECT_EQ(saved, SettingsBytes().Break(3600000, 300000, 0).bytes());
}

struct LengthCase {
    std::size_t length;
    bool breakFromFile;
    bool configured;
};
void PrintTo(const LengthCase& c, std::ostream* out) {
    *out << c.length << " bytes, break settings " << (c.breakFromFile ? "from the file" : "defaults") << ", schedule "
         << (c.configured ? "configured" : "not configured");
}
const LengthCase kLengthCases[] = {{0, false, false},    {5, false, false},  {11, false, false}, {12, true, false},
                                   {5255, true, false}, {5256, true, true}, {7000, true, true}};
class SettingsFileLengthTest : public SettingsFileTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(SettingsFileLengthTest, ShortAndLongFiles) {
    const LengthCase& c = GetParam();
    SettingsBytes full;
    full.Break(120000, 60000, 1).ByteAt(12, 1).TextAt(16 + 8, "start.wav").ByteAt(16 + 520, 1);
    std::vector<std::uint8_t> bytes = full.bytes();
    bytes.resize(c.length, 0x5A);
    WriteBytes(SettingsFile(), bytes);
    Start();
    EXPECT_EQ(BreakSettings.breakIntervalMs, c.breakFromFile ? 120000 : 3600000);
    EXPECT_EQ(BreakSettings.recheckIntervalMs, c.breakFromFile ? 60000 : 300000);
    EXPECT_EQ(BreakSettings.autoRecheck, c.breakFromFile ? 1 : 0);
    EXPECT_EQ(SoundSchedule.configured, c.configured ? 1 : 0);
    if (c.length >= 16 + 8 + 10) {
        EXPECT_STREQ(SoundSchedule.entries[kStartupEntry].path, "start.wav") << "bytes read stay";
    }
    ASSERT_TRUE(Form1->SaveSettings());
    EXPECT_EQ(ReadBytes(SettingsFile()).size(), 5256u);
}
INSTANTIATE_TEST_SUITE_P(Lengths, SettingsFileLengthTest, ::testing::ValuesIn(kLengthCases),
                         [](const ::testing::TestParamInfo<LengthCase>& test) {
                             return "Bytes" + std::to_string(test.param.length);
                         });

// Checks that bytes a short read did reach stay in the record, fillers included.
TEST_F(SettingsFileTest, PartOfARecordThatWasReadStays) {
    WriteBytes(SettingsFile(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE});
    Start();
    EXPECT_EQ(BreakSettings.breakIntervalMs, 3600000);
    EXPECT_EQ(BreakSettings.filler[0], 0xEE);
}

std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every way a save can fail on Windows, each step of it, and what stands in its way:
// the error box once, the old file whole, nothing of ours left beside it, the running
// program keeps the new values, and the next save, once the obstacle is gone, works.
struct FailedSaveCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> obstruct;
    std::function<void(const std::filesystem::path&)> clear;
};
void PrintTo(const FailedSaveCase& c, std::ostream* out) { *out << c.name; }
std::vector<FailedSaveCase> FailedSaveCases() {
    namespace fs = std::filesystem;
    auto nothing = [](const fs::path&) {};
    auto step = [](sim::FileStep s, int nth = 1) { return [=](const fs::path&) { sim::FailFileStep(s, nth); }; };
    return {
        {"create", step(sim::FileStep::Create), nothing},
        {"first write", step(sim::FileStep::Write, 1), nothing},
        {"second write", step(sim::FileStep::Write, 2), nothing},
        {"flush", step(sim::FileStep::Flush), nothing},
        {"close", step(sim::FileStep::Close), nothing},
        {"replace", step(sim::FileStep::Replace), nothing},
        {"read-only settings file",
         [](const fs::path& settings) { fs::permissions(settings, fs::perms::owner_read | fs::perms::group_read); },
         [](const fs::path& settings) { fs::permissions(settings, fs::perms::owner_write, fs::perm_options::add); }},
        {"settings file open elsewhere", [](const fs::path& settings) { sim::HoldOpenElsewhere(settings.string(), true); },
         [](const fs::path& settings) { sim::ReleaseElsewhere(settings.string()); }},
        {"disk full", [](const fs::path&) { sim::SetFreeDiskSpace(100); },
         [](const fs::path&) { sim::SetFreeDiskSpace(std::nullopt); }},
        {"disk full after the first record", [](const fs::path&) { sim::SetFreeDiskSpace(12); },
         [](const fs::path&) { sim::SetFreeDiskSpace(std::nullopt); }},
    };
}
class SettingsFileFailedSaveTest : public SettingsFileTest,
                                   public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(SettingsFileFailedSaveTest, AFailedSaveKeepsTheOldFileAndTheNextSaveWorks) {
    const auto old = SettingsBytes().Break(60000, 60000, 0).bytes();
    const FailedSaveCase& c = GetParam();
    WriteBytes(SettingsFile(), old);
    Start();
    BreakSettings.breakIntervalMs = 999 * 60000;
    c.obstruct(SettingsFile());
    EXPECT_FALSE(Form1->SaveSettings());
    ASSERT_EQ(sim::Boxes().size(), 1u);
    EXPECT_EQ(sim::Boxes()[0].text, "設定ファイルに書き込めませんでした");
    EXPECT_EQ(sim::Boxes()[0].caption, "Error!");
    EXPECT_EQ(sim::Boxes()[0].flags, cl::winapi::MB_OK);
    EXPECT_TRUE(SameSettings(ReadBytes(SettingsFile()), old));
    EXPECT_EQ(BreakSettings.breakIntervalMs, 999 * 60000) << "the running program keeps the new values";
    EXPECT_EQ(FilesIn(Dir()), std::vector<std::string>{"pauzaro.cnf"}) << "nothing left beside it";
    EXPECT_EQ(sim::OpenFileCount(), 0);
    c.clear(SettingsFile());
    EXPECT_TRUE(Form1->SaveSettings());
    EXPECT_EQ(sim::Boxes().size(), 1u);
    EXPECT_TRUE(SameSettings(ReadBytes(SettingsFile()), SettingsBytes().Break(999 * 60000, 60000, 0).bytes()));
    EXPECT_EQ(FilesIn(Dir()), std::vector<std::string>{"pauzaro.cnf"});
}
INSTANTIATE_TEST_SUITE_P(Obstacles, SettingsFileFailedSaveTest, ::testing::ValuesIn(FailedSaveCases()),
                         NameOfCase());

// When the new file cannot be removed after a failed write, it is the one thing left;
// it stands in the way of no later save.
TEST_F(SettingsFileTest, ANewFileThatCannotBeRemovedBlocksNoLaterSave) {
    const auto old = SettingsBytes().Break(60000, 60000, 0).bytes();
    WriteBytes(SettingsFile(), old);
    Start();
    sim::FailFileStep(sim::FileStep::Write);
    sim::FailFileStep(sim::FileStep::Delete);
    EXPECT_FALSE(Form1->SaveSettings());
    EXPECT_EQ(sim::Boxes().size(), 1u);
    EXPECT_TRUE(SameSettings(ReadBytes(SettingsFile()), old));
    EXPECT_EQ(FilesIn(Dir()), (std::vector<std::string>{"pauzaro.cnf", "pauzaro.cnf.new"}));
    BreakSettings.breakIntervalMs = 7 * 60000;
    EXPECT_TRUE(Form1->SaveSettings());
    EXPECT_TRUE(SameSettings(ReadBytes(SettingsFile()), SettingsBytes().Break(7 * 60000, 60000, 0).bytes()));
    EXPECT_EQ(sim::Boxes().size(), 1u);
}

// A temporary file of an earlier run beside the settings file, left by a crash or
// copied in read-only, held open by a copy tool, or a folder of that name: the save
// goes to another new file and the leftover is left alone.
struct LeftoverCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> leave;
};
void PrintTo(const LeftoverCase& c, std::ostream* out) { *out << c.name; }
std::vector<LeftoverCase> LeftoverCases() {
    namespace fs = std::filesystem;
    return {
        {"stale", [](const fs::path& p) { WriteBytes(p, {1, 2, 3}); }},
        {"read-only",
         [](const fs::path& p) {
             WriteBytes(p, {1, 2, 3});
             fs::permissions(p, fs::perms::owner_read);
         }},
        {"open elsewhere",
         [](const fs::path& p) {
             WriteBytes(p, {1, 2, 3});
             sim::HoldOpenElsewhere(p.string(), false);
         }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
    };
}
class SettingsFileLeftoverTest : public SettingsFileTest, public ::testing::WithParamInterface<LeftoverCase> {};

TEST_P(SettingsFileLeftoverTest, ALeftoverNewFileDoesNotStopTheSave) {
    namespace fs = std::filesystem;
    const LeftoverCase& c = GetParam();
    const fs::path leftover = Dir() / "pauzaro.cnf.new";
    Start();
    c.leave(leftover);
    EXPECT_TRUE(Form1->SaveSettings());
    EXPECT_TRUE(sim::Boxes().empty());
    EXPECT_TRUE(SameSettings(ReadBytes(SettingsFile()), SettingsBytes().Break(3600000, 300000, 0).bytes()));
    EXPECT_EQ(FilesIn(Dir()), (std::vector<std::string>{"pauzaro.cnf", "pauzaro.cnf.new"}));
    if (fs::is_regular_file(leftover)) {
        EXPECT_EQ(ReadBytes(leftover), (std::vector<std::uint8_t>{1, 2, 3}));
    }
    EXPECT_TRUE(Form1->SaveSettings()) << "and again";
}
INSTANTIATE_TEST_SUITE_P(Leftovers, SettingsFileLeftoverTest, ::testing::ValuesIn(LeftoverCases()), NameOfCase());

// Every name for a new file taken: the save fails like any other, and says so once.
TEST_F(SettingsFileTest, EveryNewFileNameTaken) {
    Start();
    WriteBytes(Dir() / "pauzaro.cnf.new", {1});
    for (int n = 2; n <= 8; ++n) WriteBytes(Dir() / ("pauzaro.cnf.new" + std::to_string(n)), {1});
    EXPECT_FALSE(Form1->SaveSettings());
    EXPECT_EQ(sim::Boxes().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    std::filesystem::remove(Dir() / "pauzaro.cnf.new5");
    EXPECT_TRUE(Form1->SaveSettings());
}

// A folder where the settings file should be: the box, and the folder stays; once it
// is gone the next save writes the file.
TEST_F(SettingsFileTest, SaveWhereAFolderTakesTheFilesPlace) {
    std::filesystem::create_directory(SettingsFile());
    Start();
    EXPECT_FALSE(Form1->SaveSettings());
    EXPECT_EQ(sim::Boxes().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(SettingsFile()));
    EXPECT_EQ(FilesIn(Dir()), std::vector<std::string>{"pauzaro.cnf"});
    std::filesystem::remove(SettingsFile());
    EXPECT_TRUE(Form1->SaveSettings());
    EXPECT_EQ(ReadBytes(SettingsFile()).size(), 5256u);
}

}  // namespace
