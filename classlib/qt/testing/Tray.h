// A notification icon as the Qt backend holds it, for the tests only (the library
// classlib_qt_testing): the menu it publishes and Qt's icon.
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
