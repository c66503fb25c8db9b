// Controls that are child windows of a form, and what they tell their form.
#include "FormWindow.h"

#include <commctrl.h>

namespace cl::backend {

using namespace win32;

namespace {

// Child ids only tell controls apart in WM_COMMAND; they start above the dialog
// manager's IDOK and IDCANCEL so that Enter and Escape never reach a control by id.
constexpr int kFirstChildId = 100;

struct WindowKind {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

// Check boxes and radio buttons do not change their own state: the library decides it.
WindowKind KindOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::CheckBox: return {L"BUTTON", BS_CHECKBOX, 0};
    case ControlKind::RadioButton: return {L"BUTTON", BS_RADIOBUTTON, 0};
    case ControlKind::Edit:
    case ControlKind::SpinEdit: return {L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    default: return {L"BUTTON", BS_PUSHBUTTON, 0};
    }
}

// The dialog manager tabs through children in z-order, so a control goes right behind
// the last one that comes before it in tab order.
void PlaceInTabOrder(const FormWindow& form, HWND control, int tabOrder) {
    const Child* before = nullptr;
    for (const Child& other : form.children) {
        if (other.tabOrder <= tabOrder && (!before || other.tabOrder >= before->tabOrder)) before = &other;
    }
    HWND after = !before ? HWND_TOP : before->window;
    SetWindowPos(control, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The arrows only report a step: the library owns the value, so the arrow control's
// own position never moves and never meets an end of its range.
HWND CreateSpinArrows(FormWindow& form, HWND edit, const Rect& bounds, bool visible) {
    static const bool registered = [] {
        INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_UPDOWN_CLASS};
        return InitCommonControlsEx(&classes) != FALSE;
    }();
    if (!registered) return nullptr;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | UDS_ARROWKEYS | UDS_NOTHOUSANDS | (visible ? WS_VISIBLE : 0);
    HWND arrows = CreateWindowExW(0, UPDOWN_CLASSW, L"", style, bounds.left + bounds.width - kSpinArrowsWidth,
                                  bounds.top, kSpinArrowsWidth, bounds.height, form.window, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!arrows) return nullptr;
    SendMessageW(arrows, UDM_SETRANGE32, 0, 100);
    SendMessageW(arrows, UDM_SETPOS32, 0, 50);
    SendMessageW(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);  // arrow keys in the edit
    return arrows;
}

Handle CreateChild(FormWindow& form, const ControlDesc& desc) {
    static int nextId = kFirstChildId;
    const WindowKind kind = KindOf(desc.kind);
    const bool spin = desc.kind == ControlKind::SpinEdit;
    Rect bounds = desc.bounds;
    if (spin) bounds.width -= kSpinArrowsWidth;
    DWORD style = WS_CHILD | WS_TABSTOP | kind.style | (desc.visible ? WS_VISIBLE : 0);
    HWND control = CreateWindowExW(kind.exStyle, kind.className, Widen(desc.text).c_str(), style, bounds.left,
                                   bounds.top, bounds.width, bounds.height, form.window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)),
                                   GetModuleHandleW(nullptr), nullptr);
    if (!control) return 0;
    Child child{control, nullptr, desc.kind, desc.tabOrder, desc.font.color};
    SetControlFont(child, form.fonts.Get(desc.font), false);
    if (desc.checked) SendMessageW(control, BM_SETCHECK, BST_CHECKED, 0);
    PlaceInTabOrder(form, control, desc.tabOrder);
    if (spin) {
        // Below every other control and clipped by them (WS_CLIPSIBLINGS): where the
        // layouts let a spin edit's arrows overlap the next field, that field's frame
        // stays whole.
        child.arrows = CreateSpinArrows(form, control, desc.bounds, desc.visible);
        if (child.arrows) SetWindowPos(child.arrows, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    form.children.push_back(child);
    return ToHandle(control);
}

}  // namespace

Handle CreateControl(Handle parentForm, const ControlDesc& desc) {
    FormWindow* form = FormOf(ToHwnd(parentForm));
    if (!form) return 0;
    return desc.kind == ControlKind::Label ? AddLabel(*form, desc) : CreateChild(*form, desc);
}

void SetChecked(Handle control, bool checked) {
    SendMessageW(ToHwnd(control), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool IsChecked(Handle control) { return SendMessageW(ToHwnd(control), BM_GETCHECK, 0, 0) == BST_CHECKED; }

namespace win32 {

// A spin edit's field has no margins: two digits of a 16-pixel Japanese font and the
// caret after them need every pixel inside its frame.
void SetControlFont(const Child& child, HFONT font, bool redraw) {
    constexpr int kSpinFieldLeftMargin = 0, kSpinFieldRightMargin = 0;
    SendMessageW(child.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
    if (child.kind == ControlKind::SpinEdit)
        SendMessageW(child.window, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                     MAKELPARAM(kSpinFieldLeftMargin, kSpinFieldRightMargin));
}

Child* FormWindow::FindChild(HWND control) {
    for (Child& child : children) {
        if (child.window == control) return &child;
    }
    return nullptr;
}

Child* ChildOf(HWND control) {
    FormWindow* form = FormOf(GetParent(control));
    return form ? form->FindChild(control) : nullptr;
}

bool OnControlNotification(FormWindow& form, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_COMMAND: {
        const Child* child = form.FindChild(reinterpret_cast<HWND>(lParam));
        if (!child) return false;
        const Handle handle = ToHandle(child->window);
        if (HIWORD(wParam) == BN_CLICKED && child->IsClickable()) {
            Deliver([&](EventSink& sink) { sink.ControlClicked(handle); });
        } else if (HIWORD(wParam) == EN_KILLFOCUS) {
            Deliver([&](EventSink& sink) { sink.FocusLost(handle); });
        } else {
            return false;
        }
        result = 0;
        return true;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code != UDN_DELTAPOS) return false;
        for (const Child& child : form.children) {
            if (child.arrows != header->hwndFrom) continue;
            const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta > 0 ? 1 : -1;
            const Handle handle = ToHandle(child.window);
            Deliver([&](EventSink& sink) { sink.SpinClicked(handle, delta); });
            result = TRUE;  // keeps the arrow control's position where it is
            return true;
        }
        return false;
    }
    case WM_CTLCOLORSTATIC: {
        // Check boxes and radio buttons stand on the form's own colour.
        const Child* child = form.FindChild(reinterpret_cast<HWND>(lParam));
        if (!child || !(child->kind == ControlKind::CheckBox || child->kind == ControlKind::RadioButton)) return false;
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ToColorRef(child->textColor));
        result = reinterpret_cast<LRESULT>(form.Background());
        return true;
    }
    default:
        return false;
    }
}

}  // namespace win32

}  // namespace cl::backend
