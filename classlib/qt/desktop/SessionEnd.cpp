// The end of the program from outside: the session manager's log-out (XSMP, through Qt:
// its "die" becomes the application's Quit event), a desktop's own quit (the same event)
// and the signals that ask a process to end (SIGTERM from a service or session manager,
// SIGINT from a terminal's Ctrl+C, SIGHUP from a terminal that closes). Each reaches the
// program as EndRequested, which ends it as its own exit does, with status 0.
#include "desktop/SessionEnd.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>

#include "QtBackend.h"

namespace cl::backend::qt {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The signal handler's end and the loop's end of a socket pair: a handler may do little
// more than write a byte.
int signalled[2] = {-1, -1};

void OnEndSignal(int) {
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::send(signalled[1], &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    errno = saved;
}

void Ended() {
    char bytes[16];
    while (::read(signalled[0], bytes, sizeof bytes) > 0) {
    }
    Deliver([](EventSink& sink) { sink.EndRequested(); });
}

// The program ends itself on the platform's Quit, after its own close handler, instead of
// Qt's way (closing every window, or leaving the loop without the program knowing).
class QuitWatch : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (target != QCoreApplication::instance() || event->type() != QEvent::Quit) return false;
        Deliver([](EventSink& sink) { sink.EndRequested(); });
        return true;
    }
};

// The program starts at log-in from its autostart entry; a session that restored it as
// well would start it twice.
void NeverRestarted(QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); }

}  // namespace

// A signal the program was started with ignored (SIGHUP under nohup) stays ignored.
void WatchForTheEnd() {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application || signalled[0] >= 0) return;
    application->installEventFilter(new QuitWatch(application));
    QObject::connect(application, &QGuiApplication::commitDataRequest, NeverRestarted);
    QObject::connect(application, &QGuiApplication::saveStateRequest, NeverRestarted);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalled) != 0) return;
    auto* notifier = new QSocketNotifier(signalled[0], QSocketNotifier::Read, application);
    QObject::connect(notifier, &QSocketNotifier::activated, Ended);
    struct sigaction handler{};
    handler.sa_handler = OnEndSignal;
    sigemptyset(&handler.sa_mask);
    handler.sa_flags = SA_RESTART;
    for (const int signal : kEndSignals) {
        struct sigaction before{};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &handler, nullptr);
    }
}

}  // namespace cl::backend::qt
