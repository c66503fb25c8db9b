#include <map>
#include <memory>

#include "FormWindow.h"

#include <mmsystem.h>

namespace cl::backend {

using namespace win32;

namespace {

constexpr wchar_t kFormClass[] = L"ClassLibForm";

// Never destroyed: a window torn down during exit must still find its record.
auto& forms = *new std::map<HWND, std::unique_ptr<FormWindow>>;

bool HasOwnVisibleStyle(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// The form itself may still be hidden while this is asked (WM_SHOWWINDOW comes first),
// so a control counts as visible by its own style alone.
bool CanTakeFocus(const FormWindow& form, HWND control) {
    return control && IsWindow(control) && IsChild(form.window, control) && HasOwnVisibleStyle(control) &&
           ::IsWindowEnabled(control);
}

// The form's own dispatch hears the program's messages (WM_USER and up, registered
// ones) and the end of a sound it asked to be told about.
bool ForwardsToForm(UINT message) { return message >= WM_USER || message == MM_MCINOTIFY; }

// The dialog manager's habit: keep the focused control while the form is inactive and
// give focus back to it on return, so it does not fall to the form itself.
bool OnActivate(FormWindow& form, WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(form.window, focus)) form.savedFocus = focus;
        return false;
    }
    if (HIWORD(wParam)) return false;  // minimized
    HWND target = CanTakeFocus(form, form.savedFocus) ? form.savedFocus : form.FirstFocusable();
    if (!target) return false;
    ::SetFocus(target);
    return true;
}

void OnShown(FormWindow& form) {
    form.savedFocus = nullptr;
    if (GetActiveWindow() != form.window) return;
    if (HWND first = form.FirstFocusable()) ::SetFocus(first);
}

// The user changed the colours or the theme: everything is painted again with the
// colours as they are now. Only top-level windows hear of new colours, and pass the
// news on to their common controls; a new theme reaches every window by itself.
void OnColorsChanged(FormWindow& form, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SYSCOLORCHANGE) {
        for (const Child& child : form.children) {
            SendMessageW(child.window, message, wParam, lParam);
            if (child.arrows) SendMessageW(child.arrows, message, wParam, lParam);
        }
    }
    RedrawWindow(form.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void OnPaint(FormWindow& form) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(form.window, &paint);
    if (dc) PaintLabels(form, dc);
    EndPaint(form.window, &paint);
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* created = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        created->window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* form = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form) return DefWindowProcW(window, message, wParam, lParam);

    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, form->Background());
        return 1;
    }
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        OnColorsChanged(*form, message, wParam, lParam);
        break;
    case WM_PAINT:
        OnPaint(*form);
        return 0;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC: {
        LRESULT result = 0;
        if (OnControlNotification(*form, message, wParam, lParam, result)) return result;
        break;
    }
    case WM_CLOSE:
        Deliver([&](EventSink& sink) { sink.CloseRequested(ToHandle(window)); });
        return 0;
    case WM_ACTIVATE:
        if (OnActivate(*form, wParam)) return 0;
        break;
    case WM_SHOWWINDOW:
        if (wParam && lParam == 0) OnShown(*form);
        break;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        forms.erase(window);  // deletes the form's record, fonts and brush
        break;
    default:
        if (ForwardsToForm(message)) {
            bool handled = false;
            Deliver([&](EventSink& sink) {
                handled = sink.FormMessage(ToHandle(window), message, static_cast<std::uintptr_t>(wParam),
                                           static_cast<std::intptr_t>(lParam));
            });
            if (handled) return 0;
        }
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterFormClass() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = FormProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hIcon = LoadIconW(windowClass.hInstance, L"MAINICON");
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.lpszClassName = kFormClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}

}  // namespace

namespace win32 {

FormWindow::~FormWindow() {
    ForgetLabels(*this);
    if (ownBrush) DeleteObject(ownBrush);
}

HBRUSH FormWindow::Background() {
    if (IsSystemColor(color)) return GetSysColorBrush(SystemColorIndex(color));
    if (!ownBrush) ownBrush = CreateSolidBrush(static_cast<COLORREF>(color));
    return ownBrush;
}

HWND FormWindow::FirstFocusable() const {
    const Child* first = nullptr;
    for (const Child& child : children) {
        if (!CanTakeFocus(*this, child.window)) continue;
        if (!first || child.tabOrder < first->tabOrder) first = &child;
    }
    return first ? first->window : nullptr;
}

FormWindow* FormOf(HWND window) {
    auto found = forms.find(window);
    return found == forms.end() ? nullptr : found->second.get();
}

// WS_CLIPCHILDREN keeps the label painting off the buttons; it does not change the frame.
FormStyles StylesOf(const FormDesc& desc) {
    FormStyles styles;
    if (desc.border == BorderStyle::Dialog) {
        styles.style = WS_POPUP | WS_CAPTION | WS_DLGFRAME | WS_CLIPCHILDREN;
        if (desc.systemMenu) styles.style |= WS_SYSMENU;
        styles.exStyle = WS_EX_DLGMODALFRAME;
    } else {
        styles.style = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN;
        if (desc.systemMenu) styles.style |= WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    }
    return styles;
}

}  // namespace win32

Handle CreateFormWindow(const FormDesc& desc) {
    if (!RegisterFormClass()) return 0;
    auto form = std::make_unique<FormWindow>();
    form->color = desc.color;
    FormStyles styles = StylesOf(desc);
    HWND window = CreateWindowExW(styles.exStyle, kFormClass, Widen(desc.caption).c_str(), styles.style,
                                  desc.bounds.left, desc.bounds.top, desc.bounds.width, desc.bounds.height,
                                  ToHwnd(desc.owner), nullptr, GetModuleHandleW(nullptr), form.get());
    if (!window) return 0;
    forms.emplace(window, std::move(form));
    return ToHandle(window);
}

Rect OuterFromClient(const FormDesc& desc, int clientWidth, int clientHeight) {
    FormStyles styles = StylesOf(desc);
    RECT outer{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, styles.style, FALSE, styles.exStyle);
    return {desc.bounds.left, desc.bounds.top, outer.right - outer.left, outer.bottom - outer.top};
}

}  // namespace cl::backend
