// What a backend that is not Windows gives the emulated rules to reach the program's
// windows (the media device's notifications, for one).
#pragma once

#include <cstdint>

#include "../core/Backend.h"

namespace cl::emulated {

// --- Filled by the backend ------------------------------------------------------------
// PostMessage to a form's window: delivered from the program's loop after the current
// call, as the form's own message; dropped when the window has gone by then.
void PostFormMessage(backend::Handle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

}  // namespace cl::emulated
