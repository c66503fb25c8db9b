// The application window: never seen itself, it carries the program's taskbar entry
// while shown and owns the forms, so that they get no entries of their own.
#include "Win32.h"

namespace cl::backend {

using namespace win32;

namespace {

constexpr wchar_t kApplicationClass[] = L"ClassLibApplication";

bool CanTakeActivation(HWND window) { return IsWindowVisible(window) && IsWindowEnabled(window); }

// The program's window nearest the top of the screen's order that can take the activation:
// a form, or a box that a form owns.
HWND FrontWindowOwnedBy(HWND application) {
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w != application && GetAncestor(w, GA_ROOTOWNER) == application && CanTakeActivation(w)) return w;
    }
    return nullptr;
}

LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {  // "close" on the taskbar entry
        Deliver([&](EventSink& sink) { sink.CloseRequested(ToHandle(window)); });
        return 0;
    }
    if (message != 0 && message == ComeForwardMessage()) {
        Deliver([](EventSink& sink) { sink.CalledByAnotherStart(); });
        return 0;
    }
    // A click on the taskbar entry, or the program showing its entry, activates this
    // invisible window: pass the activation on to the form the user last worked in, else,
    // once the activation has settled, to the front-most of the program's windows.
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
        HWND popup = GetLastActivePopup(window);
        if (popup && popup != window && CanTakeActivation(popup)) {
            SetActiveWindow(popup);
            return 0;
        }
        PostMessageW(window, kPassActivationMessage, 0, 0);
    }
    if (message == kPassActivationMessage) {
        if (GetActiveWindow() == window && !IsIconic(window)) {
            if (HWND front = FrontWindowOwnedBy(window)) SetActiveWindow(front);
        }
        return 0;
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
