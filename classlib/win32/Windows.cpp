// The calls that work on any handle the library holds: forms, their controls, the
// application window, and the labels a form draws itself.
#include <algorithm>

#include "FormWindow.h"

namespace cl::backend {

using namespace win32;

namespace {

// GetParent may return an owner for a top-level window, so the style bit decides what counts as a
// control.
bool IsChildWindow(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0; }

// A spin edit's arrows follow its edit in everything the library does to it.
HWND ArrowsOf(HWND control) {
    const Child* child = ChildOf(control);
    return child ? child->arrows : nullptr;
}

// Must run while the window still exists, since GetParent finds the form through it.
void ForgetChild(HWND window) {
    FormWindow* form = FormOf(GetParent(window));
    if (!form) return;
    auto& children = form->children;
    // Later records move down to close the gap, so a Child pointer taken before this call may now
    // name another control.
    children.erase(std::remove_if(children.begin(), children.end(), [&](const Child& c) { return c.window == window; }),
                   children.end());
    // The form must not keep the handle of a window about to be destroyed as the place to return
    // focus to.
    if (form->savedFocus == window) form->savedFocus = nullptr;
}

}  // namespace

void DestroyWindow(Handle window) {
    if (FormOfLabel(window)) {
        RemoveLabel(window);
        return;
    }
    HWND hwnd = ToHwnd(window);
    if (IsChildWindow(hwnd)) {
        // The arrows are looked up first, because ForgetChild erases the record that holds their
        // handle.
        if (HWND arrows = ArrowsOf(hwnd)) ::DestroyWindow(arrows);
        ForgetChild(hwnd);
    }
    ::DestroyWindow(hwnd);
}

void SetText(Handle window, const std::string& text) {
    if (Label* label = FindLabel(window)) {
        label->text = Widen(text);
        FormOfLabel(window)->InvalidateLabel(*label);
        return;
    }
    SetWindowTextW(ToHwnd(window), Widen(text).c_str());
}

std::string GetText(Handle window) {
    if (const Label* label = FindLabel(window)) return Narrow(label->text);
    HWND hwnd = ToHwnd(window);
    // The reported length leaves out the terminator, hence the extra place, and may exceed the
    // real one. Resizing to the count copied cuts off both: for "abc" the buffer is 4, 3 are
    // copied and 3 remain. Empty text gives a buffer of 1 and ends as an empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

void SetBounds(Handle window, const Rect& bounds) {
    if (Label* label = FindLabel(window)) {
        FormWindow* form = FormOfLabel(window);
        // Invalidated at the old bounds and again at the new ones, so that the place it leaves is
        // repainted too.
        form->InvalidateLabel(*label);
        label->bounds = bounds;
        form->InvalidateLabel(*label);
        return;
    }
    constexpr UINT kPlaceOnly = SWP_NOACTIVATE | SWP_NOZORDER;
    HWND hwnd = ToHwnd(window);
    if (HWND arrows = ArrowsOf(hwnd)) {
        // The caller's bounds cover the edit and its arrows together. If the arrows were 16 wide,
        // bounds at left 10 with width 100 would give an edit 84 wide at 10 and arrows at 94.
        const int editWidth = bounds.width - kSpinArrowsWidth;
        SetWindowPos(hwnd, nullptr, bounds.left, bounds.top, editWidth, bounds.height, kPlaceOnly);
        SetWindowPos(arrows, nullptr, bounds.left + editWidth, bounds.top, kSpinArrowsWidth, bounds.height, kPlaceOnly);
        return;
    }
    SetWindowPos(hwnd, nullptr, bounds.left, bounds.top, bounds.width, bounds.height, kPlaceOnly);
}

// Children answer in their parent's client coordinates, top-level windows in the screen's.
Rect GetBounds(Handle window) {
    if (const Label* label = FindLabel(window)) return label->bounds;
    HWND hwnd = ToHwnd(window);
    RECT area{};
    GetWindowRect(hwnd, &area);
    // The rectangle is passed as its two corner points, hence the count of 2.
    if (IsChildWindow(hwnd)) MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&area), 2);
    // Adds back what SetBounds took off the edit, so a spin edit reads back the width it was
    // given.
    const int arrowsWidth = ArrowsOf(hwnd) ? kSpinArrowsWidth : 0;
    return {area.left, area.top, area.right - area.left + arrowsWidth, area.bottom - area.top};
}

