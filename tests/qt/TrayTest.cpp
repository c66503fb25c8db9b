// The notification icon's menu as panels show it, on Qt's offscreen platform (no panel,
// no session bus): the menu a panel would fetch, the program's own right press when the
// panel is about to show it, the chosen item, and the notice that there is no
// notification area.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>

#include <cstdlib>
#include <vector>

#include "classlib/WinApi.h"
#include "core/Backend.h"
#include "qt/testing/Tray.h"

namespace {

namespace backend = cl::backend;
using namespace cl::winapi;

constexpr unsigned kCallback = WM_USER + 1;
constexpr std::uint32_t kIconId = 100;

// Stands for the program: a right press on its icon pops its menu up, as it does on
// Windows; everything it hears is kept.
class ProgramSink : public backend::EventSink {
  public:
    backend::Handle menu = 0;
    std::vector<std::intptr_t> mouse;
    std::vector<int> chosen;

    void TimerTick(unsigned) override {}
    void ControlClicked(backend::Handle) override {}
    bool FormMessage(backend::Handle form, unsigned message, std::uintptr_t, std::intptr_t lParam) override {
        if (message != kCallback) return false;
        mouse.push_back(lParam);
        if (lParam == WM_RBUTTONDOWN && menu) backend::TrackPopupMenu(menu, form, {10, 10});
        return true;
    }
    void CloseRequested(backend::Handle) override {}
    void MenuItemChosen(backend::Handle from, int index) override {
        if (from == menu) chosen.push_back(index);
    }
    void FocusLost(backend::Handle) override {}
    void SpinClicked(backend::Handle, int) override {}
    void DialogKeyPressed(backend::Handle, backend::DialogKey) override {}
    void EndRequested() override {}
    void CalledByAnotherStart() override {}
};

QStringList Captions(const QMenu* menu) {
    QStringList captions;
    for (const QAction* action : menu->actions()) captions << action->text();
    return captions;
}

class TrayTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        static int argc = 1;
        static char name[] = "qt_backend_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }

    void SetUp() override {
        form = backend::qt::Register(new QWidget);
        program.menu = backend::CreatePopupMenu(form, {"ウィンドウを開く", "プロパティ", "サウンド設定", "終了"});
        backend::SetEventSink(&program);
        cl::winapi::NOTIFYICONDATAA data;
        data.hWnd = form;
        data.uID = kIconId;
        data.uFlags = 7;
        data.uCallbackMessage = kCallback;
        ASSERT_TRUE(backend::ShellNotifyIcon(cl::winapi::NIM_ADD, data));
        published = backend::qt::PublishedMenu(form, kIconId);
        ASSERT_NE(published, nullptr);
    }

    void TearDown() override {
        cl::winapi::NOTIFYICONDATAA data;
        data.hWnd = form;
        data.uID = kIconId;
        backend::ShellNotifyIcon(cl::winapi::NIM_DELETE, data);
        backend::SetEventSink(nullptr);
    }

    backend::Handle form = 0;
    ProgramSink program;
    QMenu* published = nullptr;
};

// Checks that a panel fetching the menu before any click already finds the window's four
// items, with no separator.
TEST_F(TrayTest, ThePublishedMenuHoldsTheWindowsMenuBeforeAnyClick) {
    EXPECT_EQ(Captions(published), (QStringList{"ウィンドウを開く", "プロパティ", "サウンド設定", "終了"}));
    EXPECT_TRUE(program.mouse.empty());
}

// Checks that a panel about to show the menu makes the program hear a right press (and
// its release), and that the popup it then asks for becomes the shown menu instead of
// opening a menu of its own (which would not return here).
TEST_F(TrayTest, APanelAboutToShowTheMenuDeliversTheRightPressAndTakesThePopup) {
    const backend::Handle other = backend::CreatePopupMenu(form, {"一", "二"});
    program.menu = other;
    Q_EMIT published->aboutToShow();
    EXPECT_EQ(program.mouse, (std::vector<std::intptr_t>{WM_RBUTTONDOWN, WM_RBUTTONUP}));
    EXPECT_EQ(Captions(published), (QStringList{"一", "二"}));
    backend::DestroyPopupMenu(other);
    EXPECT_TRUE(published->actions().isEmpty()) << "a destroyed menu is shown no more";
}

// Checks that an item chosen on the panel's menu reaches the program as an item of its
// own menu, once the panel's call has returned.
TEST_F(TrayTest, AnItemChosenOnThePanelsMenuReachesTheProgram) {
    Q_EMIT published->aboutToShow();
    published->actions().at(2)->trigger();
    EXPECT_TRUE(program.chosen.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(program.chosen, (std::vector<int>{2}));
}

// Checks that without a notification area the user is told once, in a box that waits
// for nobody, however many icons are added.
TEST_F(TrayTest, NoNotificationAreaIsToldOnceWithoutBlocking) {
    cl::winapi::NOTIFYICONDATAA second;
    second.hWnd = form;
    second.uID = kIconId + 1;
    ASSERT_TRUE(backend::ShellNotifyIcon(cl::winapi::NIM_ADD, second));
    int notices = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box || !box->isVisible()) continue;
        ++notices;
        EXPECT_TRUE(box->text().contains("通知領域")) << box->text().toStdString();
        EXPECT_FALSE(box->isModal());
    }
    EXPECT_EQ(notices, 1);
    backend::ShellNotifyIcon(cl::winapi::NIM_DELETE, second);
}

}  // namespace
