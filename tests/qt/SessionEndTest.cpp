// The end of the program from outside, as the Qt backend hears it: a session manager's
// log-out ("die" becomes the application's Quit event) and the termination signals each
// reach the program once as EndRequested, which then ends it itself.
#include <gtest/gtest.h>

#include <csignal>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "core/Backend.h"
#include "qt/desktop/SessionEnd.h"

namespace {

namespace backend = cl::backend;

class EndSink : public backend::EventSink {
  public:
    int ends = 0;

    void TimerTick(unsigned) override {}
    void ControlClicked(backend::Handle) override {}
    bool FormMessage(backend::Handle, unsigned, std::uintptr_t, std::intptr_t) override { return false; }
    void CloseRequested(backend::Handle) override {}
    void MenuItemChosen(backend::Handle, int) override {}
    void FocusLost(backend::Handle) override {}
    void SpinClicked(backend::Handle, int) override {}
    void DialogKeyPressed(backend::Handle, backend::DialogKey) override {}
    void EndRequested() override { ++ends; }
    void CalledByAnotherStart() override {}
};

class SessionEndTest : public ::testing::Test {
  protected:
    // The signals as a desktop or a terminal leaves them to a program it starts, once
    // before the backend watches them.
    static void SetUpTestSuite() {
        static const bool defaults = [] {
            for (const int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
            return true;
        }();
        (void)defaults;
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        ::unsetenv("SESSION_MANAGER");
        static int argc = 1;
        static char name[] = "qt_backend_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        backend::qt::WatchForTheEnd();
    }
    void SetUp() override { backend::SetEventSink(&sink); }
    void TearDown() override { backend::SetEventSink(nullptr); }

    // Runs the loop until the program has heard of the end, for at most five seconds.
    void RunUntilEnded() {
        QElapsedTimer waited;
        waited.start();
        while (sink.ends == 0 && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    EndSink sink;
};

// Qt would close every window itself and leave the loop behind the program's back; the
// program hears the end instead, and its windows stay until it closes them.
TEST_F(SessionEndTest, TheSessionManagersQuitReachesTheProgram) {
    QWidget window;
    window.show();
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    EXPECT_EQ(sink.ends, 1);
    EXPECT_TRUE(window.isVisible());
}

class SessionEndSignalTest : public SessionEndTest, public ::testing::WithParamInterface<int> {};

TEST_P(SessionEndSignalTest, ASignalToEndReachesTheProgramOnce) {
    ASSERT_EQ(::raise(GetParam()), 0);
    RunUntilEnded();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(sink.ends, 1);
}
INSTANTIATE_TEST_SUITE_P(Signals, SessionEndSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& test) {
                             return test.param == SIGTERM ? "Terminate" : test.param == SIGINT ? "Interrupt" : "HangUp";
                         });

}  // namespace