// The primary screen's top left corner is the origin of screen coordinates.
Rect PrimaryScreenRect() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// The origin may be negative: a 1920-pixel-wide monitor directly left of the primary one makes
// left -1920.
Rect DesktopRect() {
    return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
            GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// Returns whether the window or label was visible before the call, not whether it is now.
bool ShowWindow(Handle window, ShowCommand command) {
    if (Label* label = FindLabel(window)) {
        bool wasVisible = label->visible;
        label->visible = command != ShowCommand::Hide;
        FormOfLabel(window)->InvalidateLabel(*label);
        return wasVisible;
    }
    // Any command other than Hide and Show is carried out without activation.
    int native = command == ShowCommand::Hide ? SW_HIDE : command == ShowCommand::Show ? SW_SHOW : SW_SHOWNA;
    HWND hwnd = ToHwnd(window);
    // The arrows are never activated, even by Show, and their earlier state is ignored: the result
    // comes from the edit alone.
    if (HWND arrows = ArrowsOf(hwnd)) ::ShowWindow(arrows, command == ShowCommand::Hide ? SW_HIDE : SW_SHOWNA);
    const bool wasVisible = ::ShowWindow(hwnd, native) != 0;
    // Showing a form also raises it, even if it was visible already. The command is passed on, so
    // ShowNoActivate still leaves the keyboard where it is.
    if (command != ShowCommand::Hide && FormOf(hwnd)) BringToFront(window, command);
    return wasVisible;
}

bool IsWindowVisible(Handle window) {
    // A label's flag says nothing about its form, so both are checked. For real windows the system
    // call already takes the parents into account.
    if (const Label* label = FindLabel(window)) return label->visible && ::IsWindowVisible(FormOfLabel(window)->window);
    return ::IsWindowVisible(ToHwnd(window)) != 0;
}

// Without activation the window still goes in front of every other, the foreground
// window included, which keeps the keyboard.
void BringToFront(Handle window, ShowCommand how) {
    // A label has no window of its own to raise.
    if (FormOfLabel(window)) return;
    if (how == ShowCommand::ShowNoActivate) {
        SetWindowPos(ToHwnd(window), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    ::SetForegroundWindow(ToHwnd(window));
    BringWindowToTop(ToHwnd(window));
}

void EnableWindow(Handle window, bool enabled) {
    if (Label* label = FindLabel(window)) {
        label->enabled = enabled;
        FormOfLabel(window)->InvalidateLabel(*label);
        return;
    }
    HWND hwnd = ToHwnd(window);
    if (HWND arrows = ArrowsOf(hwnd)) ::EnableWindow(arrows, enabled);
    ::EnableWindow(hwnd, enabled);
}

bool IsWindowEnabled(Handle window) {
    // Only the label's own flag counts, even on a disabled form; the system call below likewise
    // ignores a disabled parent.
    if (const Label* label = FindLabel(window)) return label->enabled;
    return ::IsWindowEnabled(ToHwnd(window)) != 0;
}

void SetFocus(Handle control) {
    if (FormOfLabel(control)) return;  // labels cannot take focus
    ::SetFocus(ToHwnd(control));
}

void SetFont(Handle control, const FontDesc& font) {
    if (Label* label = FindLabel(control)) {
        // The whole description is kept, colour included, for the next time the form paints the
        // label.
        label->font = font;
        FormOfLabel(control)->InvalidateLabel(*label);
        return;
    }
    HWND window = ToHwnd(control);
    if (!IsChildWindow(window)) return;  // a form's own font only serves as its controls' default
    FormWindow* form = FormOf(GetParent(window));
    Child* child = form ? form->FindChild(window) : nullptr;
    if (!child) return;
    // A GDI font carries no colour, so the colour is kept in the control's record, apart from the
    // font.
    child->textColor = font.color;
    SetControlFont(*child, form->fonts.Get(font), true);
}

}  // namespace cl::backend
