#include "classlib/WinApi.h"

#include "Backend.h"

namespace cl::winapi {

BOOL ShowWindow(HWND window, int command) {
    return backend::ShowWindow(window, command == SW_HIDE ? backend::ShowCommand::Hide : backend::ShowCommand::Show)
               ? 1
               : 0;
}

}  // namespace cl::winapi
