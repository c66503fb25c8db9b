// The sound schedule dialog.
#include <classlib/WinApi.h>

#include <cstring>

#include "CaseName.h"
#include "ProgramFixture.h"
#include "Tracking.h"
#include "Unit1.h"
#include "Unit3.h"

namespace {

constexpr std::int32_t At(int hour, int minute) { return hour * 3600 + minute * 60; }

class Form3Test : public ProgramTest {
  protected:
    void StartWith(const SettingsBytes& settings) {
        WriteBytes(SettingsFile(), settings.bytes());
        StartAndPassStartup();
    }
    static void OpenDialog() {
        cl::Application->Dispatch([] { Form1->N1Click(nullptr); });
    }
    static void Set() { ASSERT_TRUE(sim::Click("Form3", "Button1")); }
    static void Cancel() { ASSERT_TRUE(sim::Click("Form3", "Button2")); }
    // Row k's spin edits and edit.
    static void TypeRow(int k, int sh, int sm, int eh, int em, const std::string& file) {
        const int first = 4 * k - 3;
        ASSERT_TRUE(sim::Type("Form3", "CSpinEdit" + std::to_string(first), std::to_string(sh)));
        ASSERT_TRUE(sim::Type("Form3", "CSpinEdit" + std::to_string(first + 1), std::to_string(sm)));
        ASSERT_TRUE(sim::Type("Form3", "CSpinEdit" + std::to_string(first + 2), std::to_string(eh)));
        ASSERT_TRUE(sim::Type("Form3", "CSpinEdit" + std::to_string(first + 3), std::to_string(em)));
        ASSERT_TRUE(sim::Type("Form3", "Edit" + std::to_string(k + 1), file));
    }
    static std::vector<std::string> RowSpins(int k) {
        std::vector<std::string> texts;
        for (int i = 4 * k - 3; i <= 4 * k; ++i) texts.push_back(Text("Form3", "CSpinEdit" + std::to_string(i)));
        return texts;
    }
    static bool Checked(const std::string& control) { return sim::ControlNamed("Form3", control).checked; }
};

TEST_F(Form3Test, ShowsTheLayout) {
    StartAndPassStartup();
    OpenDialog();
    const sim::Window& form = Form("Form3");
    EXPECT_EQ(form.text, "マルチメディア再生ファイルの指定");
    EXPECT_EQ(form.bounds.width, 739 + 2 * sim::kFrameSide);
    EXPECT_EQ(Text("Form3", "CheckBox1"), "起動時に再生する");
    EXPECT_EQ(Text("Form3", "CheckBox2"), "設定時刻以外の指定");
    EXPECT_EQ(Text("Form3", "Button2"), "取り消し");
    // The buttons nearest the right and the bottom edge.
    for (const char* control : {"Button1", "Button2", "Button12"}) {
        SCOPED_TRACE(control);
        const sim::Rect bounds = sim::ControlNamed("Form3", control).bounds;
        EXPECT_LE(bounds.left + bounds.width, 739) << "inside the client area, nothing cut off";
        EXPECT_LE(bounds.top + bounds.height, 422);
    }
    EXPECT_EQ(Text("Form3", "Label12"), "～");
    EXPECT_EQ(sim::Focused(), sim::ControlNamed("Form3", "Button1").handle) << "first in the tab order";
    EXPECT_EQ(sim::ControlNamed("Form3", "CheckBox2").tabOrder, 17);
    EXPECT_EQ(sim::ControlNamed("Form3", "Button12").tabOrder, 55);
    // Hours run to 23, minutes to 59.
    sim::Type("Form3", "CSpinEdit5", "30");
    sim::Type("Form3", "CSpinEdit6", "75");
    sim::Type("Form3", "Edit3", "x");
    EXPECT_EQ(RowSpins(2)[0], "23");
    EXPECT_EQ(RowSpins(2)[1], "59");
}

struct RangeCase {
    int sh, sm, eh, em;
    bool stored;
    std::int32_t start, end;
};
void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << c.sh << ":" << c.sm << "～" << c.eh << ":" << c.em << (c.stored ? " stored as " : " not stored, ") << c.start << ".."
         << c.end;
}
const RangeCase kRangeCases[] = {
    {10, 0, 10, 0, true, At(10, 0), At(10, 0) + 59},
    {0, 0, 23, 59, true, 0, At(23, 59) + 59},
    {0, 0, 0, 0, true, 0, 59},
};
class Form3RangeTest : public Form3Test, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(Form3RangeTest, RangesAreStoredInSecondsOfTheDay) {
    const RangeCase& c = GetParam();
    StartWith(SettingsBytes().Break(3600000, 300000, 0).Entry(4, 1, 2, "old.wav", 0).ByteAt(12, 0));
    OpenDialog();
    TypeRow(4, c.sh, c.sm, c.eh, c.em, "C:\\new.wav");
    Set();
    const SoundEntry& entry = SoundSchedule.entries[4];
    EXPECT_EQ(entry.startSecond, c.start);
    EXPECT_EQ(entry.endSecond, c.end);
    EXPECT_EQ(entry.enabled, c.stored ? 1 : 0);
    EXPECT_STREQ(entry.path, c.stored ? "C:\\new.wav" : "old.wav");
    EXPECT_EQ(SoundSchedule.configured, c.stored ? 1 : 0);
    EXPECT_EQ(Text("Form3", "Edit5"), "C:\\new.wav") << "the edit keeps its text";
}
INSTANTIATE_TEST_SUITE_P(Ranges, Form3RangeTest, ::testing::ValuesIn(kRangeCases),
                         [](const ::testing::TestParamInfo<RangeCase>& test) {
                             const RangeCase& c = test.param;
                             return "From" + std::to_string(c.sh) + "h" + std::to_string(c.sm) + "mTo" +
                                    std::to_string(c.eh) + "h" + std::to_string(c.em) + "m";
                         });

