#include "FormWindow.h"

namespace cl::backend {

using namespace win32;

namespace {

// Enter and Escape on a form or one of its controls are the library's to answer, as a
// dialog's are, once per key press. (While an input method composes, its keys come as
// VK_PROCESSKEY: the Enter that ends a composition stays the input method's.)
bool IsDialogKey(const MSG& message) {
    constexpr LPARAM kRepeat = 1 << 30;
    if (message.message != WM_KEYDOWN || (message.lParam & kRepeat)) return false;
    if (message.wParam != VK_RETURN && message.wParam != VK_ESCAPE) return false;
    if (!FormOf(message.hwnd) && !ChildOf(message.hwnd)) return false;
    const Handle focused = ToHandle(message.hwnd);
    const DialogKey key = message.wParam == VK_RETURN ? DialogKey::Enter : DialogKey::Escape;
    Deliver([&](EventSink& sink) { sink.DialogKeyPressed(focused, key); });
    return true;
}

// Tab, Shift+Tab, Space and arrow keys among the active form's controls.
bool IsKeyForActiveForm(MSG& message) {
    HWND active = GetActiveWindow();
    return FormOf(active) && IsDialogMessageW(active, &message);
}

}  // namespace

void RunMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogKey(message) || IsKeyForActiveForm(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Quit() { PostQuitMessage(0); }

int MessageBox(Handle owner, const std::string& text, const std::string& caption, unsigned flags) {
    return MessageBoxW(ToHwnd(owner), Widen(text).c_str(), Widen(caption).c_str(), flags);
}

}  // namespace cl::backend
