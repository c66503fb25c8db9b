// Start-up and shutdown of the whole program.
#include <classlib/WinApi.h>

#include <optional>

#include "CaseName.h"
#include "ProgramFixture.h"
#include "Tracking.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

namespace {

class StartupTest : public ProgramTest {};

// The dialogs are painted in the system's button-face colour and every text in its
// window-text colour, looked up again when the user changes them (a high-contrast
// scheme, say); Form1 stays yellow.
TEST_F(StartupTest, WindowsFollowTheSystemColoursButForm1StaysYellow) {
    StartAndPassStartup();
    cl::Application->Dispatch([] { Form1->Property1Click(nullptr); });
    cl::Application->Dispatch([] { Form1->N1Click(nullptr); });
    struct Scheme {
        const char* name;
        std::uint32_t buttonFace, windowText;
    };
    const Scheme schemes[] = {{"standard", 0x00F0F0F0, 0x00000000}, {"high contrast", 0x00000000, 0x00FFFFFF}};
    for (const Scheme& scheme : schemes) {
        SCOPED_TRACE(scheme.name);
        sim::SetSystemColor(15, scheme.buttonFace);
        sim::SetSystemColor(8, scheme.windowText);
        sim::SendSystemColorsChanged();
        EXPECT_EQ(Form("Form1").paintedColor, 0x0000FFFFu);
        EXPECT_EQ(Form("Form2").paintedColor, scheme.buttonFace);
        EXPECT_EQ(Form("Form3").paintedColor, scheme.buttonFace);
        for (const auto& [form, control] : {std::pair{"Form1", "Label1"}, {"Form2", "Label2"}, {"Form2", "CheckBox2"},
                                            {"Form3", "Label1"}, {"Form3", "CheckBox1"}}) {
            SCOPED_TRACE(std::string(form) + "." + control);
            EXPECT_EQ(sim::ControlNamed(form, control).paintedTextColor, scheme.windowText);
        }
    }
}

// Form1 centres on the desktop that spans every screen, the dialogs on the primary screen
// as a whole, taskbar included; the default is one 1024x768 screen.
struct ScreensCase {
    const char* name;
    std::optional<sim::Rect> desktop;
    cl::backend::Point form1;
};
void PrintTo(const ScreensCase& c, std::ostream* out) {
    *out << c.name << ": Form1 at " << c.form1.x << "," << c.form1.y;
}
const sim::Rect kSecondScreenOnTheLeft{-1280, -200, 2304, 1024};
const ScreensCase kScreensCases[] = {
    {"one screen", std::nullopt, {332, 320}},
    {"two screens", kSecondScreenOnTheLeft, {-1280 + (2304 - 360) / 2, -200 + (1024 - 128) / 2}},
};
class StartupScreensTest : public StartupTest, public ::testing::WithParamInterface<ScreensCase> {};

TEST_P(StartupScreensTest, WindowsCentreOnTheDesktopAndTheDialogsOnThePrimaryScreen) {
    const ScreensCase& c = GetParam();
    if (c.desktop) sim::SetScreens(sim::kDesktop, *c.desktop);
    StartAndPassStartup();
    const sim::Rect form1 = Form("Form1").bounds;
    EXPECT_EQ(form1.left, c.form1.x);
    EXPECT_EQ(form1.top, c.form1.y);
    cl::Application->Dispatch([] { Form1->Property1Click(nullptr); });
    cl::Application->Dispatch([] { Form1->N1Click(nullptr); });
    for (const char* dialog : {"Form2", "Form3"}) {
        SCOPED_TRACE(dialog);
        const sim::Rect bounds = Form(dialog).bounds;
        ASSERT_TRUE(Form(dialog).visible);
        EXPECT_EQ(bounds.left, (1024 - bounds.width) / 2);
        EXPECT_EQ(bounds.top, (768 - bounds.height) / 2);
    }
}
INSTANTIATE_TEST_SUITE_P(Screens, StartupScreensTest, ::testing::ValuesIn(kScreensCases), NameOfCase());

TEST_F(StartupTest, ShowsTheStartupWindowCentredWithoutATaskbarEntry) {
    EXPECT_EQ(Start(), 0);
    const sim::Window& form1 = Form("Form1");
    EXPECT_TRUE(form1.visible);
    EXPECT_EQ(form1.bounds, (sim::Rect{332, 320, 360, 128}));
    EXPECT_EQ(form1.text, "パウザロ 2.0.0");
    EXPECT_EQ(form1.color, 0x0000FFFFu);
    EXPECT_EQ(form1.border, cl::backend::BorderStyle::Dialog);
    EXPECT_FALSE(form1.systemMenu) << "no close box";
    EXPECT_EQ(Text("Form1", "Label1"), "パウザロ");
    EXPECT_EQ(Text("Form1", "Label2"), "Quellmark 2.0.0");
    EXPECT_EQ(Text("Form1", "Button1"), "最小化");
    EXPECT_EQ(sim::ControlNamed("Form1", "Label1").font.name, "ＭＳ Ｐ明朝");
    EXPECT_EQ(sim::ControlNamed("Form1", "Label2").font.name, "Times New Roman");
    EXPECT_EQ(cl::Application->Title(), "パウザロ 2.0.0");
    EXPECT_EQ(sim::ApplicationWindow().text, "パウザロ 2.0.0");
    EXPECT_FALSE(sim::TaskbarEntryShown());
    EXPECT_FALSE(cl::Application->ShowMainForm());
    EXPECT_TRUE(sim::LoopRunning());

    EXPECT_FALSE(Form("Form2").visible);
    EXPECT_FALSE(Form("Form3").visible);
    EXPECT_EQ(Form("Form2").text, "パウザロプロパティ");
    EXPECT_EQ(Form("Form3").text, "マルチメディア再生ファイルの指定");
    EXPECT_EQ(MonitorMode, Starting);
    EXPECT_EQ(totalCount, 0);
    EXPECT_EQ(cl::Application->MainForm(), Form1);
}

// Checks the order: the timer starts as its handler is bound and is switched off at
// once; the settings are read before it is armed for the first tick; the window shows
// only after the constructor, and the entry goes before the loop runs.
TEST_F(StartupTest, StepsRunInOrder) {
    Start();
    std::vector<std::string> steps;
    for (const std::string& line : sim::Log()) {
        std::string word = line.substr(0, line.find(' '));
        if (word == "StartTimer") steps.push_back(word + " " + line.substr(line.rfind(' ') + 1));
        else if (word == "StopTimer" || line == "RunMessageLoop") steps.push_back(word);
        else if (word == "OpenFile" || word == "ShowWindow") steps.push_back(line.substr(0, line.find(' ', 11)));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"StartTimer 1000", "StopTimer", "OpenFile read", "StartTimer 2000",
                                               "ShowWindow Form1", "ShowWindow Application", "ShowWindow Application",
                                               "RunMessageLoop"}));
    EXPECT_EQ(sim::LogLines("ShowWindow Application"),
              (std::vector<std::string>{"ShowWindow Application ShowNoActivate", "ShowWindow Application Hide"}));
}

