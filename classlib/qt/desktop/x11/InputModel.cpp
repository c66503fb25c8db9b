// sway and the other wlroots compositors give the keyboard to every X11 window they map,
// whatever its user time or window state, unless the window follows the ICCCM "no input"
// model: its WM_HINTS say input false and its WM_PROTOCOLS lack WM_TAKE_FOCUS. They read the
// model once, when the window maps; later, when the user clicks the window, they hand it the
// keyboard only if its model then accepts it. So a window that must not take the keyboard is
// mapped with that model, keeps it while it is merely on show, and gets Qt's own model back
// the moment the pointer moves or presses on it: the user reaches for it, and a click gives it
// the keyboard as any other window's would.
#include "desktop/x11/InputModel.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "desktop/x11/X11.h"

namespace cl::backend::qt {

namespace {

constexpr std::uint32_t kInputHint = 1;  // WM_HINTS' flags: the input field counts
constexpr std::size_t kHintsFields = 9;

std::set<QWidget*>& WithoutKeyboard() {
    static auto& windows = *new std::set<QWidget*>;
    return windows;
}

std::vector<std::uint32_t> ReadCardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                         xcb_atom_t type) {
    std::vector<std::uint32_t> values;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 64), nullptr);
    if (reply && reply->format == 32 && reply->type == type) {
        const auto* first = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(first, first + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return values;
}

void WriteCardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                    const std::vector<std::uint32_t>& values) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 32,
                        static_cast<std::uint32_t>(values.size()), values.data());
}

// Sets the window's input hint and whether it offers WM_TAKE_FOCUS, keeping the rest of both
// properties as Qt wrote them.
void SetInputModel(QWidget* window, bool takesKeyboard) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;  // another platform: its own rules
    static const xcb_atom_t protocolsAtom = Atom(connection, "WM_PROTOCOLS");
    static const xcb_atom_t takeFocus = Atom(connection, "WM_TAKE_FOCUS");
    const auto id = static_cast<xcb_window_t>(window->winId());

    std::vector<std::uint32_t> hints = ReadCardinals(connection, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
    hints.resize(kHintsFields, 0);
    hints[0] |= kInputHint;
    hints[1] = takesKeyboard ? 1 : 0;
    WriteCardinals(connection, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, hints);

    std::vector<std::uint32_t> protocols = ReadCardinals(connection, id, protocolsAtom, XCB_ATOM_ATOM);
    std::erase(protocols, takeFocus);
    if (takesKeyboard) protocols.push_back(takeFocus);
    WriteCardinals(connection, id, protocolsAtom, XCB_ATOM_ATOM, protocols);
    xcb_flush(connection);
}

// The user reaches for the window: a motion or a press of the pointer on it. Its QWindow
// sees them all, whichever of its widgets is under the pointer.
class GiveBackOnPointer : public QObject {
  public:
    GiveBackOnPointer(QWidget* window, QObject* parent) : QObject(parent), window_(window) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::FocusIn:
            KeepKeyboardModel(window_);
            break;
        default:
            break;
        }
        return false;
    }

  private:
    QWidget* window_;
};

void WatchPointer(QWidget* window) {
    static std::set<QWidget*> watched;
    if (!watched.insert(window).second) return;
    QWindow* handle = window->windowHandle();
    handle->installEventFilter(new GiveBackOnPointer(window, handle));
    QObject::connect(window, &QObject::destroyed, [window] {
        watched.erase(window);
        WithoutKeyboard().erase(window);
    });
}

}  // namespace

void MapWithoutKeyboard(QWidget* window) {
    if (window->isVisible() || !X11Connection()) return;  // the model counts only at the map
    window->winId();  // the X window, for its properties
    WatchPointer(window);
    WithoutKeyboard().insert(window);
    SetInputModel(window, false);
}

void KeepKeyboardModel(QWidget* window) {
    if (WithoutKeyboard().erase(window) == 0) return;
    SetInputModel(window, true);
}

}  // namespace cl::backend::qt
