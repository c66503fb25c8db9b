// The program's one taskbar entry. On Windows it belongs to the hidden application
// window and shows while the library (or the program) shows that window; the forms,
// owned by it, never get entries of their own. Here the first form on show carries
// the entry while the application window counts as shown; every other form on show
// stands in front of it (transient for it) and, like a carrier without the application
// window, asks the desktop to leave it off the taskbar (_NET_WM_STATE_SKIP_TASKBAR).
#include <QGuiApplication>
#include <QWindow>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Taskbar.h"
#include "Widgets.h"

namespace cl::backend::qt {

namespace {

std::vector<FormWidget*> shownForms;  // in the order they were shown
bool applicationShown = false;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// The window state property is the window's own while it is not mapped, and the
// desktop's once it is: then a request goes to the root window. Both are done, so that
// a display without a window manager shows the same state.
void SetSkipTaskbar(FormWidget* form, bool skip) {
    if (form->property("skipTaskbar").isValid() && form->property("skipTaskbar").toBool() == skip) return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;  // another platform: its own rules
    xcb_connection_t* connection = x11->connection();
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
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection);
    form->setProperty("skipTaskbar", skip);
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
