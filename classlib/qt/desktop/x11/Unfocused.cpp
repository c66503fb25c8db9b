// A window the program shows by itself (a break) comes up without the keyboard. Qt asks
// for that with a user time of 0 (_NET_WM_USER_TIME: "do not focus me"). mutter takes such
// a window for one it refused the keyboard and, where it covers the focused window, marks
// it as demanding attention, which GNOME Shell announces as "“…” is ready": a banner and an
// entry in its notification list at every break, since a withdrawn X11 window is a new
// window to mutter each time it maps. So the window maps as one that takes no input at all
// (ICCCM's input hint False, no WM_TAKE_FOCUS), which no window manager gives the keyboard,
// with no user time, which tells nothing of the user's activity and so refuses nothing;
// once the window manager has mapped it, it takes input again, so that a click into it
// gives it the keyboard. Qt writes the user time as it maps the window: the server is held
// for that moment, so that the window manager reads the window as it is meant to map.
#include "desktop/x11/Unfocused.h"

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdlib>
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

// Gives the windows shown without input their input back once they are mapped, or hidden
// before the window manager got to them.
class InputOnceMapped : public QObject, public QAbstractNativeEventFilter {
  public:
    void Add(QWidget* window) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        pending_.insert(id);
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

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (pending_.empty() || type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const auto kind = event->response_type & 0x7F;
        if (kind == XCB_MAP_NOTIFY) Done(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window);
        if (kind == XCB_UNMAP_NOTIFY) Done(reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window);
        return false;
    }

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Hide) Done(static_cast<xcb_window_t>(static_cast<QWidget*>(target)->winId()));
        return false;
    }

  private:
    std::set<xcb_window_t> pending_;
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
