// A notification icon as Qt holds it, for the tests: the menu it publishes and the icon.
#pragma once

#include <QMenu>
#include <QSystemTrayIcon>

#include <cstdint>

#include "QtBackend.h"

namespace cl::backend::qt {

// What a panel shows for the icon (window, id); null when there is no such icon.
QMenu* PublishedMenu(Handle window, std::uint32_t id);

// Qt's icon for (window, id); null when there is no such icon, or while it waits for a
// notification area to appear.
QSystemTrayIcon* NotificationIcon(Handle window, std::uint32_t id);

}  // namespace cl::backend::qt
