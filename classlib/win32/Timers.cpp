#include "Win32.h"

namespace cl::backend {

// Setting a running timer's id again restarts it with the new interval.
bool StartTimer(unsigned timerId, unsigned intervalMs) {
    HWND window = win32::MessageWindow();
    return window && SetTimer(window, timerId, intervalMs, nullptr) != 0;
}

void StopTimer(unsigned timerId) {
    if (HWND window = win32::MessageWindow()) KillTimer(window, timerId);
}

}  // namespace cl::backend
