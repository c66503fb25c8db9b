#include "FormWindow.h"

namespace cl::backend {

using namespace win32;

namespace {

// The dialog manager would send Enter to the default button; a form has none, so Enter
// presses the button, check box or radio button that has the focus, once per key press.
bool PressFocusedButton(const MSG& message) {
    constexpr LPARAM kRepeat = 1 << 30;
    if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN || (message.lParam & kRepeat)) return false;
    const Child* child = ChildOf(message.hwnd);
    if (!child || !child->IsClickable()) return false;
    SendMessageW(GetParent(child->window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(child->window), BN_CLICKED),
                 reinterpret_cast<LPARAM>(child->window));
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
        if (PressFocusedButton(message) || IsKeyForActiveForm(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Quit() { PostQuitMessage(0); }

int MessageBox(Handle owner, const std::string& text, const std::string& caption, unsigned flags) {
    return MessageBoxW(ToHwnd(owner), Widen(text).c_str(), Widen(caption).c_str(), flags);
}

}  // namespace cl::backend
