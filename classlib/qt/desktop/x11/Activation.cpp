// Window managers with focus-stealing prevention give the keyboard only to a request at
// least as new as the user's last input elsewhere. Qt asks with the time of the last X
// event the program received, which is old when the user chose an item in a menu that a
// panel drew: the click went to the panel. So the program asks the window manager itself
// (_NET_ACTIVE_WINDOW), with the time of the user's choice: the timestamp the host sent
// with it, when that is the X server's time (GTK hosts and GNOME Shell send it; Qt hosts
// send seconds since 1970, some send nothing); else the X server's time as the choice
// reached the program, a few milliseconds after the click. Without a window manager Qt
// sets the input focus itself.
#include "desktop/x11/Activation.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

#include "desktop/x11/X11.h"

namespace cl::backend::qt {

namespace {

// A host's timestamp serves the choice it came with: the item's window shows at once.
constexpr qint64 kChoiceServesMs = 2000;
// How far back an X time may lie to be the time of the click just reported.
constexpr std::uint32_t kClickAgeMs = 60000;

std::uint32_t hostChoiceTime = 0;
QElapsedTimer hostChoiceAge;

// The X server's time now, from a property change on a window of the program's own, as
// clients take a timestamp when no event brings one. Its own connection, so that the
// event does not go through Qt's.
xcb_timestamp_t ServerTimeNow() {
    static xcb_connection_t* connection = nullptr;
    static xcb_window_t window = XCB_NONE;
    if (!connection) {
        xcb_connection_t* opened = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(opened)) {
            xcb_disconnect(opened);
            return XCB_CURRENT_TIME;
        }
        connection = opened;
        window = xcb_generate_id(connection);
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, 0, window, RootWindow(connection), 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    }
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const bool notify = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
        const xcb_timestamp_t time = notify ? reinterpret_cast<xcb_property_notify_event_t*>(event)->time : 0;
        free(event);
        if (notify) return time;
    }
    return XCB_CURRENT_TIME;
}

// The time of the request that the user makes now.
xcb_timestamp_t RequestTime() {
    const xcb_timestamp_t now = ServerTimeNow();
    const bool hostChoice = hostChoiceAge.isValid() && hostChoiceAge.elapsed() < kChoiceServesMs;
    if (hostChoice && now != XCB_CURRENT_TIME && now - hostChoiceTime <= kClickAgeMs) return hostChoiceTime;
    return now;
}

}  // namespace

void HostMenuItemChosen(std::uint32_t time) {
    hostChoiceTime = time;
    hostChoiceAge.start();
}

void Activate(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !WindowManagerSupports(connection, "_NET_ACTIVE_WINDOW")) {
        window->activateWindow();
        return;
    }
    static const xcb_atom_t activeWindow = Atom(connection, "_NET_ACTIVE_WINDOW");
    constexpr std::uint32_t kFromApplication = 1;
    const QWindow* focus = QGuiApplication::focusWindow();
    const auto current = focus ? static_cast<std::uint32_t>(focus->winId()) : std::uint32_t{XCB_NONE};
    SendToWindowManager(connection, static_cast<xcb_window_t>(window->winId()), activeWindow,
                        {kFromApplication, RequestTime(), current, 0, 0});
    xcb_flush(connection);
}

}  // namespace cl::backend::qt
