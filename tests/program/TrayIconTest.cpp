// The notification-area icon and its menu.
#include <classlib/WinApi.h>

#include "CaseName.h"
#include "ProgramFixture.h"
#include "Tracking.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <algorithm>

namespace {

using namespace cl::winapi;

const std::vector<std::string> kMenu = {"ウィンドウを開く", "プロパティ", "サウンド設定", "終了"};

class TrayIconTest : public ProgramTest {
  protected:
    static void MouseOnIcon(unsigned mouseMessage) {
        sim::SendMessage(Form("Form1").handle, kTrayCallbackMessage, kTrayIconId, mouseMessage);
    }
    static void Choose(const std::string& caption) {
        MouseOnIcon(WM_RBUTTONDOWN);
        auto menu = sim::OpenMenu();
        auto item = std::find(menu.begin(), menu.end(), caption);
        ASSERT_NE(item, menu.end()) << caption;
        ASSERT_TRUE(sim::ChooseMenuItem(static_cast<int>(item - menu.begin())));
    }
};

TEST_F(TrayIconTest, TheFirstTickAddsTheIconWithItsFields) {
    Start();
    sim::Advance(1999);
    EXPECT_TRUE(sim::TrayIcons().empty()) << "no icon during the start-up display";
    sim::Advance(1);
    auto icons = sim::TrayIcons();
    ASSERT_EQ(icons.size(), 1u);
    const cl::winapi::NOTIFYICONDATAA& icon = icons[0];
    EXPECT_EQ(icon.cbSize, sizeof(void*) == 4 ? 488u : 504u);
    EXPECT_EQ(icon.hWnd, Form("Form1").handle);
    EXPECT_EQ(icon.uID, 100u);
    EXPECT_EQ(icon.uFlags, 7u);
    EXPECT_EQ(icon.uCallbackMessage, 1025u);
    EXPECT_EQ(icon.hIcon, cl::Application->Icon());
    // "パウザロ 2.0.0" in Shift-JIS: 14 bytes and the terminator.
    EXPECT_EQ(std::string(icon.szTip), "\x83\x70\x83\x45\x83\x55\x83\x8D 2.0.0");
    EXPECT_EQ(std::string(icon.szTip).size(), 14u);
    // The icon goes up before the window is hidden.
    auto log = sim::Log();
    auto add = std::find_if(log.begin(), log.end(), [](auto& l) { return l.rfind("Shell_NotifyIcon Add", 0) == 0; });
    auto hide = std::find(log.begin(), log.end(), "ShowWindow Form1 Hide");
    EXPECT_LT(add, hide);
}

// The menu with its four items belongs to the main window as soon as the window is built,
// long before the icon: a desktop may ask the icon for its menu before any click.
TEST_F(TrayIconTest, TheMenuExistsForTheMainWindowBeforeTheIcon) {
    Start();
    EXPECT_TRUE(sim::TrayIcons().empty());
    EXPECT_EQ(sim::MenusOf(Form("Form1").handle), (std::vector<std::vector<std::string>>{kMenu}));
    EXPECT_TRUE(sim::OpenMenu().empty());
}

// Only a press of the right button opens the menu, at the cursor, with the main
// window brought to the foreground first.
TEST_F(TrayIconTest, OnlyTheRightButtonPressOpensTheMenu) {
    StartAndPassStartup();
    sim::SetCursorPos(1013, 757);
    for (unsigned message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONUP, WM_RBUTTONDBLCLK,
                             WM_MOUSEMOVE}) {
        MouseOnIcon(message);
        EXPECT_TRUE(sim::OpenMenu().empty()) << message;
    }
    EXPECT_TRUE(sim::LogLines("GetCursorPos").empty());
    sim::ClearLog();
    MouseOnIcon(WM_RBUTTONDOWN);
    EXPECT_EQ(sim::OpenMenu(), kMenu);
    EXPECT_EQ(sim::OpenMenuPosition().x, 1013);
    EXPECT_EQ(sim::OpenMenuPosition().y, 757);
    EXPECT_EQ(sim::Log(), (std::vector<std::string>{"GetCursorPos", "SetForegroundWindow Form1",
                                                     "TrackPopupMenu Form1 1013,757"}));
}

TEST_F(TrayIconTest, MenuItemsOpenTheirWindows) {
    StartAndPassStartup();
    Choose("ウィンドウを開く");
    EXPECT_TRUE(Form("Form1").visible);
    EXPECT_EQ(Text("Form1", "Label2"), "Quellmark 2.0.0");
    Choose("プロパティ");
    EXPECT_TRUE(Form("Form2").visible);
    Choose("サウンド設定");
    EXPECT_TRUE(Form("Form3").visible);
    EXPECT_EQ(visibleWindowCount, 3);
    EXPECT_TRUE(sim::TaskbarEntryShown());
}

