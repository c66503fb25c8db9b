// The break interval dialog.
#include <classlib/WinApi.h>

#include "CaseName.h"
#include "ProgramFixture.h"
#include "Tracking.h"
#include "Unit1.h"
#include "Unit2.h"

namespace {

constexpr std::int64_t kMinute = 60000;

class Form2Test : public ProgramTest {
  protected:
    void StartWith(std::int32_t breakMs, std::int32_t recheckMs, std::uint8_t autoRecheck) {
        WriteBytes(SettingsFile(), SettingsBytes().Break(breakMs, recheckMs, autoRecheck).bytes());
        StartAndPassStartup();
    }
    static void OpenDialog() {
        cl::Application->Dispatch([] { Form1->Property1Click(nullptr); });
    }
    static void Set() { ASSERT_TRUE(sim::Click("Form2", "Button1")); }
    static void Cancel() { ASSERT_TRUE(sim::Click("Form2", "Button2")); }
    static bool Checked(const std::string& control) { return sim::ControlNamed("Form2", control).checked; }
};

TEST_F(Form2Test, ShowsTheLayout) {
    StartAndPassStartup();
    OpenDialog();
    const sim::Window& form = Form("Form2");
    EXPECT_TRUE(form.visible);
    EXPECT_EQ(form.text, "パウザロプロパティ");
    EXPECT_EQ(form.bounds.width, 323 + 2 * sim::kFrameSide);
    EXPECT_EQ(form.bounds.height, 237 + sim::kFrameTop + sim::kFrameSide);
    EXPECT_EQ(form.bounds.left, (1024 - form.bounds.width) / 2) << "centred on the screen";
    EXPECT_FALSE(form.systemMenu);
    EXPECT_EQ(Text("Form2", "Button1"), "設定");
    EXPECT_EQ(Text("Form2", "Button2"), "取消し");
    EXPECT_EQ(Text("Form2", "RadioButton1"), "自動再監視しない");
    EXPECT_EQ(Text("Form2", "RadioButton3"), "タイマーで自動再監視");
    EXPECT_EQ(Text("Form2", "Label2"), "この設定をただちに有効にする");
    EXPECT_TRUE(Checked("CheckBox2"));
    EXPECT_EQ(sim::ControlNamed("Form2", "CheckBox2").font.height, -12) << "the form's font";
    EXPECT_EQ(sim::ControlNamed("Form2", "CSpinEdit1").font.height, -16);
    EXPECT_EQ(sim::Focused(), sim::ControlNamed("Form2", "CSpinEdit1").handle) << "first in the tab order";
}

// Stored values are shown in whole minutes, truncated and brought into range.
struct StoredValuesCase {
    std::int32_t breakMs, recheckMs;
    std::uint8_t autoRecheck;
    const char* breakShown;
    const char* recheckShown;
    bool automatic;
};
void PrintTo(const StoredValuesCase& c, std::ostream* out) {
    *out << "stored " << c.breakMs << " ms, " << c.recheckMs << " ms, autoRecheck " << int{c.autoRecheck} << "; shown "
         << c.breakShown << ", " << c.recheckShown << (c.automatic ? ", automatic" : ", manual");
}
const StoredValuesCase kStoredValuesCases[] = {
    {3600000, 300000, 0, "60", "5", false}, {90000, 0, 1, "1", "1", true},
    {0, 90 * 60000, 2, "1", "60", true},    {-120000, 59999, 0, "1", "1", false},
    {2000000000, 119999, 1, "999", "1", true},
};
class Form2StoredValuesTest : public Form2Test, public ::testing::WithParamInterface<StoredValuesCase> {};

TEST_P(Form2StoredValuesTest, ShowsStoredValuesInWholeMinutesWithinRange) {
    const StoredValuesCase& c = GetParam();
    StartWith(c.breakMs, c.recheckMs, c.autoRecheck);
    OpenDialog();
    EXPECT_EQ(Text("Form2", "CSpinEdit1"), c.breakShown);
    EXPECT_EQ(Text("Form2", "CSpinEdit2"), c.recheckShown);
    EXPECT_EQ(Checked("RadioButton3"), c.automatic);
    EXPECT_EQ(Checked("RadioButton1"), !c.automatic);
}
INSTANTIATE_TEST_SUITE_P(StoredValues, Form2StoredValuesTest, ::testing::ValuesIn(kStoredValuesCases),
                         [](const ::testing::TestParamInfo<StoredValuesCase>& test) {
                             return CaseName("break " + std::to_string(test.param.breakMs) + " recheck " +
                                             std::to_string(test.param.recheckMs));
                         });

// Set writes both records, the break settings as shown, byte for byte.
TEST_F(Form2Test, SetStoresTheValuesAndWritesTheFile) {
    SettingsBytes before;
    before.Break(90000, 60000, 0).Entry(3, 100, 200, "keep.wav", 1).ByteAt(9, 0x77);
    WriteBytes(SettingsFile(), before.bytes());
    StartAndPassStartup();
    OpenDialog();
    ASSERT_TRUE(sim::Type("Form2", "CSpinEdit1", "25"));
    ASSERT_TRUE(sim::Spin("Form2", "CSpinEdit2", +1));
    ASSERT_TRUE(sim::Click("Form2", "RadioButton3"));
    EXPECT_FALSE(Checked("RadioButton1"));
    Set();
    EXPECT_EQ(BreakSettings.breakIntervalMs, 25 * 60000);
    EXPECT_EQ(BreakSettings.recheckIntervalMs, 2 * 60000);
    EXPECT_EQ(BreakSettings.autoRecheck, 1);
    SettingsBytes after = before;
    after.Break(25 * 60000, 2 * 60000, 1);
    EXPECT_TRUE(SameSettings(ReadBytes(SettingsFile()), after.bytes()));
    EXPECT_FALSE(Form("Form2").visible);
    EXPECT_EQ(visibleWindowCount, 0);
}

TEST_F(Form2Test, CancelChangesNothing) {
    StartWith(10 * kMinute, kMinute, 0);
    const auto file = ReadBytes(SettingsFile());
    OpenDialog();
    sim::Type("Form2", "CSpinEdit1", "3");
    sim::Click("Form2", "RadioButton3");
    Cancel();
    EXPECT_TRUE(SameSettings(ReadBytes(SettingsFile()), file));
    EXPECT_EQ(BreakSettings.breakIntervalMs, 10 * kMinute);
    EXPECT_EQ(MonitorMode, ManualWait);
    EXPECT_FALSE(Form("Form2").visible);
    EXPECT_EQ(Text("Form2", "CSpinEdit1"), "3") << "the fields keep the edits while hidden";
}

// Typed values: empty and non-numbers read as the minimum and the field shows it; a
// number above the maximum is clamped when the focus moves to the button.
struct TypedValueCase {
    const char* typed;
    std::int32_t storedMinutes;
    const char* shownAfter;
};
void PrintTo(const TypedValueCase& c, std::ostream* out) {
    *out << "typed \"" << c.typed << "\", stored " << c.storedMinutes << " minutes, shown \"" << c.shownAfter << "\"";
}
const TypedValueCase kTypedValueCases[] = {
    {"", 1, "1"}, {"abc", 1, "1"}, {"12x", 1, "1"}, {"5000", 999, "999"}, {"0", 1, "1"}, {" 42 ", 42, " 42 "}, {"-7", 1, "1"},
};
class Form2TypedValueTest : public Form2Test, public ::testing::WithParamInterface<TypedValueCase> {};

TEST_P(Form2TypedValueTest, TypedValuesAreReadAndClamped) {
    const TypedValueCase& c = GetParam();
    StartAndPassStartup();
    OpenDialog();
    ASSERT_TRUE(sim::Type("Form2", "CSpinEdit1", c.typed));
    Set();
    EXPECT_EQ(BreakSettings.breakIntervalMs, c.storedMinutes * 60000);
    EXPECT_EQ(Text("Form2", "CSpinEdit1"), c.shownAfter);
}
INSTANTIATE_TEST_SUITE_P(Typed, Form2TypedValueTest, ::testing::ValuesIn(kTypedValueCases),
                         [](const ::testing::TestParamInfo<TypedValueCase>& test) {
                             return CaseName(test.param.typed);
                         });

TEST_F(Form2Test, ArrowsStepWithinTheRange) {
    StartWith(kMinute, 60 * kMinute, 0);
    OpenDialog();
    sim::Spin("Form2", "CSpinEdit1", -1);
    EXPECT_EQ(Text("Form2", "CSpinEdit1"), "1");
    sim::Spin("Form2", "CSpinEdit1", +1);
    EXPECT_EQ(Text("Form2", "CSpinEdit1"), "2");
    sim::Spin("Form2", "CSpinEdit2", +1);
    EXPECT_EQ(Text("Form2", "CSpinEdit2"), "60");
}

// A cancelled showing left RadioButton3 checked; the next showing clears it and leaves
// RadioButton1 alone, so neither is checked, and Set then stores manual mode.
TEST_F(Form2Test, RadioButtonsAfterACancelledShowing) {
    StartWith(10 * kMinute, kMinute, 0);
    OpenDialog();
    sim::Click("Form2", "RadioButton3");
    Cancel();
    OpenDialog();
    EXPECT_FALSE(Checked("RadioButton1"));
    EXPECT_FALSE(Checked("RadioButton3"));
    Set();
    EXPECT_EQ(BreakSettings.autoRecheck, 0);
    EXPECT_EQ(MonitorMode, ManualWait);
}

// Automatic mode chosen while the break window shows: the countdown restarts from the
// full new interval, the window stays, its title reads the product name again.
TEST_F(Form2Test, AutomaticModeRestartsTheCountdownAtOnce) {
    StartWith(10 * kMinute, kMinute, 0);
    sim::Advance(10 * kMinute);  // a manual break waits for the button
    ASSERT_FALSE(Form1->Timer1->Enabled());
    OpenDialog();
    sim::Type("Form2", "CSpinEdit1", "3");
    sim::Click("Form2", "RadioButton3");
    Set();
    EXPECT_EQ(MonitorMode, AutoWait);
    EXPECT_TRUE(Form("Form1").visible);
    EXPECT_EQ(Text("Form1", "Label1"), "パウザロ");
    EXPECT_EQ(Text("Form1", "Button1"), "再監視開始") << "other captions are left alone";
    sim::Advance(3 * kMinute - 1);
    EXPECT_EQ(totalCount, 1);
    sim::Advance(1);
    EXPECT_EQ(totalCount, 2);
    EXPECT_EQ(MonitorMode, Recheck);
}

// Manual mode chosen with the check box checked: the countdown restarts from the full
// new interval as in automatic mode, even while a manual break waits for the button.
TEST_F(Form2Test, ManualModeRestartsTheCountdownAtOnceWhenChecked) {
    StartWith(10 * kMinute, kMinute, 0);
    sim::Advance(7 * kMinute);
    OpenDialog();
    sim::Type("Form2", "CSpinEdit1", "5");
    Set();
    EXPECT_EQ(MonitorMode, ManualWait);
    sim::Advance(5 * kMinute - 1);
    EXPECT_EQ(totalCount, 0) << "the old countdown's end has gone";
    sim::Advance(1);
    EXPECT_EQ(totalCount, 1);
    ASSERT_FALSE(Form1->Timer1->Enabled()) << "the break waits for the button";
    OpenDialog();
    Set();
    EXPECT_TRUE(Form("Form1").visible);
    EXPECT_EQ(Text("Form1", "Label1"), "パウザロ");
    EXPECT_EQ(Text("Form1", "Button1"), "再監視開始");
    sim::Advance(5 * kMinute);
    EXPECT_EQ(totalCount, 2) << "the countdown ran again at once";
}

// The check box unchecked: nothing restarts in either mode; during a recheck the pending
// tick becomes a manual break, and a manual break waiting for the button keeps waiting.
TEST_F(Form2Test, ManualModeLeavesTheTimerAloneWhenUnchecked) {
    StartWith(10 * kMinute, 2 * kMinute, 1);
    sim::Advance(10 * kMinute);
    ASSERT_EQ(MonitorMode, Recheck);
    OpenDialog();
    sim::Click("Form2", "CheckBox2");
    sim::Click("Form2", "RadioButton1");
    Set();
    EXPECT_EQ(MonitorMode, ManualWait);
    sim::Advance(2 * kMinute);
    EXPECT_EQ(totalCount, 2) << "the end of the delay is a manual break";
    EXPECT_FALSE(Form1->Timer1->Enabled());
    OpenDialog();
    Set();
    EXPECT_FALSE(Form1->Timer1->Enabled());
    sim::Advance(60 * kMinute);
    EXPECT_EQ(totalCount, 2);
}

// A failed save: the error box is up while ticks go on; then the mode, the restart and
// the hide follow as after a successful save.
TEST_F(Form2Test, AFailedSaveStillAppliesTheValues) {
    StartWith(10 * kMinute, kMinute, 0);
    const auto file = ReadBytes(SettingsFile());
    sim::Advance(9 * kMinute);
    OpenDialog();
    sim::Type("Form2", "CSpinEdit1", "4");
    sim::Click("Form2", "RadioButton3");
    int countInBox = -1;
    sim::OnModalBox([&](const sim::ModalBox& box) {
        EXPECT_EQ(box.text, "設定ファイルに書き込めませんでした");
        sim::Advance(2 * kMinute);  // the break falls due while the box is up
        countInBox = totalCount;
        return cl::winapi::IDOK;
    });
    sim::FailFileStep(sim::FileStep::Create);
    Set();
    EXPECT_EQ(countInBox, 1);
    EXPECT_TRUE(SameSettings(ReadBytes(SettingsFile()), file));
    EXPECT_EQ(MonitorMode, AutoWait);
    EXPECT_EQ(Form1->Timer1->Interval(), 4 * kMinute);
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_FALSE(Form("Form2").visible);
}

// Chosen again while on show: brought to the front, not reloaded, counted again.
TEST_F(Form2Test, ShownTwiceKeepsWhatWasTyped) {
    StartWith(10 * kMinute, kMinute, 0);
    OpenDialog();
    sim::Type("Form2", "CSpinEdit1", "77");
    OpenDialog();
    EXPECT_EQ(Text("Form2", "CSpinEdit1"), "77");
    EXPECT_EQ(visibleWindowCount, 2);
}

// Automatic mode chosen with the check box unchecked: the running countdown ends as it
// was going to, and the new interval counts from the next time the cycle arms its timer.
// The check box keeps its state until the user changes it.
TEST_F(Form2Test, AutomaticModeWaitsForTheNextCountdownWhenUnchecked) {
    StartWith(10 * kMinute, kMinute, 0);
    sim::Advance(5 * kMinute);
    OpenDialog();
    sim::Click("Form2", "CheckBox2");
    EXPECT_FALSE(Checked("CheckBox2"));
    sim::Type("Form2", "CSpinEdit1", "3");
    sim::Click("Form2", "RadioButton3");
    Set();
    EXPECT_EQ(MonitorMode, AutoWait);
    EXPECT_EQ(Form1->Timer1->Interval(), 10 * kMinute) << "the timer is left alone";
    sim::Advance(5 * kMinute - 1);
    EXPECT_EQ(totalCount, 0);
    sim::Advance(1);
    EXPECT_EQ(totalCount, 1) << "the old countdown ends when it was due";
    EXPECT_EQ(MonitorMode, Recheck);
    sim::Advance(kMinute);
    EXPECT_EQ(Form1->Timer1->Interval(), 3 * kMinute) << "the recheck arms the new interval";
    sim::Advance(3 * kMinute);
    EXPECT_EQ(totalCount, 2);
    OpenDialog();
    EXPECT_FALSE(Checked("CheckBox2")) << "not reset by showing";
}

}  // namespace
