// The few Windows calls the program makes itself, with the values it passes.
#pragma once

#include <cstdint>

namespace cl::winapi {

using HWND = std::uintptr_t;
using HICON = std::uintptr_t;
using BOOL = int;
using DWORD = std::uint32_t;
using UINT = unsigned;
using LONG = std::int32_t;  // 32 bits on Windows, whatever the C++ `long` is here

constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_ICONSTOP = 0x10;
constexpr int IDOK = 1;

constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONUP = 0x0208;

struct POINT {
    LONG x = 0;
    LONG y = 0;
};

// The members of the shell's ANSI notify-icon record that a program fills in.
struct NOTIFYICONDATAA {
    DWORD cbSize = 0;
    HWND hWnd = 0;
    UINT uID = 0;
    UINT uFlags = 0;
    UINT uCallbackMessage = 0;
    HICON hIcon = 0;
    char szTip[128] = {};
};
// The size of the record in its Windows 2000 layout (128-byte tip, balloon members).
constexpr DWORD NOTIFYICONDATAA_V2_SIZE = sizeof(void*) == 4 ? 488 : 504;

constexpr DWORD NIM_ADD = 0;
constexpr DWORD NIM_MODIFY = 1;
constexpr DWORD NIM_DELETE = 2;
constexpr UINT NIF_MESSAGE = 1;
constexpr UINT NIF_ICON = 2;
constexpr UINT NIF_TIP = 4;

BOOL ShowWindow(HWND window, int command);
BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data);
BOOL GetCursorPos(POINT* point);
BOOL SetForegroundWindow(HWND window);
// Copies a zero-terminated ANSI text; the destination must be large enough.
char* lstrcpyA(char* destination, const char* source);
UINT RegisterWindowMessageA(const char* name);

}  // namespace cl::winapi
