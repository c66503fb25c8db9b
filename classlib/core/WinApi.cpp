#include "classlib/WinApi.h"

#include <cstring>

#include "Backend.h"
#include "Showing.h"

namespace cl::winapi {

BOOL ShowWindow(HWND window, int command) {
    return backend::ShowWindow(window, command == SW_HIDE ? backend::ShowCommand::Hide : ShowCommandNow()) ? 1 : 0;
}

BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data) {
    backend::NotifyIconData record;
    record.cbSize = data->cbSize;
    record.hWnd = data->hWnd;
    record.uID = data->uID;
    record.uFlags = data->uFlags;
    record.uCallbackMessage = data->uCallbackMessage;
    record.hIcon = data->hIcon;
    std::memcpy(record.szTip, data->szTip, sizeof record.szTip);
    return backend::ShellNotifyIcon(static_cast<backend::NotifyIconMessage>(message), record) ? 1 : 0;
}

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
