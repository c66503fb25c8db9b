// The notification area, the cursor, the foreground window and popup menus.
#include "Win32.h"

#include <shellapi.h>

#include <algorithm>
#include <iterator>

namespace cl::backend {

using namespace win32;

// The size field goes to the shell as given: it tells the shell which layout the
// caller means, and those sizes differ between 32-bit and 64-bit processes.
bool ShellNotifyIcon(std::uint32_t message, const winapi::NOTIFYICONDATAA& data) {
    NOTIFYICONDATAA native{};
    native.cbSize = data.cbSize;
    native.hWnd = ToHwnd(data.hWnd);
    native.uID = data.uID;
    native.uFlags = data.uFlags;
    native.uCallbackMessage = data.uCallbackMessage;
    native.hIcon = reinterpret_cast<HICON>(data.hIcon);
    static_assert(sizeof native.szTip == sizeof data.szTip);
    std::copy(std::begin(data.szTip), std::end(data.szTip), std::begin(native.szTip));
    return Shell_NotifyIconA(message, &native) != 0;
}

unsigned RegisterWindowMessage(const std::string& name) { return RegisterWindowMessageW(Widen(name).c_str()); }

bool GetCursorPos(Point& point) {
    POINT native{};
    if (!::GetCursorPos(&native)) return false;
    point = {native.x, native.y};
    return true;
}

bool SetForegroundWindow(Handle window) { return ::SetForegroundWindow(ToHwnd(window)) != 0; }

// Item ids are 1..n, so that 0 from TrackPopupMenu means nothing was chosen.
Handle CreatePopupMenu(Handle, const std::vector<std::string>& captions) {
    HMENU menu = ::CreatePopupMenu();
    if (!menu) return 0;
    UINT_PTR id = 1;
    for (const std::string& caption : captions) AppendMenuW(menu, MF_STRING, id++, Widen(caption).c_str());
    return reinterpret_cast<Handle>(menu);
}

void DestroyPopupMenu(Handle menu) { DestroyMenu(reinterpret_cast<HMENU>(menu)); }

// The WM_NULL afterwards is the usual fix for a menu shown from a notification icon
// that would otherwise not close on the next click elsewhere.
void TrackPopupMenu(Handle menu, Handle owner, Point at) {
    int chosen = ::TrackPopupMenu(reinterpret_cast<HMENU>(menu), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                  at.x, at.y, 0, ToHwnd(owner), nullptr);
    PostMessageW(ToHwnd(owner), WM_NULL, 0, 0);
    if (chosen > 0) PostMessageW(MessageWindow(), kMenuItemChosenMessage, static_cast<WPARAM>(menu), chosen - 1);
}

}  // namespace cl::backend
