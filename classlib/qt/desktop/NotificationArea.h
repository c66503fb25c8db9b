// Whether the desktop has a notification area, asked of the desktop itself.
#pragma once

namespace cl::backend::qt {

// A StatusNotifierItem host registered on the session bus, or an XEmbed tray on the X
// display. Qt decides once per run whether to speak StatusNotifierItem, the first time it
// is asked: until this answers yes, Qt is not asked.
bool NotificationAreaPresent();

}  // namespace cl::backend::qt
