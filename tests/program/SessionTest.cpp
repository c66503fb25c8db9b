// The program among the user's others: it ends with the session as its own exit ends it.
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
        SettingsBytes().Break(kMinute, kMinute, 0).Entry(9, 0, 0, Wave("break.wav", 10000), 1).bytes();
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
    EXPECT_EQ(ReadBytes(SettingsFile()), settings);
}
INSTANTIATE_TEST_SUITE_P(During, SessionEndTest, ::testing::ValuesIn(kEndCases), NameOfCase());

// The end comes while the start-up sound's error box is up, before the main window
// exists: the program ends once the box has gone, with no icon ever added.
TEST_F(SessionTest, EndBeforeTheMainWindowExistsEndsTheProgram) {
    WriteBytes(SettingsFile(), SettingsBytes().Entry(0, 0, 0, (Dir() / "missing.wav").string(), 1).bytes());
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

}  // namespace
