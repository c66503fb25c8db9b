// How the program's windows come up: whether a window shown or brought forward now
// takes the keyboard.
#pragma once

#include "Backend.h"

namespace cl {

// Show, or ShowNoActivate while a timer tick is handled.
backend::ShowCommand ShowCommandNow();

}  // namespace cl
