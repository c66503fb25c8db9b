// The notification icons the Qt backend shows (Shell.cpp), keyed by window and id as the
// shell keys them.
#pragma once

#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

#include <cstdint>
#include <map>
#include <utility>

#include "QtBackend.h"

namespace cl::backend::qt {

struct TrayIcon {
    // Qt's icon; null while it waits for a notification area to appear.
    QSystemTrayIcon* icon = nullptr;
    QMenu* published = nullptr;  // what hosts show; its items stand for those of `shownMenu`
    Handle shownMenu = 0;
    QTimer* trayWatch = nullptr;
};
using TrayKey = std::pair<Handle, std::uint32_t>;

// Never destroyed, as exit may come late.
std::map<TrayKey, TrayIcon>& TrayIcons();

}  // namespace cl::backend::qt
