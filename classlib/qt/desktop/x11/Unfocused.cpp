// A window the program shows by itself (a break) comes up without the keyboard. Qt asks
// for that with a user time of 0 (_NET_WM_USER_TIME: "do not focus me"). mutter takes such
// a window for one it refused the keyboard and, where it covers the focused window, marks
// it as demanding attention, which GNOME Shell announces as "“…” is ready": a banner and an
// entry in its notification list at every break, since a withdrawn X11 window is a new
// window to mutter each time it maps. sway and the other wlroots compositors honour neither
// the user time nor the window's type: they give the keyboard to every window they map
// unless it takes no input at all. So the window maps as one that takes no input (ICCCM's
// input hint False, no WM_TAKE_FOCUS), which no window manager gives the keyboard, with no
// user time, which tells nothing of the user's activity and so refuses nothing. It takes
// input again once the window manager has mapped it as its own, so that a click into it
// gives it the keyboard: when the window is mapped and listed among the window manager's
// clients (_NET_CLIENT_LIST). An X11 window manager lists a window as it maps it; a wlroots
// compositor maps the window to the screen, and decides its focus from the input model,
// only when XWayland has drawn it, well after the X11 map, and lists it then. Qt writes the
// user time as it maps the window: the server is held for that moment, so that the window
// manager reads the window as it is meant to map.
#include "desktop/x11/Unfocused.h"

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "desktop/x11/X11.h"

namespace cl::backend::qt {

namespace {

// WM_HINTS: flags, input, initial state, icon pixmap, icon window, icon x, icon y, icon
// mask, window group.
constexpr std::uint32_t kInputHint = 1;
using WmHints = std::array<std::uint32_t, 9>;

std::vector<std::uint32_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                    xcb_atom_t type) {
    std::vector<std::uint32_t> values;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 64), nullptr);
    if (reply && reply->format == 32 && reply->type == type) {
        const auto* first = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(first, first + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return values;
}

void Replace(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
             const std::vector<std::uint32_t>& values) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 32,
                        static_cast<std::uint32_t>(values.size()), values.data());
}

// Whether the window manager may give the window the keyboard (ICCCM's input models).
void SetTakesInput(xcb_connection_t* connection, xcb_window_t window, bool takes) {
    static const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
    static const xcb_atom_t takeFocus = Atom(connection, "WM_TAKE_FOCUS");
    std::vector<std::uint32_t> hints = Property(connection, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
    hints.resize(std::tuple_size_v<WmHints>);
    hints[0] |= kInputHint;
    hints[1] = takes ? 1 : 0;
    Replace(connection, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, hints);

    std::vector<std::uint32_t> atoms = Property(connection, window, protocols, XCB_ATOM_ATOM);
    std::erase(atoms, takeFocus);
    if (takes) atoms.push_back(takeFocus);
    Replace(connection, window, protocols, XCB_ATOM_ATOM, atoms);
}

// Qt keeps the user time on a window of its own when the window manager reads it there.
void ForgetUserTime(xcb_connection_t* connection, xcb_window_t window) {
    static const xcb_atom_t userTime = Atom(connection, "_NET_WM_USER_TIME");
    static const xcb_atom_t userTimeWindow = Atom(connection, "_NET_WM_USER_TIME_WINDOW");
    xcb_delete_property(connection, window, userTime);
    for (std::uint32_t other : Property(connection, window, userTimeWindow, XCB_ATOM_WINDOW)) {
        xcb_delete_property(connection, other, userTime);
    }
}

bool Listed(xcb_connection_t* connection, xcb_window_t window) {
    static const xcb_atom_t clients = Atom(connection, "_NET_CLIENT_LIST");
    const std::vector<std::uint32_t> listed = Property(connection, RootWindow(connection), clients, XCB_ATOM_WINDOW);
    return std::find(listed.begin(), listed.end(), window) != listed.end();
}

// Gives the windows shown without input their input back once the window manager has
// mapped them as its own, or once they are hidden before it got to them. The unmap that X11
// reports of a window hidden and shown again at once comes after the new show: the hiding is
// seen as Qt's, not as X11's.
class InputOnceMapped : public QObject, public QAbstractNativeEventFilter {
  public:
    InputOnceMapped() {
        // The root window's property changes tell when the window manager lists a client.
        xcb_connection_t* connection = X11Connection();
        const xcb_window_t root = RootWindow(connection);
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr);
        const std::uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
        free(attributes);
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    }

    void Add(QWidget* window) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        pending_[id] = false;
        if (watched_.insert(window).second) {
            window->installEventFilter(this);
            QObject::connect(window, &QObject::destroyed, [this, window, id] {
                watched_.erase(window);
                pending_.erase(id);
            });
        }
    }

    void Done(xcb_window_t window) {
        if (pending_.erase(window) == 0) return;
        xcb_connection_t* connection = X11Connection();
        SetTakesInput(connection, window, true);
        xcb_flush(connection);
    }

    // The window is mapped: done where the window manager lists it already, or keeps no list.
    void Mapped(xcb_window_t window) {
        const auto pending = pending_.find(window);
        if (pending == pending_.end()) return;
        pending->second = true;
        xcb_connection_t* connection = X11Connection();
        if (!WindowManagerSupports(connection, "_NET_CLIENT_LIST") || Listed(connection, window)) Done(window);
    }

    void ClientsChanged() {
        xcb_connection_t* connection = X11Connection();
        std::vector<xcb_window_t> done;
        for (const auto& [window, mapped] : pending_) {
            if (mapped && Listed(connection, window)) done.push_back(window);
        }
        for (xcb_window_t window : done) Done(window);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (pending_.empty() || type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7F) {
        case XCB_MAP_NOTIFY:
            Mapped(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window);
            break;
        case XCB_PROPERTY_NOTIFY: {
            static const xcb_atom_t clients = Atom(X11Connection(), "_NET_CLIENT_LIST");
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (change->atom == clients && change->window == RootWindow(X11Connection())) ClientsChanged();
            break;
        }
        default:
            break;
        }
        return false;
    }

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Hide) Done(static_cast<xcb_window_t>(static_cast<QWidget*>(target)->winId()));
        return false;
    }

  private:
    std::map<xcb_window_t, bool> pending_;  // whether the window is mapped yet
    std::set<QWidget*> watched_;
};

InputOnceMapped& Pending() {
    static auto& filter = *[] {
        auto* created = new InputOnceMapped;
        qApp->installNativeEventFilter(created);
        return created;
    }();
    return filter;
}

}  // namespace

void ShowUnfocused(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || window->isVisible()) {
        window->show();
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_grab_server(connection);
    window->show();
    SetTakesInput(connection, id, false);
    ForgetUserTime(connection, id);
    xcb_ungrab_server(connection);
    xcb_flush(connection);
    Pending().Add(window);
}

}  // namespace cl::backend::qt
