// A window the program shows by itself, such as a break, must come up in front of the
// window the user works in without taking the keyboard from it. Window managers with
// focus-stealing prevention stack a window mapped without the keyboard below the focused
// one (mutter, marco), and leave a window that was open behind others where it was
// (kwin); a client's raise is refused by all three, and marco takes no stacking request
// from a pager either. Every one of them keeps a window with the state "above" in front,
// so the window holds that state until the user activates it (from then on it is the
// active window, stacked as the user stacks it) or it hides.
#include "Front.h"

#include <QEvent>
#include <QWidget>

#include <set>

#include "X11.h"

namespace cl::backend::qt {

namespace {

constexpr char kAbove[] = "_NET_WM_STATE_ABOVE";

std::set<QWidget*> held;

class ReleaseOnActivation : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Hide)
            ReleaseFront(static_cast<QWidget*>(target));
        return false;
    }
};

void WatchForRelease(QWidget* window) {
    static std::set<QWidget*> watched;
    if (!watched.insert(window).second) return;
    window->installEventFilter(new ReleaseOnActivation(window));
    QObject::connect(window, &QObject::destroyed, [window] {
        watched.erase(window);
        held.erase(window);
    });
}

}  // namespace

void HoldInFront(QWidget* window) {
    if (window->isVisible() && window->isActiveWindow()) return;  // the user's already
    WatchForRelease(window);
    held.insert(window);
    SetWindowState(window, kAbove, true);
}

void ReleaseFront(QWidget* window) {
    if (held.erase(window) == 0) return;
    SetWindowState(window, kAbove, false);
}

}  // namespace cl::backend::qt
