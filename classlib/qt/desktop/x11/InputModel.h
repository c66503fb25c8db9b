// A window mapped without the keyboard under compositors that ask the window itself: see
// InputModel.cpp.
#pragma once

class QWidget;

namespace cl::backend::qt {

// The window is mapped with the ICCCM "no input" model (WM_HINTS input false, no
// WM_TAKE_FOCUS): call it before the window is shown. The window gets Qt's model back as soon
// as the pointer moves or presses on it, or KeepKeyboardModel is called.
void MapWithoutKeyboard(QWidget* window);
// The model Qt gave the window: it takes the keyboard when the window manager offers it.
void KeepKeyboardModel(QWidget* window);

}  // namespace cl::backend::qt
