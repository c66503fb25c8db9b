// The user's input and the foreground: see Input.cpp.
#pragma once

namespace cl::backend::qt {

// Starts watching input to the program's windows (once; the forms call it).
void WatchUserInput();
// Input to the program that reached it by another way than its own windows (a choice in
// a menu the notification area drew).
void UserInputArrived();
// Whether a window the program shows or brings forward may take the keyboard now.
bool MayTakeForeground();
// A window of the program has been shown.
void WindowShown();
// Another start of the program, the user's act just now, hands the foreground over.
void ForegroundHandedOver();

}  // namespace cl::backend::qt