// Exit: the icon goes first, then the program ends; nothing is saved.
TEST_F(TrayIconTest, ExitRemovesTheIconAndEndsTheProgram) {
    StartAndPassStartup();
    Choose("プロパティ");
    sim::ClearLog();
    Choose("終了");
    EXPECT_TRUE(sim::TrayIcons().empty());
    auto removals = sim::LogLines("Shell_NotifyIcon Delete");
    ASSERT_EQ(removals.size(), 1u);
    EXPECT_EQ(removals[0].substr(0, removals[0].find(" tip=")),
              "Shell_NotifyIcon Delete cbSize=" + std::to_string(NOTIFYICONDATAA_V2_SIZE) +
                  " hWnd=Form1 uID=100 uFlags=0 uCallbackMessage=0 hIcon=0");
    auto log = sim::Log();
    auto removed = std::find(log.begin(), log.end(), removals[0]);
    EXPECT_LT(removed, std::find(log.begin(), log.end(), "Quit"));
    EXPECT_TRUE(cl::Application->Terminated());
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

// A restarted shell gets the icon back, with the same fields; not before the first
// tick added it, and not after the exit removed it.
TEST_F(TrayIconTest, TheIconComesBackWhenTheTaskbarIsCreatedAgain) {
    Start();
    sim::RecreateTaskbar();
    EXPECT_TRUE(sim::TrayIcons().empty());
    sim::Advance(2000);
    const auto added = sim::LogLines("Shell_NotifyIcon Add");
    sim::RecreateTaskbar();
    ASSERT_EQ(sim::TrayIcons().size(), 1u);
    EXPECT_EQ(sim::LogLines("Shell_NotifyIcon Add"), (std::vector<std::string>{added[0], added[0]}));
    Choose("終了");
    sim::RecreateTaskbar();
    EXPECT_TRUE(sim::TrayIcons().empty());
}

// How the taskbar entry and the count go through the sequences that push them apart.
class TrackingTest : public TrayIconTest {};

TEST_F(TrackingTest, ADialogChosenTwiceIsShownOnceAndCountedTwice) {
    StartAndPassStartup();
    Choose("プロパティ");
    Choose("プロパティ");
    EXPECT_EQ(visibleWindowCount, 2);
    EXPECT_EQ(sim::LogLines("ShowWindow Form2").size(), 1u);
    EXPECT_EQ(sim::LogLines("BringToFront Form2").size(), 1u);
    cl::Application->Dispatch([] { Form2->HideTracked(); });
    EXPECT_FALSE(Form("Form2").visible);
    EXPECT_FALSE(sim::TaskbarEntryShown()) << "the class library hides the entry";
    EXPECT_EQ(visibleWindowCount, 1);
    // From now on the library keeps the entry in step with the windows.
    Choose("サウンド設定");
    EXPECT_TRUE(sim::TaskbarEntryShown());
    EXPECT_EQ(visibleWindowCount, 2);
}

TEST_F(TrackingTest, ABreakWhileADialogIsOpen) {
    WriteBytes(SettingsFile(), SettingsBytes().Break(60000, 60000, 0).bytes());
    StartAndPassStartup();
    Choose("プロパティ");
    sim::Advance(60000);
    EXPECT_EQ(visibleWindowCount, 2);
    cl::Application->Dispatch([] { Form2->HideTracked(); });
    EXPECT_TRUE(sim::TaskbarEntryShown()) << "the entry stays with the break window";
    ASSERT_TRUE(sim::Click("Form1", "Button1"));
    EXPECT_EQ(visibleWindowCount, 0);
    EXPECT_FALSE(sim::TaskbarEntryShown());
}

// The button pressed during the start-up display leaves the count at -1: later the
// entry vanishes while a dialog is still on show, and comes back with the next show.
TEST_F(TrackingTest, ButtonDuringStartupLetsTheEntryVanishLater) {
    Start();
    ASSERT_TRUE(sim::PressKey("Form1", ' '));
    sim::Advance(2000);
    Choose("プロパティ");
    Choose("サウンド設定");
    EXPECT_TRUE(sim::TaskbarEntryShown());
    EXPECT_EQ(visibleWindowCount, 1);
    cl::Application->Dispatch([] { Form3->HideTracked(); });
    EXPECT_EQ(visibleWindowCount, 0);
    EXPECT_TRUE(Form("Form2").visible);
    EXPECT_FALSE(sim::TaskbarEntryShown()) << "gone although the dialog is on show";
    Choose("ウィンドウを開く");
    EXPECT_TRUE(sim::TaskbarEntryShown());
}

}  // namespace

