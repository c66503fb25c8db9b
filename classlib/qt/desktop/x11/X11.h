// The few X11 requests the Qt backend makes itself, where Qt has no call for them.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>

class QWidget;

namespace cl::backend::qt {

// The display's connection, or null on another platform.
xcb_connection_t* X11Connection();
xcb_atom_t Atom(xcb_connection_t* connection, const char* name);
xcb_window_t RootWindow(xcb_connection_t* connection);

// A request to the window manager about a window (a client message to the root window).
void SendToWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                         const std::array<std::uint32_t, 5>& data);
// Adds or removes one of a top-level window's states (_NET_WM_STATE_...).
void SetWindowState(QWidget* window, const char* state, bool on);
// Whether a window manager runs that takes the request (_NET_ACTIVE_WINDOW...).
bool WindowManagerSupports(xcb_connection_t* connection, const char* request);

}  // namespace cl::backend::qt
