// What the user's input does beyond the widget it reaches: it gives the program the
// right to bring its windows to the front, and it never reaches a form that the library
// has disabled while a message box is up.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <cstdlib>

#include "../emulated/Foreground.h"
#include "desktop/HostMenu.h"
#include "Input.h"
#include "Widgets.h"
#include "desktop/x11/X11.h"

namespace cl::backend::qt {

namespace {

emulated::Foreground foreground;

std::int64_t NowMs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return true;
    default: return false;
    }
}

class InputWatch : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (!IsUserInput(event->type()) || !target->isWidgetType()) return false;
        const auto* form = qobject_cast<const FormWidget*>(static_cast<QWidget*>(target)->window());
        if (form && !form->ownEnabled) return true;
        foreground.InputArrived(NowMs());
        return false;
    }
};

// No program's window has the keyboard: a window manager names none as the active
// window, or, without one, the X focus rests on no window.
bool NoWindowHasTheKeyboard() {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return false;
    const xcb_window_t root = RootWindow(connection);
    static const xcb_atom_t activeWindow = Atom(connection, "_NET_ACTIVE_WINDOW");
    xcb_get_property_reply_t* active = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, activeWindow, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (active && active->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(active) == 4) {
        const xcb_window_t window = *static_cast<const xcb_window_t*>(xcb_get_property_value(active));
        free(active);
        return window == XCB_NONE;
    }
    free(active);
    xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t window = focus ? focus->focus : static_cast<xcb_window_t>(XCB_NONE);
    free(focus);
    return window == XCB_NONE || window == XCB_INPUT_FOCUS_POINTER_ROOT || window == root;
}

}  // namespace

void WatchUserInput() {
    static InputWatch* watch = nullptr;
    if (watch || !qApp) return;
    watch = new InputWatch(qApp);
    qApp->installEventFilter(watch);
    WatchHostMenus();
}

void UserInputArrived() { foreground.InputArrived(NowMs()); }

// Windows' rule (emulated/Foreground.h); the input that counts includes the click on the
// program's notification-area icon and its menu.
bool MayTakeForeground() {
    return foreground.MayTake(NowMs(), QGuiApplication::applicationState() == Qt::ApplicationActive,
                              NoWindowHasTheKeyboard);
}

void WindowShown() { foreground.WindowShown(); }

// As Windows lets the program the user has just started pass the foreground on to another.
void ForegroundHandedOver() { foreground.InputArrived(NowMs()); }

}  // namespace cl::backend::qt
