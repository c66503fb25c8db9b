// The few X11 requests the Qt backend makes itself, where Qt has no call for them.
#pragma once

#include <xcb/xcb.h>

namespace cl::backend::qt {

// The display's connection, or null on another platform.
xcb_connection_t* X11Connection();
xcb_atom_t Atom(xcb_connection_t* connection, const char* name);
xcb_window_t RootWindow(xcb_connection_t* connection);

}  // namespace cl::backend::qt
