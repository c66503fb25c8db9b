// The few Windows calls the program makes itself, with the values it passes.
#pragma once

#include "WinConstants.h"
#include "WinTypes.h"

namespace cl::winapi {

BOOL ShowWindow(HWND window, int command);
BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data);
BOOL GetCursorPos(POINT* point);
BOOL SetForegroundWindow(HWND window);
// Copies a zero-terminated ANSI text; the destination must be large enough.
char* lstrcpyA(char* destination, const char* source);
UINT RegisterWindowMessageA(const char* name);

}  // namespace cl::winapi
