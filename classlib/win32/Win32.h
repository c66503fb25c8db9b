// What the files of the win32 backend share. Include this rather than <windows.h>:
// it removes the macros that would rename the seam's functions.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef DeleteFile
#undef MessageBox
#undef RegisterWindowMessage
#undef ReplaceFile

#include <string>
#include <string_view>

#include "../core/Backend.h"

namespace cl::backend::win32 {

inline HWND ToHwnd(Handle handle) { return reinterpret_cast<HWND>(handle); }
inline Handle ToHandle(HWND window) { return reinterpret_cast<Handle>(window); }

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// Runs one event of the sink. No exception may unwind through a window procedure:
// one that escapes the sink ends the program here (noexcept).
EventSink* Sink();
template <typename Call>
void Deliver(Call&& call) noexcept {
    if (EventSink* sink = Sink()) call(*sink);
}

// The hidden message-only window that owns the timers and receives chosen menu items.
HWND MessageWindow();
constexpr UINT kMenuItemChosenMessage = WM_APP + 1;  // wParam: menu, lParam: index
// Posted by the application window to itself to pass an activation on (AppWindow.cpp).
constexpr UINT kPassActivationMessage = WM_APP + 2;

// The message that a later start broadcasts to the running copy (RunningCopy.cpp); 0 until
// this process is the running copy.
UINT ComeForwardMessage();

// A colour of the seam as GDI paints it now: system colours are looked up each time.
inline COLORREF ToColorRef(std::uint32_t color) {
    return IsSystemColor(color) ? GetSysColor(SystemColorIndex(color)) : static_cast<COLORREF>(color);
}

// A font as GDI needs it; the caller deletes it.
HFONT CreateGdiFont(const FontDesc& desc);

}  // namespace cl::backend::win32
