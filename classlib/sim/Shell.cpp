// The simulated notification area, cursor and popup menus.
#include "World.h"

namespace cl::backend {

using namespace sim::detail;

bool ShellNotifyIcon(NotifyIconMessage, const NotifyIconData&) { return true; }
unsigned RegisterWindowMessage(const std::string&) { return 0xC100; }
bool GetCursorPos(Point& point) {
    point = {};
    return true;
}
bool SetForegroundWindow(Handle) { return true; }
Handle CreatePopupMenu(const std::vector<std::string>&) { return 0; }
void DestroyPopupMenu(Handle) {}
void TrackPopupMenu(Handle, Handle, Point) {}

}  // namespace cl::backend
