// The break cycle on the virtual clock.
#include <classlib/WinApi.h>

#include "CaseName.h"
#include "ProgramFixture.h"
#include "Timeline.h"
#include "Tracking.h"
#include "Unit1.h"

namespace {

constexpr std::int64_t kMinute = 60000;

class BreakCycleTest : public ProgramTest {
  protected:
    void StartWith(std::int32_t breakMs, std::int32_t recheckMs, std::uint8_t autoRecheck) {
        WriteBytes(SettingsFile(), SettingsBytes().Break(breakMs, recheckMs, autoRecheck).bytes());
        StartAndPassStartup();
    }
    static bool BreakWindowShown() { return Form("Form1").visible && Text("Form1", "Label1") == "休憩時間"; }
    static void Open() {
        cl::Application->Dispatch([] { Form1->Open1Click(nullptr); });
    }
    static void PressButton1() { ASSERT_TRUE(sim::Click("Form1", "Button1")); }
};

// Defaults: the first break 60 minutes after the first tick; it waits for the button,
// and the next break comes a full 60 minutes after the click.
TEST_F(BreakCycleTest, ManualModeWaitsForTheButton) {
    StartAndPassStartup();  // at 2 s
    constexpr std::int64_t kClick = 6 * 60 * kMinute;  // hours after the break, which waits
    Timeline()
        .Expect(60 * kMinute, BreakWindowShows(1, "再監視開始"))
        .At(60 * kMinute,
            [] {
                EXPECT_FALSE(Form1->Timer1->Enabled());
                EXPECT_EQ(visibleWindowCount, 1);
            })
        .At(kClick, PressButton1)
        .Expect(kClick, WindowHides())
        .At(kClick,
            [] {
                EXPECT_EQ(visibleWindowCount, 0);
                EXPECT_EQ(Text("Form1", "Label1"), "パウザロ");
                EXPECT_EQ(MonitorMode, ManualWait);
            })
        .Expect(kClick + 60 * kMinute, BreakWindowShows(2, "再監視開始"))
        .Verify();
}

// Automatic mode with the default delays: breaks 65 minutes apart without any click.
TEST_F(BreakCycleTest, AutomaticModeHidesAfterTheRecheckDelay) {
    StartWith(3600000, 300000, 1);
    Timeline timeline;
    for (int n = 1; n <= 4; ++n) {
        const std::int64_t shows = 60 * kMinute + (n - 1) * 65 * kMinute;
        timeline.Expect(shows, BreakWindowShows(n, "ボタンでも再開始")).Expect(shows + 5 * kMinute, WindowHides());
    }
    timeline
        .At(60 * kMinute,
            [] {
                EXPECT_EQ(MonitorMode, Recheck);
                EXPECT_EQ(Form1->Timer1->Interval(), 300000u);
            })
        .At(65 * kMinute,
            [] {
                EXPECT_EQ(visibleWindowCount, 1) << "the recheck's hide is not tracked";
                EXPECT_EQ(Text("Form1", "Button1"), "最小化");
                EXPECT_EQ(Text("Form1", "Label1"), "休憩時間") << "kept while hidden";
                EXPECT_EQ(MonitorMode, AutoWait);
            })
        .Verify();
    EXPECT_EQ(visibleWindowCount, 4);
}

// A settings file may hold any byte for the mode: every one but 0 is automatic mode, as the
// break interval dialog shows it.
TEST_F(BreakCycleTest, AnyModeByteButZeroIsAutomatic) {
    StartWith(10 * kMinute, kMinute, 2);
    Timeline()
        .Expect(10 * kMinute, BreakWindowShows(1, "ボタンでも再開始"))
        .Expect(11 * kMinute, WindowHides())
        .Expect(21 * kMinute, BreakWindowShows(2, "ボタンでも再開始"))
        .Verify();
}

// The button in each state: it always hides the window (tracked); it re-arms a full
// break interval only while counting down or waiting.
struct Button1Case {
    const char* name;
    std::uint8_t autoRecheck;
    std::int64_t advanceAfterStart;  // from the first tick
    bool openFirst;
    std::int32_t modeAfter;
    bool rearms;
};
void PrintTo(const Button1Case& c, std::ostream* out) {
    *out << c.name << ": autoRecheck " << int{c.autoRecheck} << ", after " << c.advanceAfterStart << " ms"
         << (c.openFirst ? ", opened first" : "") << ", mode after " << c.modeAfter << (c.rearms ? ", re-arms" : ", no re-arm");
}
const Button1Case kButton1Cases[] = {
    {"ManualWait counting", 0, 10 * kMinute, true, ManualWait, true},
    {"ManualWait after a break", 0, 60 * kMinute, false, ManualWait, true},
    {"AutoWait counting", 1, 10 * kMinute, true, AutoWait, true},
    {"Recheck", 1, 62 * kMinute, false, Recheck, false},
};
class BreakCycleButton1Test : public BreakCycleTest, public ::testing::WithParamInterface<Button1Case> {};

TEST_P(BreakCycleButton1Test, Button1InEachState) {
    const Button1Case& c = GetParam();
    StartWith(60 * kMinute, 5 * kMinute, c.autoRecheck);
    sim::Advance(c.advanceAfterStart);
    if (c.openFirst) Open();
    ASSERT_TRUE(Form("Form1").visible);
    const unsigned intervalBefore = Form1->Timer1->Interval();
    const bool enabledBefore = Form1->Timer1->Enabled();
    const auto startsBefore = sim::LogLines("StartTimer").size();
    PressButton1();
    EXPECT_FALSE(Form("Form1").visible);
    EXPECT_EQ(MonitorMode, c.modeAfter);
    if (c.rearms) {
        EXPECT_EQ(Form1->Timer1->Interval(), 3600000u);
        EXPECT_TRUE(Form1->Timer1->Enabled());
        EXPECT_EQ(sim::LogLines("StartTimer").size(), startsBefore + 1) << "a fresh full interval";
        EXPECT_EQ(Text("Form1", "Label1"), "パウザロ");
    } else {
        EXPECT_EQ(Form1->Timer1->Interval(), intervalBefore);
        EXPECT_EQ(Form1->Timer1->Enabled(), enabledBefore);
        EXPECT_EQ(sim::LogLines("StartTimer").size(), startsBefore);
        EXPECT_EQ(Text("Form1", "Label1"), "休憩時間");
    }
}
INSTANTIATE_TEST_SUITE_P(States, BreakCycleButton1Test, ::testing::ValuesIn(kButton1Cases), NameOfCase());

// Pressing the button while the recheck delay runs only hides the window: the next
// countdown starts when the delay ends, not at the click.
TEST_F(BreakCycleTest, ButtonDuringRecheckDoesNotMoveTheNextBreak) {
    StartWith(60 * kMinute, 5 * kMinute, 1);
    Timeline()
        .Expect(60 * kMinute, BreakWindowShows(1, "ボタンでも再開始"))
        .At(62 * kMinute, PressButton1)
        .Expect(62 * kMinute, WindowHides())
        .At(62 * kMinute, [] { EXPECT_EQ(visibleWindowCount, 0); })
        .Expect(65 * kMinute + 60 * kMinute, BreakWindowShows(2, "ボタンでも再開始"))
        .Verify();
}

TEST_F(BreakCycleTest, OpenWindowShowsTheNameAndTheCountOrTheVersion) {
    StartWith(10 * kMinute, 1 * kMinute, 1);
    const auto startsBefore = sim::LogLines("StartTimer").size();
    Open();
    EXPECT_EQ(Text("Form1", "Label1"), "パウザロ");
    EXPECT_EQ(Text("Form1", "Label2"), "Quellmark 2.0.0");
    EXPECT_TRUE(sim::TaskbarEntryShown());
    EXPECT_EQ(MonitorMode, AutoWait);
    EXPECT_EQ(sim::LogLines("StartTimer").size(), startsBefore) << "the timer is left alone";
    PressButton1();
    sim::Advance(3 * 11 * kMinute);
    ASSERT_EQ(totalCount, 3);
    Open();
    EXPECT_EQ(Text("Form1", "Label1"), "パウザロ");
    EXPECT_EQ(Text("Form1", "Label2"), "Total count : 3");
}

// Opening the window during a countdown and pressing the button restarts the countdown
// from the full interval, in both modes.
class BreakCycleModeTest : public BreakCycleTest, public ::testing::WithParamInterface<std::uint8_t> {};

TEST_P(BreakCycleModeTest, OpenThenButtonRestartsTheCountdown) {
    const std::uint8_t autoRecheck = GetParam();
    StartWith(10 * kMinute, kMinute, autoRecheck);
    sim::Advance(7 * kMinute);
    Open();
    PressButton1();
    sim::Advance(10 * kMinute - 1);
    EXPECT_EQ(totalCount, 0);
    sim::Advance(1);
    EXPECT_EQ(totalCount, 1);
}
INSTANTIATE_TEST_SUITE_P(Modes, BreakCycleModeTest, ::testing::Values(std::uint8_t{0}, std::uint8_t{1}),
                         [](const ::testing::TestParamInfo<std::uint8_t>& test) {
                             return std::string(test.param ? "AutoRecheck" : "Manual");
                         });

// A break while the window is already open turns it into the break window and counts
// the tracked show again.
TEST_F(BreakCycleTest, BreakWhileTheWindowIsOpen) {
    StartWith(10 * kMinute, kMinute, 0);
    Open();
    EXPECT_EQ(visibleWindowCount, 1);
    sim::Advance(10 * kMinute);
    EXPECT_TRUE(BreakWindowShown());
    EXPECT_EQ(visibleWindowCount, 2);
    PressButton1();
    EXPECT_FALSE(Form("Form1").visible);
    EXPECT_FALSE(sim::TaskbarEntryShown()) << "the class library hides the entry";
    EXPECT_EQ(visibleWindowCount, 1);
}

// Manual mode chosen while the recheck delay runs: the end of the delay is handled as
// a manual-mode break.
TEST_F(BreakCycleTest, ManualModeChosenDuringRecheck) {
    StartWith(10 * kMinute, kMinute, 1);
    sim::Advance(10 * kMinute);
    ASSERT_EQ(MonitorMode, Recheck);
    MonitorMode = ManualWait;
    BreakSettings.autoRecheck = 0;
    sim::Advance(kMinute);
    EXPECT_EQ(totalCount, 2);
    EXPECT_EQ(Text("Form1", "Button1"), "再監視開始");
    EXPECT_FALSE(Form1->Timer1->Enabled());
}

TEST_F(BreakCycleTest, ZeroBreakIntervalNeverTicksAgain) {
    StartWith(0, kMinute, 0);
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_EQ(sim::RunningTimerCount(), 0);
    sim::Advance(48 * 60 * kMinute);
    EXPECT_EQ(totalCount, 0);
}

// A break falls due while a modal box is up: the box's own loop handles the tick, and
// the break window shows behind the box.
TEST_F(BreakCycleTest, TickWhileAModalBoxIsUp) {
    StartWith(10 * kMinute, kMinute, 0);
    sim::Advance(9 * kMinute);
    int countInBox = -1;
    sim::OnModalBox([&](const sim::ModalBox&) {
        sim::Advance(2 * kMinute);
        countInBox = totalCount;
        return cl::winapi::IDOK;
    });
    sim::FailFileStep(sim::FileStep::Create);
    cl::Application->Dispatch([] { Form1->SaveSettings(); });
    EXPECT_EQ(countInBox, 1);
    EXPECT_TRUE(BreakWindowShown());
    EXPECT_TRUE(cl::backend::IsWindowEnabled(Form("Form1").handle)) << "enabled again once the box is gone";
}

// No system timer when the button re-arms: the box, and a later press tries again.
TEST_F(BreakCycleTest, NoTimerWhenTheButtonRearms) {
    StartWith(10 * kMinute, kMinute, 0);
    sim::Advance(10 * kMinute);
    sim::RefuseTimers(true);
    PressButton1();
    ASSERT_EQ(sim::Boxes().size(), 1u);
    EXPECT_EQ(sim::Boxes()[0].text, "タイマーを取得できません.");
    EXPECT_EQ(Form1->Timer1->Interval(), 600000u);
    sim::Advance(60 * kMinute);
    EXPECT_EQ(totalCount, 1) << "no tick to come";
    sim::RefuseTimers(false);
    Open();
    PressButton1();
    sim::Advance(10 * kMinute);
    EXPECT_EQ(totalCount, 2);
}

}  // namespace
