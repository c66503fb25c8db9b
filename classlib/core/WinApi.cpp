/*
 * Offers calls in the form of the Windows API on top of the backend, whose bool results become 1
 * or 0.
 */
#include "classlib/WinApi.h"

#include <cstring>

#include "Backend.h"
#include "Showing.h"

namespace cl::winapi {

BOOL ShowWindow(HWND window, int command) {
    // Commands other than SW_HIDE are treated alike: ShowCommandNow decides whether the window
    // takes the keyboard.
    return backend::ShowWindow(window, command == SW_HIDE ? backend::ShowCommand::Hide : ShowCommandNow()) ? 1 : 0;
}

BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data) { return backend::ShellNotifyIcon(message, *data) ? 1 : 0; }

BOOL GetCursorPos(POINT* point) {
    backend::Point at;
    bool ok = backend::GetCursorPos(at);
    point->x = at.x;
    point->y = at.y;
    return ok ? 1 : 0;
}

BOOL SetForegroundWindow(HWND window) { return backend::SetForegroundWindow(window) ? 1 : 0; }

char* lstrcpyA(char* destination, const char* source) { return std::strcpy(destination, source); }

UINT RegisterWindowMessageA(const char* name) { return backend::RegisterWindowMessage(name); }

}  // namespace cl::winapi