namespace {

// Which window has the keyboard when a break comes by itself, and when the user asks.
class KeyboardTest : public TrayIconTest {
  protected:
    static constexpr std::int32_t kBreakMs = 60000;
    void StartInMode(std::uint8_t autoRecheck) {
        WriteBytes(SettingsFile(), SettingsBytes().Break(kBreakMs, kBreakMs, autoRecheck).bytes());
        StartAndPassStartup();
    }
    static std::string Front() {
        const auto forms = sim::FormsFrontToBack();
        return forms.empty() ? std::string() : forms.front();
    }
};

struct DialogAtABreak {
    const char* name;
    const char* item;      // the tray menu's item that opens the dialog
    const char* form;
    const char* field;     // what the user types in
    std::uint8_t autoRecheck;
};
void PrintTo(const DialogAtABreak& c, std::ostream* os) { *os << c.name; }

const DialogAtABreak kDialogsAtABreak[] = {
    {"sound schedule dialog, manual mode", "サウンド設定", "Form3", "CSpinEdit1", 0},
    {"sound schedule dialog, automatic mode", "サウンド設定", "Form3", "Edit2", 1},
    {"break interval dialog, manual mode", "プロパティ", "Form2", "CSpinEdit1", 0},
};

class KeyboardAtABreakTest : public KeyboardTest, public ::testing::WithParamInterface<DialogAtABreak> {};

// Checks that a break coming while the user types in one of the program's own dialogs
// shows the break window in front, and leaves the keyboard with the dialog: a space
// typed next does not reach the break window's button.
TEST_P(KeyboardAtABreakTest, TheDialogKeepsTheKeyboard) {
    const DialogAtABreak& c = GetParam();
    StartInMode(c.autoRecheck);
    Choose(c.item);
    ASSERT_EQ(sim::ActiveForm(), c.form);
    ASSERT_TRUE(sim::Type(c.form, c.field, "1"));
    sim::ClearLog();
    sim::Advance(kBreakMs);
    ASSERT_EQ(totalCount, 1);
    EXPECT_EQ(Front(), "Form1") << "the break window is in front";
    EXPECT_EQ(sim::ActiveForm(), c.form) << "the dialog keeps the keyboard";
    EXPECT_EQ(sim::LogLines("ShowWindow Form1"), (std::vector<std::string>{"ShowWindow Form1 ShowNoActivate"}));
    sim::PressKey(sim::ActiveForm(), ' ');
    EXPECT_TRUE(Form("Form1").visible) << "no key reached the break window's button";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, KeyboardAtABreakTest, ::testing::ValuesIn(kDialogsAtABreak),
                         [](const ::testing::TestParamInfo<DialogAtABreak>& test) { return CaseName(test.param.name); });

// Checks that the window opened from the tray menu takes the keyboard, the break window
// on show included.
TEST_F(KeyboardTest, TheTrayMenuStillActivatesTheBreakWindow) {
    StartInMode(0);
    Choose("サウンド設定");
    sim::Advance(kBreakMs);
    ASSERT_EQ(sim::ActiveForm(), "Form3");
    Choose("ウィンドウを開く");
    EXPECT_EQ(sim::ActiveForm(), "Form1");
    EXPECT_EQ(Front(), "Form1");
}

// Checks that a break's window does not take the keyboard from nobody either: with no
// window of the program active, it shows in front and inactive.
TEST_F(KeyboardTest, ABreakWithNoWindowOnShowTakesNoKeyboard) {
    StartInMode(0);
    sim::ClearLog();
    sim::Advance(kBreakMs);
    EXPECT_EQ(Front(), "Form1");
    EXPECT_EQ(sim::ActiveForm(), "");
    EXPECT_EQ(sim::LogLines("ShowWindow Form1"), (std::vector<std::string>{"ShowWindow Form1 ShowNoActivate"}));
}

// Checks that the rule holds for the timer's own handler only: an item chosen from the
// tray menu while the error box of a break is up (its own loop runs inside the tick)
// opens its window with the keyboard.
TEST_F(KeyboardTest, AChoiceInsideABreaksBoxTakesTheKeyboard) {
    WriteBytes(SettingsFile(),
               SettingsBytes().Break(kBreakMs, kBreakMs, 0).Entry(kFallbackEntry, 0, 0, (Dir() / "missing.wav").string(), 1).bytes());
    StartAndPassStartup();
    std::string activeInBox;
    sim::OnModalBox([&](const sim::ModalBox&) {
        Choose("プロパティ");
        activeInBox = sim::ActiveForm();
        return IDOK;
    });
    sim::Advance(kBreakMs);
    ASSERT_EQ(sim::Boxes().size(), 1u) << "the missing sound's box";
    EXPECT_EQ(activeInBox, "Form2");
}

}  // namespace
