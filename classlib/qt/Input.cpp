// What the user's input does beyond the widget it reaches: it gives the program the
// right to bring its windows to the front, and it never reaches a form that the library
// has disabled while a message box is up.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <cstdlib>

#include "desktop/HostMenu.h"
#include "Input.h"
#include "Widgets.h"
#include "desktop/x11/X11.h"

namespace cl::backend::qt {

namespace {

// Input to the program counts for this long: the menu item it picked runs at once, but
// a busy machine may take a moment.
constexpr qint64 kInputGrantMs = 2000;

QElapsedTimer lastInput;
bool firstWindowShown = false;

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
        lastInput.start();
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

void UserInputArrived() { lastInput.start(); }

// Windows' rule for the foreground: a program takes it only while the user works with
// it (one of its windows is active, or the last input went to it: the click on its
// notification-area icon and its menu), when no program has it, and when it shows its
// first window, just after the user started it. A window it shows by itself otherwise,
// such as a break announced by its timer, comes up without taking the keyboard from the
// program the user types in.
bool MayTakeForeground() {
    if (!firstWindowShown) return true;
    if (QGuiApplication::applicationState() == Qt::ApplicationActive) return true;
    if (lastInput.isValid() && lastInput.elapsed() < kInputGrantMs) return true;
    return NoWindowHasTheKeyboard();
}

void WindowShown() { firstWindowShown = true; }

// As Windows lets the program the user has just started pass the foreground on to another.
void ForegroundHandedOver() { lastInput.start(); }

}  // namespace cl::backend::qt
