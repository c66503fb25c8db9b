// The menu a notification icon publishes, for the backend's tests.
#pragma once

#include <QMenu>

#include <cstdint>

#include "QtBackend.h"

namespace cl::backend::qt {

// What a panel shows for the icon (window, id); null when there is no such icon.
QMenu* PublishedMenu(Handle window, std::uint32_t id);

}  // namespace cl::backend::qt