// Checks just before and exactly at the first tick.
TEST_F(StartupTest, FirstTickHidesTheWindowAfterTwoSeconds) {
    Start();
    sim::Advance(1999);
    EXPECT_TRUE(Form("Form1").visible);
    EXPECT_EQ(MonitorMode, Starting);
    sim::Advance(1);
    EXPECT_FALSE(Form("Form1").visible);
    EXPECT_EQ(Form("Form1").bounds.height, 164);
    EXPECT_EQ(MonitorMode, ManualWait);
    EXPECT_EQ(Form1->Timer1->Interval(), 3600000u);
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_FALSE(sim::TaskbarEntryShown());
    EXPECT_EQ(visibleWindowCount, 0);
}

// Button1 lies below the start-up window's client area: a click cannot reach it, a key
// can. It hides the window untracked-shown, the count goes below zero, and the first
// tick comes as usual.
TEST_F(StartupTest, Button1DuringTheStartupDisplay) {
    Start();
    EXPECT_FALSE(sim::Click("Form1", "Button1"));
    sim::Advance(500);
    EXPECT_TRUE(sim::PressKey("Form1", ' '));
    EXPECT_FALSE(Form("Form1").visible);
    EXPECT_EQ(visibleWindowCount, -1);
    EXPECT_FALSE(sim::TaskbarEntryShown());
    EXPECT_EQ(MonitorMode, Starting);
    sim::Advance(1500);
    EXPECT_EQ(MonitorMode, ManualWait);
    EXPECT_EQ(Form1->Timer1->Interval(), 3600000u);
}

// No timer to be had at start: the box, no window shown, nothing else created. The
// box's caption is the title as far as the constructor got: the executable's name
// before the title is set.
class StartupTimerRefusedTest : public StartupTest, public ::testing::WithParamInterface<int> {};

TEST_P(StartupTimerRefusedTest, FailureWhileBuildingTheMainWindowEndsTheProgram) {
    const int allowedStarts = GetParam();
    sim::RefuseTimers(true, allowedStarts);
    EXPECT_EQ(Start(), 0);
    ASSERT_EQ(sim::Boxes().size(), 1u);
    EXPECT_EQ(sim::Boxes()[0].text, "タイマーを取得できません.");
    EXPECT_EQ(sim::Boxes()[0].caption, allowedStarts == 0 ? "pauzaro" : "パウザロ 2.0.0");
    EXPECT_EQ(sim::Boxes()[0].flags, cl::winapi::MB_OK | cl::winapi::MB_ICONSTOP);
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(Form2, nullptr);
    EXPECT_EQ(Form3, nullptr);
    EXPECT_TRUE(sim::LogLines("RunMessageLoop").empty());
    EXPECT_TRUE(sim::LogLines("ShowWindow Form1").empty()) << "the start-up window never showed";
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}
INSTANTIATE_TEST_SUITE_P(TimersAllowed, StartupTimerRefusedTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& test) {
                             return "After" + std::to_string(test.param);
                         });

TEST_F(StartupTest, ExitEndsTheLoopAndNothingMoreHappens) {
    WriteBytes(SettingsFile(), SettingsBytes().Break(60000, 30000, 0).bytes());
    StartAndPassStartup();
    sim::Advance(60000);
    ASSERT_TRUE(Form("Form1").visible);
    cl::Application->Dispatch([] { Form1->Exit1Click(nullptr); });
    EXPECT_TRUE(cl::Application->Terminated());
    EXPECT_TRUE(sim::QuitPosted());
    sim::Advance(10 * 60000);
    EXPECT_EQ(totalCount, 1) << "no tick after the loop ended";
    EXPECT_TRUE(SameSettings(ReadBytes(SettingsFile()), SettingsBytes().Break(60000, 30000, 0).bytes()));
    EXPECT_FALSE(std::filesystem::exists(SettingsFile().string() + ".new"));
}

// A close from the taskbar entry's menu closes the main window the same way.
TEST_F(StartupTest, CloseFromTheTaskbarEntryEndsTheProgram) {
    StartAndPassStartup();
    cl::Application->Dispatch([] { Form1->Open1Click(nullptr); });
    ASSERT_TRUE(sim::TaskbarEntryShown());
    EXPECT_TRUE(sim::RequestClose(sim::ApplicationWindow().handle));
    EXPECT_TRUE(cl::Application->Terminated());
}

}  // namespace
