#include "desktop/x11/X11.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace cl::backend::qt {

xcb_connection_t* X11Connection() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

xcb_window_t RootWindow(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

void SendToWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                         const std::array<std::uint32_t, 5>& data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(connection, 0, RootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
}

// The window state property is the window's own while it is not mapped, and the
// desktop's once it is: then a request goes to the root window. Both are done, so that
// a display without a window manager shows the same state. Nothing is remembered from
// one call to the next: a window manager may drop the whole property when it withdraws
// a window (Openbox does), so every showing writes it afresh.
void SetWindowState(QWidget* window, const char* stateName, bool on) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;  // another platform: its own rules
    static const xcb_atom_t property = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t state = Atom(connection, stateName);
    const auto id = static_cast<xcb_window_t>(window->winId());

    std::vector<xcb_atom_t> atoms;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, property, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        atoms.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    std::erase(atoms, state);
    if (on) atoms.push_back(state);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, property, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());

    if (window->isVisible()) {
        constexpr std::uint32_t kRemove = 0, kAdd = 1, kNormalApplication = 1;
        SendToWindowManager(connection, id, property, {on ? kAdd : kRemove, state, 0, kNormalApplication, 0});
    }
    xcb_flush(connection);
}

bool WindowManagerSupports(xcb_connection_t* connection, const char* request) {
    static const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    const xcb_atom_t wanted = Atom(connection, request);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, RootWindow(connection), supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr);
    bool found = false;
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const auto* last = first + xcb_get_property_value_length(reply) / 4;
        found = std::find(first, last, wanted) != last;
    }
    free(reply);
    return found;
}

}  // namespace cl::backend::qt
