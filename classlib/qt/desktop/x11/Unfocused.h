// A window that comes up without the keyboard: see Unfocused.cpp.
#pragma once

class QWidget;

namespace cl::backend::qt {

// Shows a top-level window without giving it the keyboard, and without the desktop
// announcing it as one that was refused the keyboard. Once shown it takes the keyboard
// when the user clicks into it.
void ShowUnfocused(QWidget* window);

}  // namespace cl::backend::qt