// A row without a file is cleared, whatever its range: a valid one empties its path, one
// that ends before it starts loses nothing, keeps its path and says nothing. A row of
// 0:00～0:00 with a file is the minute after midnight.
TEST_F(Form3Test, ClearedRowsAndEmptyEdits) {
    StartWith(SettingsBytes().Entry(2, At(8, 0), At(9, 0) + 59, "morning.wav", 1).Entry(1, 0, 0, "old.wav", 0));
    OpenDialog();
    TypeRow(1, 23, 0, 1, 0, "");
    sim::Type("Form3", "Edit3", "");
    TypeRow(3, 0, 0, 0, 0, "midnight.wav");
    Set();
    EXPECT_TRUE(sim::Boxes().empty());
    EXPECT_FALSE(Form("Form3").visible);
    EXPECT_EQ(SoundSchedule.entries[1].enabled, 0);
    EXPECT_STREQ(SoundSchedule.entries[1].path, "old.wav");
    EXPECT_EQ(RowSpins(1), (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_EQ(SoundSchedule.entries[2].enabled, 0);
    EXPECT_STREQ(SoundSchedule.entries[2].path, "");
    EXPECT_EQ(RowSpins(2), (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_EQ(SoundSchedule.entries[3].enabled, 1);
    EXPECT_EQ(SoundSchedule.entries[3].startSecond, 0);
    EXPECT_EQ(SoundSchedule.entries[3].endSecond, 59);
}

// A range with a file that ends before it starts (a night) is refused with a message
// that names the row: nothing is stored, and the dialog stays open with what was typed.
struct RefusedRangeCase {
    const char* name;
    int row, sh, sm, eh, em;
    const char* rowName;
};
void PrintTo(const RefusedRangeCase& c, std::ostream* out) {
    *out << c.name << " (row " << c.row << ", " << c.sh << ":" << c.sm << "～" << c.eh << ":" << c.em << ")";
}
const RefusedRangeCase kRefusedRangeCases[] = {
    {"a night in row 1", 1, 22, 0, 5, 0, "1"},
    {"an hour across midnight in row 4", 4, 23, 0, 1, 0, "4"},
    {"a minute before its start in row 8", 8, 10, 30, 10, 29, "8"},
};
class Form3RefusedRangeTest : public Form3Test, public ::testing::WithParamInterface<RefusedRangeCase> {};

TEST_P(Form3RefusedRangeTest, IsRefusedAndTheDialogKeepsWhatWasTyped) {
    const RefusedRangeCase& c = GetParam();
    StartWith(SettingsBytes().Entry(c.row, At(7, 0), At(8, 0) + 59, "kept.wav", 1).Entry(kFallbackEntry, 0, 0, "other.wav", 1));
    const auto file = ReadBytes(SettingsFile());
    const SoundScheduleRecord before = SoundSchedule;
    OpenDialog();
    TypeRow(c.row, c.sh, c.sm, c.eh, c.em, "C:\\night.wav");
    sim::Click("Form3", "CheckBox2");
    Set();
    ASSERT_EQ(sim::Boxes().size(), 1u);
    EXPECT_EQ(sim::Boxes()[0].text, std::string("時刻の範囲（") + c.rowName +
                                        "）は、終わりが始まりより前になっています。\n日付をまたぐ時間帯は、"
                                        "23:59 までと 0:00 からの 2 行に分けて指定してください。");
    EXPECT_EQ(sim::Boxes()[0].caption, "パウザロ 2.0.0");
    EXPECT_EQ(std::memcmp(&SoundSchedule, &before, sizeof before), 0) << "nothing is stored, not even the other rows";
    EXPECT_TRUE(SameSettings(ReadBytes(SettingsFile()), file));
    EXPECT_TRUE(Form("Form3").visible);
    EXPECT_EQ(RowSpins(c.row), (std::vector<std::string>{std::to_string(c.sh), std::to_string(c.sm),
                                                         std::to_string(c.eh), std::to_string(c.em)}));
    EXPECT_EQ(Text("Form3", "Edit" + std::to_string(c.row + 1)), "C:\\night.wav");
    EXPECT_FALSE(Checked("CheckBox2"));
}
INSTANTIATE_TEST_SUITE_P(Ranges, Form3RefusedRangeTest, ::testing::ValuesIn(kRefusedRangeCases), NameOfCase());

// After the message the user splits the night into two rows, and both are stored.
TEST_F(Form3Test, ANightTakesTwoRows) {
    StartAndPassStartup();
    OpenDialog();
    TypeRow(1, 22, 0, 5, 0, "night.wav");
    Set();
    ASSERT_TRUE(Form("Form3").visible);
    TypeRow(1, 22, 0, 23, 59, "night.wav");
    TypeRow(2, 0, 0, 5, 0, "night.wav");
    Set();
    EXPECT_FALSE(Form("Form3").visible);
    EXPECT_EQ(sim::Boxes().size(), 1u);
    EXPECT_EQ(SoundSchedule.entries[1].startSecond, At(22, 0));
    EXPECT_EQ(SoundSchedule.entries[1].endSecond, At(23, 59) + 59);
    EXPECT_EQ(SoundSchedule.entries[2].startSecond, 0);
    EXPECT_EQ(SoundSchedule.entries[2].endSecond, At(5, 0) + 59);
    EXPECT_EQ(SoundSchedule.entries[1].enabled + SoundSchedule.entries[2].enabled, 2);
}

TEST_F(Form3Test, StartupAndFallbackRows) {
    StartWith(SettingsBytes().Entry(kStartupEntry, 0, 0, "start.wav", 1).Entry(kFallbackEntry, 0, 0, "other.wav", 1));
    OpenDialog();
    EXPECT_TRUE(Checked("CheckBox1"));
    EXPECT_EQ(Text("Form3", "Edit1"), "start.wav");
    sim::Type("Form3", "Edit1", "");  // checked with no text: disabled, path emptied
    sim::Click("Form3", "CheckBox2");  // unchecked: disabled, path kept
    TypeRow(3, 12, 0, 12, 30, "noon.wav");
    Set();
    EXPECT_EQ(SoundSchedule.entries[kStartupEntry].enabled, 0);
    EXPECT_STREQ(SoundSchedule.entries[kStartupEntry].path, "");
    EXPECT_EQ(SoundSchedule.entries[kFallbackEntry].enabled, 0);
    EXPECT_STREQ(SoundSchedule.entries[kFallbackEntry].path, "other.wav");
    EXPECT_EQ(SoundSchedule.entries[kStartupEntry].startSecond, 0) << "never touched for fixed rows";
}

// Nothing enabled: no file is written and the flag keeps its value; the earlier schedule
// stays on disk.
TEST_F(Form3Test, SetWithNothingEnabledWritesNothing) {
    StartWith(SettingsBytes().Entry(kFallbackEntry, 0, 0, "other.wav", 1));
    const auto file = ReadBytes(SettingsFile());
    OpenDialog();
    sim::Click("Form3", "CheckBox2");
    Set();
    EXPECT_TRUE(SameSettings(ReadBytes(SettingsFile()), file));
    EXPECT_EQ(SoundSchedule.configured, 1);
    EXPECT_EQ(SoundSchedule.entries[kFallbackEntry].enabled, 0);
    EXPECT_FALSE(Form("Form3").visible);
}

TEST_F(Form3Test, NotConfiguredLeavesTheControlsAsTheyAre) {
    StartWith(SettingsBytes().Entry(1, At(8, 0), At(9, 0), "a.wav", 1).ByteAt(12, 0));
    OpenDialog();
    EXPECT_EQ(Text("Form3", "Edit2"), "");
    EXPECT_EQ(RowSpins(1), (std::vector<std::string>{"0", "0", "0", "0"}));
    sim::Type("Form3", "Edit9", "typed");
    Cancel();
    OpenDialog();
    EXPECT_EQ(Text("Form3", "Edit9"), "typed");
}

// An enabled byte other than 1 shows as an empty timed row; the fixed rows show any
// non-zero value as checked.
TEST_F(Form3Test, EnabledValuesOtherThanOne) {
    StartWith(SettingsBytes()
                  .Entry(kStartupEntry, 0, 0, "s.wav", 2)
                  .Entry(5, At(7, 15), At(7, 45) + 59, "five.wav", 2)
                  .Entry(6, At(7, 15), At(7, 45) + 59, "six.wav", 1));
    OpenDialog();
    EXPECT_TRUE(Checked("CheckBox1"));
    EXPECT_EQ(RowSpins(5), (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_EQ(Text("Form3", "Edit6"), "");
    EXPECT_EQ(RowSpins(6), (std::vector<std::string>{"7", "15", "7", "45"}));
    EXPECT_EQ(Text("Form3", "Edit7"), "six.wav");
}

// Cancel changes nothing; the next showing restores the stored parts and leaves the
// edits of disabled entries as typed.
TEST_F(Form3Test, CancelAndShowAgain) {
    StartWith(SettingsBytes().Entry(1, At(10, 0), At(11, 0) + 59, "ten.wav", 1));
    const auto file = ReadBytes(SettingsFile());
    OpenDialog();
    TypeRow(1, 1, 2, 3, 4, "changed.wav");
    sim::Type("Form3", "Edit4", "typed.wav");
    sim::Click("Form3", "CheckBox1");
    Cancel();
    EXPECT_TRUE(SameSettings(ReadBytes(SettingsFile()), file));
    EXPECT_STREQ(SoundSchedule.entries[1].path, "ten.wav");
    OpenDialog();
    EXPECT_EQ(RowSpins(1), (std::vector<std::string>{"10", "0", "11", "0"}));
    EXPECT_EQ(Text("Form3", "Edit2"), "ten.wav");
    EXPECT_FALSE(Checked("CheckBox1"));
    EXPECT_EQ(Text("Form3", "Edit4"), "typed.wav");
}

TEST_F(Form3Test, BrowseFillsOrEmptiesTheRow) {
    StartAndPassStartup();
    OpenDialog();
    sim::AnswerOpenDialog(std::string("C:\\sounds\\鐘.wav"));
    ASSERT_TRUE(sim::Click("Form3", "Button12"));
    EXPECT_EQ(Text("Form3", "Edit10"), "C:\\sounds\\鐘.wav");
    sim::Type("Form3", "Edit5", "before");
    sim::AnswerOpenDialog(std::nullopt);
    ASSERT_TRUE(sim::Click("Form3", "Button7"));
    EXPECT_EQ(Text("Form3", "Edit5"), "");
    EXPECT_EQ(sim::LogLines("GetOpenFileName").size(), 2u);
}

// Set stores the whole schedule, paths in Shift-JIS, and the file holds it byte for byte.
TEST_F(Form3Test, TheScheduleIsWrittenByteForByte) {
    SettingsBytes before;
    before.Break(20 * 60000, 60000, 1).Entry(7, 5, 6, "an old and longer name.wav", 0);
    StartWith(before);
    OpenDialog();
    sim::Click("Form3", "CheckBox1");
    sim::Type("Form3", "Edit1", "C:\\音\\起動.wav");
    TypeRow(7, 6, 30, 7, 0, "x.wav");
    Set();
    SettingsBytes expected = before;
    expected.Entry(kStartupEntry, 0, 0, "C:\\\x89\xb9\\\x8b\x4e\x93\xae.wav", 1);
    expected.Entry(7, At(6, 30), At(7, 0) + 59, "x.wav", 1);  // the old name's tail stays after the zero
    EXPECT_TRUE(SameSettings(ReadBytes(SettingsFile()), expected.bytes()));
    EXPECT_EQ(SoundSchedule.configured, 1);
    // Read back at the next start, the dialog shows the same.
    TearDown();
    SetUp();
    WriteBytes(SettingsFile(), expected.bytes());
    StartAndPassStartup();
    OpenDialog();
    EXPECT_EQ(Text("Form3", "Edit1"), "C:\\音\\起動.wav");
    EXPECT_EQ(RowSpins(7), (std::vector<std::string>{"6", "30", "7", "0"}));
}

// A name that cannot be stored is refused with a message; nothing is stored and the
// dialog stays open.
struct RefusedNameCase {
    const char* name;
    std::string path;
    const char* message;
};
void PrintTo(const RefusedNameCase& c, std::ostream* out) { *out << c.name << ": " << c.path.size() << " bytes, says \"" << c.message << "\""; }
constexpr const char* kUnusableCharacter = "ファイル名（設定時刻以外）にこのシステムでは使えない文字が含まれています。";
constexpr const char* kTooLong = "ファイル名（設定時刻以外）に長すぎます（511 バイトまで）。";
const RefusedNameCase kRefusedNameCases[] = {
    {"an emoji", "C:\\😀.wav", kUnusableCharacter},
    // Windows has no form of its own for these, only a look-alike's (～ for 〜, the backslash for ¥).
    {"a wave dash", "C:\\音\\〜.wav", kUnusableCharacter},
    {"a yen sign", "C:\\¥500.wav", kUnusableCharacter},
    {"512 bytes", "C:\\" + std::string(509, 'a'), kTooLong},
    {"512 bytes ending in a double-byte character", "C:\\" + std::string(507, 'a') + "あ", kTooLong},
};
class Form3RefusedNameTest : public Form3Test, public ::testing::WithParamInterface<RefusedNameCase> {};

TEST_P(Form3RefusedNameTest, IsRefusedAndNothingIsStored) {
    const RefusedNameCase& c = GetParam();
    StartWith(SettingsBytes().Entry(kFallbackEntry, 0, 0, "kept.wav", 1));
    const auto file = ReadBytes(SettingsFile());
    OpenDialog();
    sim::Type("Form3", "Edit10", c.path);
    TypeRow(2, 1, 0, 2, 0, "two.wav");
    Set();
    ASSERT_EQ(sim::Boxes().size(), 1u);
    EXPECT_EQ(sim::Boxes()[0].text, c.message);
    EXPECT_STREQ(SoundSchedule.entries[kFallbackEntry].path, "kept.wav");
    EXPECT_EQ(SoundSchedule.entries[2].enabled, 0);
    EXPECT_TRUE(SameSettings(ReadBytes(SettingsFile()), file));
    EXPECT_TRUE(Form("Form3").visible);
}
INSTANTIATE_TEST_SUITE_P(Names, Form3RefusedNameTest, ::testing::ValuesIn(kRefusedNameCases), NameOfCase());

TEST_F(Form3Test, ANameOf511BytesIsStored) {
    StartWith(SettingsBytes().Entry(kFallbackEntry, 0, 0, "kept.wav", 1));
    OpenDialog();
    sim::Type("Form3", "Edit10", "C:\\" + std::string(508, 'a'));
    Set();
    EXPECT_TRUE(sim::Boxes().empty());
    EXPECT_EQ(std::strlen(SoundSchedule.entries[kFallbackEntry].path), 511u);
}

// Checks that every time the dialog can store shows as it was set, and that times only
// a damaged file holds, up to the 32-bit limits, are shown without overflow, brought
// into the spin edits' ranges.
TEST_F(Form3Test, StoredTimesAreShownWithoutOverflow) {
    StartAndPassStartup();
    OpenDialog();
    SoundEntry entry{};
    entry.enabled = 1;
    for (int hour = 0; hour < 24; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            entry.startSecond = At(hour, minute);
            entry.endSecond = At(hour, minute) + 59;
            Form3->ShowTimedEntry(entry, Form3->CSpinEdit1, Form3->CSpinEdit2, Form3->CSpinEdit3, Form3->CSpinEdit4,
                                  Form3->Edit2);
            const std::vector<std::string> shown = {std::to_string(hour), std::to_string(minute), std::to_string(hour),
                                                    std::to_string(minute)};
            ASSERT_EQ(RowSpins(1), shown) << hour << ":" << minute;
        }
    }
    struct Case {
        std::int32_t startSecond, endSecond;
        std::vector<std::string> shown;
    };
    const Case damaged[] = {
        {INT32_MIN, INT32_MIN, {"0", "0", "0", "0"}},
        {INT32_MIN, INT32_MIN + 58, {"0", "0", "0", "0"}},
        {INT32_MAX, INT32_MAX, {"23", "14", "23", "13"}},
        {-1, 58, {"0", "0", "0", "0"}},
        {At(10, 0) + 30, At(12, 0), {"10", "0", "11", "59"}},
    };
    for (const Case& c : damaged) {
        SCOPED_TRACE(std::to_string(c.startSecond) + " " + std::to_string(c.endSecond));
        entry.startSecond = c.startSecond;
        entry.endSecond = c.endSecond;
        Form3->ShowTimedEntry(entry, Form3->CSpinEdit1, Form3->CSpinEdit2, Form3->CSpinEdit3, Form3->CSpinEdit4,
                              Form3->Edit2);
        EXPECT_EQ(RowSpins(1), c.shown);
    }
}

// Paths that are no valid text in the ANSI code page, or that fill their whole field,
// come only from a damaged file. Left alone in the dialog they are stored back byte for
// byte; an edited one is converted like any typed name.
TEST_F(Form3Test, UneditedPathsAreStoredBackByteForByte) {
    const std::string invalid = "C:\\a\x82.wav";      // a lead byte without its trail
    const std::string alsoInvalid = "\xFF\xFE\x81\x7F.mid";
    const std::string wholeField(512, 'x');           // no terminator
    SettingsBytes before;
    before.Break(20 * 60000, 60000, 0)
        .Entry(kStartupEntry, 0, 0, invalid, 1)
        .Entry(2, At(8, 0), At(9, 30) + 59, alsoInvalid, 1)
        .Entry(kFallbackEntry, 0, 0, "", 1);
    const std::size_t entry3 = 16 + 524 * 3;
    before.Int32At(entry3, At(1, 0)).Int32At(entry3 + 4, At(2, 0) + 59).ByteAt(entry3 + 520, 1);
    std::vector<std::uint8_t> bytes = before.bytes();
    std::copy(wholeField.begin(), wholeField.end(), bytes.begin() + entry3 + 8);
    bytes[16 + 524 * 9 + 8] = 'f';  // the fallback holds "f", enabled
    WriteBytes(SettingsFile(), bytes);
    StartAndPassStartup();
    OpenDialog();
    EXPECT_NE(Text("Form3", "Edit1"), "") << "shown as well as the code page allows";
    const std::size_t boxes = sim::Boxes().size();  // the start-up sound's missing file
    Set();
    EXPECT_EQ(sim::Boxes().size(), boxes) << "no name is refused";
    EXPECT_TRUE(SameSettings(ReadBytes(SettingsFile()), bytes));

    OpenDialog();
    sim::Type("Form3", "Edit3", "C:\\音.wav");
    Set();
    EXPECT_STREQ(SoundSchedule.entries[2].path, "C:\\\x89\xb9.wav") << "an edited path is converted";
    EXPECT_EQ(std::string(SoundSchedule.entries[kStartupEntry].path), invalid);
    EXPECT_EQ(std::string(SoundSchedule.entries[3].path, 512), wholeField);
}

}  // namespace
