// A window the user asked for takes the keyboard: see Activation.cpp.
#pragma once

#include <cstdint>

class QWidget;

namespace cl::backend::qt {

// Gives the window the keyboard, as the user's request of this moment.
void Activate(QWidget* window);
// The user chose an item of a menu the notification area's host drew; `time` is the
// timestamp the host sent with the choice.
void HostMenuItemChosen(std::uint32_t time);

}  // namespace cl::backend::qt
