// A notification area's host that draws the icon's menu: see HostMenu.cpp.
#pragma once

namespace cl::backend::qt {

// Starts hearing the user's choices in a host's menu (once).
void WatchHostMenus();

}  // namespace cl::backend::qt
