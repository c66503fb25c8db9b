// Windows' types and the one record of the shell that the program fills in, in their
// Win32 shape, for the program's Windows calls and for every backend. Safe beside
// <windows.h>: nothing here is a macro there.
#pragma once

#include <cstdint>

namespace cl::winapi {

using HWND = std::uintptr_t;
using HICON = std::uintptr_t;
using BOOL = int;
using DWORD = std::uint32_t;
using UINT = unsigned;
using LONG = std::int32_t;  // 32 bits on Windows, whatever the C++ `long` is here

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

}  // namespace cl::winapi
