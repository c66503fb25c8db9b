// The application window: never seen itself, it carries the program's taskbar entry
// while shown and owns the forms, so that they get no entries of their own.
#include "Win32.h"

namespace cl::backend {

using namespace win32;

namespace {

constexpr wchar_t kApplicationClass[] = L"ClassLibApplication";

LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {  // "close" on the taskbar entry
        Deliver([&](EventSink& sink) { sink.CloseRequested(ToHandle(window)); });
        return 0;
    }
    if (message != 0 && message == ComeForwardMessage()) {
        Deliver([](EventSink& sink) { sink.CalledByAnotherStart(); });
        return 0;
    }
    // A click on the taskbar entry activates this invisible window: pass the activation
    // on to the form the user last worked in.
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
        HWND popup = GetLastActivePopup(window);
        if (popup && popup != window && IsWindowVisible(popup) && IsWindowEnabled(popup)) {
            SetActiveWindow(popup);
            return 0;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterApplicationClass() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = ApplicationProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hIcon = LoadIconW(windowClass.hInstance, L"MAINICON");
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.lpszClassName = kApplicationClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}

}  // namespace

Handle CreateApplicationWindow(const std::string& title) {
    if (!RegisterApplicationClass()) return 0;
    constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
    HWND window = CreateWindowExW(0, kApplicationClass, Widen(title).c_str(), style, GetSystemMetrics(SM_CXSCREEN) / 2,
                                  GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    return ToHandle(window);
}

}  // namespace cl::backend
