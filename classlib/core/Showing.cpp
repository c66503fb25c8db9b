#include "Showing.h"

#include "classlib/Forms.h"

namespace cl {

// A window that comes up by itself, as a break announced by the timer, comes up in front
// without taking the keyboard from whatever has it, the program's own dialogs included:
// what the user types keeps going where they type it. A window the user asked for (the
// tray menu, a button) takes the keyboard as usual.
backend::ShowCommand ShowCommandNow() {
    return Application && Application->HandlingTimerTick() ? backend::ShowCommand::ShowNoActivate
                                                          : backend::ShowCommand::Show;
}

}  // namespace cl
