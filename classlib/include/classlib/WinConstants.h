// Windows' numbers that the program and the backends that are not Windows use: window
// and mouse messages, message boxes, the shell's notify-icon messages and flags. The
// win32 backend takes <windows.h>'s own instead (they are macros there).
#pragma once

#include "WinTypes.h"

namespace cl::winapi {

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

// The size of NOTIFYICONDATAA in its Windows 2000 layout (128-byte tip, balloon members).
constexpr DWORD NOTIFYICONDATAA_V2_SIZE = sizeof(void*) == 4 ? 488 : 504;

constexpr DWORD NIM_ADD = 0;
constexpr DWORD NIM_MODIFY = 1;
constexpr DWORD NIM_DELETE = 2;
constexpr UINT NIF_MESSAGE = 1;
constexpr UINT NIF_ICON = 2;
constexpr UINT NIF_TIP = 4;

}  // namespace cl::winapi
