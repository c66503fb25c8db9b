// The program among the user's others: it ends with the session as its own exit ends it,
// and one copy runs per settings file.
#include <classlib/WinApi.h>

#include <algorithm>
#include <functional>

#include "CaseName.h"
#include "ProgramFixture.h"
#include "Tracking.h"
#include "Unit1.h"

namespace {

constexpr std::int32_t kMinute = 60000;

class SessionTest : public ProgramTest {
  protected:
    std::string Wave(const std::string& name, int ms) {
        MakeWave(Dir() / name, ms);
        return (Dir() / name).string();
    }
    static bool SoundPlaying() {
        const auto devices = sim::OpenDevices();
        return std::any_of(devices.begin(), devices.end(), [](std::uint32_t id) { return sim::DevicePlaying(id); });
    }
};

// --- The end of the session ------------------------------------------------------------

struct EndCase {
    const char* name;
    // Brings the program where the session ends, from a settings file with a 10-second
    // fallback sound, a break every minute in manual mode; ends the session itself when
    // it must do so from inside a box.
    std::function<void()> reach;
};

void PassStartup() { sim::Advance(2000); }
void ReachABreak() {
    PassStartup();
    sim::Advance(kMinute);
}

const EndCase kEndCases[] = {
    {"the start-up display", [] {}},
    {"waiting for a break", PassStartup},
    {"a break with its sound playing", ReachABreak},
    {"the break interval dialog open", [] {
         PassStartup();
         cl::Application->Dispatch([] { Form1->Property1Click(nullptr); });
     }},
    {"the settings file's error box up", [] {
         PassStartup();
         cl::Application->Dispatch([] { Form1->Property1Click(nullptr); });
         sim::FailFileStep(sim::FileStep::Create);
         sim::OnModalBox([](const sim::ModalBox&) {
             sim::EndSession();
             return cl::winapi::IDOK;
         });
         sim::Click("Form2", "Button1");
     }},
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class SessionEndTest : public SessionTest, public ::testing::WithParamInterface<EndCase> {};

// Log-out or a termination signal: the icon goes, then the sound stops, and the program
// ends; nothing is saved, and no break comes after.
TEST_P(SessionEndTest, EndsAsTheExitInTheTrayMenuDoes) {
    const auto settings =
        SettingsBytes().Break(kMinute, kMinute, 0).Entry(kFallbackEntry, 0, 0, Wave("break.wav", 10000), 1).bytes();
    WriteBytes(SettingsFile(), settings);
    ASSERT_EQ(Start(), 0);
    sim::ClearLog();
    GetParam().reach();
    const bool iconWasUp = !sim::TrayIcons().empty();
    const bool soundWasPlaying = SoundPlaying();
    const std::int32_t breaks = totalCount;

    if (!cl::Application->Terminated()) sim::EndSession();

    EXPECT_TRUE(cl::Application->Terminated());
    EXPECT_TRUE(sim::QuitPosted());
    EXPECT_TRUE(sim::TrayIcons().empty());
    EXPECT_FALSE(SoundPlaying());
    const auto log = sim::Log();
    const auto removed = std::find_if(log.begin(), log.end(), [](const std::string& line) {
        return line.rfind("Shell_NotifyIcon Delete", 0) == 0;
    });
    const auto stopped = std::find(log.begin(), log.end(), "mci MCI_STOP device=1 flags=0x2");
    const auto quit = std::find(log.begin(), log.end(), "Quit");
    EXPECT_NE(removed, log.end()) << "the icon is removed, as at the exit, even one never added";
    EXPECT_LT(removed, quit);
    if (soundWasPlaying) {
        EXPECT_LT(removed, stopped);
        EXPECT_LT(stopped, quit);
    }
    EXPECT_TRUE(sim::Boxes().size() <= 1u) << "no box of its own at the end";
    sim::Advance(10 * kMinute);
    EXPECT_EQ(totalCount, breaks) << "no break after the end";
    EXPECT_TRUE(sim::TrayIcons().empty()) << (iconWasUp ? "the icon stays removed" : "no icon is added after the end");
    EXPECT_TRUE(SameSettings(ReadBytes(SettingsFile()), settings));
}
INSTANTIATE_TEST_SUITE_P(During, SessionEndTest, ::testing::ValuesIn(kEndCases), NameOfCase());

// The end comes while the start-up sound's error box is up, before the main window
// exists: the program ends once the box has gone, with no icon ever added.
TEST_F(SessionTest, EndBeforeTheMainWindowExistsEndsTheProgram) {
    WriteBytes(SettingsFile(), SettingsBytes().Entry(kStartupEntry, 0, 0, (Dir() / "missing.wav").string(), 1).bytes());
    sim::OnModalBox([](const sim::ModalBox&) {
        sim::EndSession();
        return cl::winapi::IDOK;
    });
    EXPECT_EQ(Start(), 0);
    EXPECT_TRUE(cl::Application->Terminated());
    EXPECT_TRUE(sim::QuitPosted());
    sim::Advance(kMinute);
    EXPECT_TRUE(sim::TrayIcons().empty());
    EXPECT_EQ(MonitorMode, Starting);
}

// --- One copy per settings file ----------------------------------------------------------

// A second start while a copy runs with the same settings file asks that copy to come
// forward and ends at once: no window, no icon, no sound, the settings file not touched.
TEST_F(SessionTest, ASecondStartHandsOverToTheRunningCopyAndEnds) {
    WriteBytes(SettingsFile(), SettingsBytes().Entry(kStartupEntry, 0, 0, Wave("start.wav", 1000), 1).bytes());
    const auto settings = ReadBytes(SettingsFile());
    sim::SetOtherCopy(SettingsFile().string(), sim::OtherCopy::Answers);
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(sim::LogLines("CallRunningCopy"), (std::vector<std::string>{"CallRunningCopy " + SettingsFile().string()}));
    EXPECT_EQ(Form1, nullptr);
    EXPECT_TRUE(sim::LogLines("ShowWindow").empty());
    EXPECT_TRUE(sim::LogLines("RunMessageLoop").empty());
    EXPECT_TRUE(sim::OpenDevices().empty());
    EXPECT_TRUE(sim::Boxes().empty());
    EXPECT_TRUE(sim::ClaimedCopies().empty());
    sim::Advance(kMinute);
    EXPECT_TRUE(sim::TrayIcons().empty());
    EXPECT_TRUE(SameSettings(ReadBytes(SettingsFile()), settings));
}

// Copies with settings files of their own (two unpacked folders) run side by side, each
// the running copy for its own file.
TEST_F(SessionTest, ACopyWithAnotherSettingsFileRunsBesideIt) {
    sim::SetOtherCopy((Dir() / "other" / "pauzaro.cnf").string(), sim::OtherCopy::Answers);
    StartAndPassStartup();
    EXPECT_EQ(sim::ClaimedCopies(), std::vector<std::string>{SettingsFile().string()});
    EXPECT_TRUE(sim::LogLines("CallRunningCopy").empty());
    EXPECT_EQ(sim::TrayIcons().size(), 1u);
}

// A copy that holds the settings file but answers no call (hung, or another user's
// process) does not keep the program from starting.
TEST_F(SessionTest, ACopyThatAnswersNoCallBlocksNoStart) {
    sim::SetOtherCopy(SettingsFile().string(), sim::OtherCopy::Silent);
    StartAndPassStartup();
    EXPECT_EQ(sim::TrayIcons().size(), 1u);
    EXPECT_EQ(sim::LogLines("ClaimRunningCopy").size(), 2u) << "the claim is tried again after the unanswered call";
}

struct AgainCase {
    const char* name;
    std::function<void()> reach;  // from a break every minute, in the mode the case names
    std::uint8_t autoRecheck;
};

const AgainCase kAgainCases[] = {
    {"waiting in manual mode", PassStartup, 0},
    {"waiting in automatic mode", PassStartup, 1},
    {"a manual break on show", ReachABreak, 0},
    {"an automatic break on show", ReachABreak, 1},
    {"the break interval dialog open", [] {
         PassStartup();
         cl::Application->Dispatch([] { Form1->Property1Click(nullptr); });
     }, 0},
};

void PrintTo(const AgainCase& c, std::ostream* out) { *out << c.name; }

class StartAgainTest : public SessionTest, public ::testing::WithParamInterface<AgainCase> {};

// The running copy, started again, takes the foreground and shows its window as
// "ウィンドウを開く" does: the product name over the count, with the taskbar entry, the
// countdown and the mode left as they are.
TEST_P(StartAgainTest, TheRunningCopyShowsItsWindowAsOpenDoes) {
    WriteBytes(SettingsFile(), SettingsBytes().Break(kMinute, kMinute, GetParam().autoRecheck).bytes());
    StartAndPassStartup();
    GetParam().reach();
    const std::int32_t mode = MonitorMode, shows = visibleWindowCount;
    const bool timerOn = Form1->Timer1->Enabled();
    const bool dialogShown = Form("Form2").visible;

    sim::ClearLog();
    ASSERT_TRUE(sim::StartAgain(SettingsFile().string()));

    const auto log = sim::Log();
    const auto foreground = std::find(log.begin(), log.end(), "SetForegroundWindow Form1");
    EXPECT_NE(foreground, log.end()) << "the program takes the foreground, as before its tray menu";
    EXPECT_LT(foreground, std::find_if(log.begin(), log.end(), [](const std::string& line) {
                  return line.rfind("ShowWindow Form1", 0) == 0 || line.rfind("BringToFront Form1", 0) == 0;
              }));
    EXPECT_TRUE(Form("Form1").visible);
    EXPECT_EQ(Text("Form1", "Label1"), "パウザロ");
    EXPECT_EQ(Text("Form1", "Label2"), totalCount ? "Total count : " + std::to_string(totalCount) : "Quellmark 2.0.0");
    EXPECT_TRUE(sim::TaskbarEntryShown());
    EXPECT_EQ(visibleWindowCount, shows + 1);
    EXPECT_EQ(MonitorMode, mode);
    EXPECT_EQ(Form1->Timer1->Enabled(), timerOn);
    EXPECT_EQ(Form("Form2").visible, dialogShown);
}
INSTANTIATE_TEST_SUITE_P(While, StartAgainTest, ::testing::ValuesIn(kAgainCases), NameOfCase());

// The key is the settings file, wherever the platform keeps it.
TEST_F(SessionTest, TheRunningCopyHoldsItsSettingsFile) {
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(sim::ClaimedCopies(), std::vector<std::string>{settingsPath});
    EXPECT_FALSE(sim::StartAgain((Dir() / "other.cnf").string()));
}

}  // namespace
