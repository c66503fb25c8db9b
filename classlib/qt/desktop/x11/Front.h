// A window in front without the keyboard: see Front.cpp.
#pragma once

class QWidget;

namespace cl::backend::qt {

// Keeps a top-level window in front of the user's work, without the keyboard, until it
// hides or a window of the program becomes active. Call it before the window is shown,
// or while it shows.
void HoldInFront(QWidget* window);
// Lets the window stack as any other again (it takes the keyboard, or is hidden).
void ReleaseFront(QWidget* window);
// Lets the window stack as any other again, for it is to take the keyboard: one on show is
// mapped afresh where only a new map brings a window in front with the keyboard.
void BringForward(QWidget* window);

}  // namespace cl::backend::qt
