/*
 * Both lookups search the backend's own icon table by window and id with find, so asking for an
 * unknown icon adds no entry.
 */
#include "testing/Tray.h"

#include "TrayIcons.h"

namespace cl::backend::qt {

QMenu* PublishedMenu(Handle window, std::uint32_t id) {
    auto found = TrayIcons().find({window, id});
    return found == TrayIcons().end() ? nullptr : found->second.published;
}

QSystemTrayIcon* NotificationIcon(Handle window, std::uint32_t id) {
    auto found = TrayIcons().find({window, id});
    return found == TrayIcons().end() ? nullptr : found->second.icon;
}

}  // namespace cl::backend::qt
