// A hidden message-only window for what belongs to no form: timer ticks, and the item
// chosen from a popup menu, which arrives through the loop after the menu has closed.
#include "Win32.h"

namespace cl::backend::win32 {

namespace {

constexpr wchar_t kMessageWindowClass[] = L"ClassLibMessages";

LRESULT CALLBACK MessageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        Deliver([&](EventSink& sink) { sink.TimerTick(static_cast<unsigned>(wParam)); });
        return 0;
    case kMenuItemChosenMessage:
        Deliver([&](EventSink& sink) { sink.MenuItemChosen(static_cast<Handle>(wParam), static_cast<int>(lParam)); });
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND CreateMessageWindow() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = MessageWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kMessageWindowClass;
    if (!RegisterClassExW(&windowClass)) return nullptr;
    return CreateWindowExW(0, kMessageWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance,
                           nullptr);
}

}  // namespace

HWND MessageWindow() {
    static const HWND window = CreateMessageWindow();
    return window;
}

}  // namespace cl::backend::win32
