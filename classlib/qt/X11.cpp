/*
 * Gets the X11 connection from Qt's running application, null without one, and looks up atoms and
 * the root window on it.
 */
#include "X11.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

namespace cl::backend::qt {

xcb_connection_t* X11Connection() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    // Blocks for a round trip to the server; the 0 makes it create a name it does not know.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

xcb_window_t RootWindow(xcb_connection_t* connection) {
    // The first screen's root, whichever screen is the default.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

}  // namespace cl::backend::qt
