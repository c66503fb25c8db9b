// The program's one taskbar entry. On Windows it belongs to the hidden application
// window and shows while the library (or the program) shows that window; the forms,
// owned by it, never get entries of their own. Here the first form on show carries
// the entry while the application window counts as shown; every other form on show
// stands in front of it (transient for it) and, like a carrier without the application
// window, asks the desktop to leave it off the taskbar (_NET_WM_STATE_SKIP_TASKBAR).
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Taskbar.h"
#include "Widgets.h"
#include "X11.h"

namespace cl::backend::qt {

namespace {

std::vector<FormWidget*> shownForms;  // in the order they were shown
bool applicationShown = false;

// The window state property is the window's own while it is not mapped, and the
// desktop's once it is: then a request goes to the root window. Both are done, so that
// a display without a window manager shows the same state. Nothing is remembered from
// one call to the next: a window manager may drop the whole property when it withdraws
// a window (Openbox does), so every showing writes it afresh.
void SetSkipTaskbar(FormWidget* form, bool skip) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;  // another platform: its own rules
    static const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    static const xcb_atom_t skipTaskbar = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    const auto window = static_cast<xcb_window_t>(form->winId());

    std::vector<xcb_atom_t> atoms;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        atoms.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    std::erase(atoms, skipTaskbar);
    if (skip) atoms.push_back(skipTaskbar);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());

    if (form->isVisible()) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = state;
        event.data.data32[0] = skip ? 1 : 0;  // add, remove
        event.data.data32[1] = skipTaskbar;
        event.data.data32[3] = 1;  // a normal application
        xcb_send_event(connection, 0, RootWindow(connection), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection);
}

void Arrange() {
    std::erase_if(shownForms, [](FormWidget* form) { return !form->isVisible(); });
    if (shownForms.empty()) return;
    FormWidget* carrier = shownForms.front();
    SetSkipTaskbar(carrier, !applicationShown);
    if (QWindow* window = carrier->windowHandle()) window->setTransientParent(nullptr);
    for (std::size_t i = 1; i < shownForms.size(); ++i) {
        SetSkipTaskbar(shownForms[i], true);
        if (QWindow* window = shownForms[i]->windowHandle()) window->setTransientParent(carrier->windowHandle());
    }
}

}  // namespace

// Called before the form maps, so that its first state is already the right one.
void FormShowing(FormWidget* form) {
    if (std::find(shownForms.begin(), shownForms.end(), form) == shownForms.end()) shownForms.push_back(form);
    const bool carrier = shownForms.front() == form || !shownForms.front()->isVisible();
    SetSkipTaskbar(form, !(carrier && applicationShown));
}

void FormsChanged() { Arrange(); }

void ApplicationWindowShown(bool shown) {
    applicationShown = shown;
    Arrange();
}

void FormDestroyed(FormWidget* form) { std::erase(shownForms, form); }

}  // namespace cl::backend::qt
