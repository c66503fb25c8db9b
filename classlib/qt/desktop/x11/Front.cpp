// A window the program shows by itself, such as a break, must come up in front of the
// window the user works in without taking the keyboard from it. Window managers with
// focus-stealing prevention stack a window mapped without the keyboard below the focused
// one (mutter, marco), and leave a window that was open behind others where it was
// (kwin); a client's raise is refused by all three, and marco takes no stacking request
// from a pager either. Every one of them keeps a window with the state "above" in front,
// so the window holds that state until it hides, or until the user works with the
// program: once one of its windows is active, its windows stack as the user stacks them,
// and a window that comes up later (a message box, a dialog from the tray menu) is not
// kept behind the held one. sway and the other wlroots compositors keep no window above,
// ignore a client's raise and, by default, answer its request for the keyboard by marking
// the window urgent: they stack a window in front, and give it the keyboard if its input
// model takes it, only as they map it. Under them a window already on show is mapped afresh.
#include "desktop/x11/Front.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <set>

#include "QtUnpromised.h"
#include "desktop/x11/Unfocused.h"
#include "desktop/x11/X11.h"

namespace cl::backend::qt {

namespace {

constexpr char kAbove[] = "_NET_WM_STATE_ABOVE";

std::set<QWidget*>& Held() {
    static auto& held = *new std::set<QWidget*>;
    return held;
}

class ReleaseOnHide : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Hide) ReleaseFront(static_cast<QWidget*>(target));
        return false;
    }
};

void ReleaseAll() {
    const std::set<QWidget*> held = Held();
    for (QWidget* window : held) ReleaseFront(window);
}

void WatchForRelease(QWidget* window) {
    static std::set<QWidget*> watched;
    if (watched.empty()) {
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [](QWindow* focus) {
            if (focus) ReleaseAll();
        });
    }
    if (!watched.insert(window).second) return;
    window->installEventFilter(new ReleaseOnHide(window));
    QObject::connect(window, &QObject::destroyed, [window] {
        watched.erase(window);
        Held().erase(window);
    });
}

// A window manager that keeps a list of its clients but no window above: see above.
bool StacksOnlyAtMap(xcb_connection_t* connection) {
    return !WindowManagerSupports(connection, kAbove) && WindowManagerSupports(connection, "_NET_CLIENT_LIST");
}

// A window on show that only a new map brings in front: it maps again. Whether it has the
// keyboard already is not known there: while a native Wayland window has it, X11's focus
// follows XWayland's pointer (Qt takes the window under it for the active one), and the
// window manager's _NET_ACTIVE_WINDOW still names the last X11 window that had it.
bool MappedAfresh(QWidget* window, bool activate) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window->isVisible() || !StacksOnlyAtMap(connection)) return false;
    window->hide();
    window->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    window->windowHandle()->setProperty(kShowWithoutActivatingProperty, !activate);
    if (activate) window->show();
    else ShowUnfocused(window);
    return true;
}

}  // namespace

// Without a window manager, the program stacks its window itself. Under one that keeps
// windows above, it does not ask for a raise: xfwm4 gives the keyboard to a window it raises.
void HoldInFront(QWidget* window) {
    if (MappedAfresh(window, false)) return;
    if (window->isVisible() && window->isActiveWindow()) return;  // the user's already
    xcb_connection_t* connection = X11Connection();
    if (!connection || !WindowManagerSupports(connection, kAbove)) {
        if (window->isVisible()) window->raise();
        return;
    }
    WatchForRelease(window);
    Held().insert(window);
    SetWindowState(window, kAbove, true);
}

void ReleaseFront(QWidget* window) {
    if (Held().erase(window) == 0) return;
    SetWindowState(window, kAbove, false);
}

void BringForward(QWidget* window) {
    ReleaseFront(window);
    MappedAfresh(window, true);
}

}  // namespace cl::backend::qt
