// A form's own state: what the form paints itself (its labels), the fonts and brush
// it owns, and where its keyboard focus belongs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Win32.h"

namespace cl::backend::win32 {

// Labels are no windows: the form draws them, and the library reaches each through a
// handle of our own making.
struct Label {
    Handle handle = 0;
    std::wstring text;
    Rect bounds;
    FontDesc font;
    HorizontalAlign align = HorizontalAlign::Left;
    VerticalAlign layout = VerticalAlign::Top;
    bool visible = true;
    bool enabled = true;
};

// A control that is a child window. A spin edit is an edit with an arrow control
// beside it; the library knows only the edit.
struct Child {
    HWND window = nullptr;
    HWND arrows = nullptr;
    ControlKind kind = ControlKind::Button;
    int tabOrder = 0;
    std::uint32_t textColor = 0;

    bool IsClickable() const {
        return kind == ControlKind::Button || kind == ControlKind::CheckBox || kind == ControlKind::RadioButton;
    }
};

class FontCache {
  public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();
    HFONT Get(const FontDesc& desc);

  private:
    std::map<std::tuple<std::string, int, int>, HFONT> fonts_;
};

struct FormWindow {
    HWND window = nullptr;
    std::uint32_t color = 0;
    HBRUSH ownBrush = nullptr;  // for a colour of its own; system colours have the system's
    std::vector<Label> labels;
    std::vector<Child> children;
    FontCache fonts;
    HWND savedFocus = nullptr;

    ~FormWindow();
    // The brush of the form's colour as it is now.
    HBRUSH Background();
    Label* FindLabel(Handle handle);
    void InvalidateLabel(const Label& label) const;
    Child* FindChild(HWND control);
    // The visible, enabled control of lowest tab order.
    HWND FirstFocusable() const;
};

// The child record of a control window, or null.
Child* ChildOf(HWND control);
// Notifications from the form's controls; true when one was handled, with its result.
bool OnControlNotification(FormWindow& form, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
// Where a spin edit's arrows go within the control's bounds: narrow arrows, so that a
// 41-pixel spin edit of the layouts leaves its field room for two digits of a 16-pixel
// Japanese font (some 10 pixels each) and the caret.
constexpr int kSpinArrowsWidth = 15;
// Gives a control its font. A spin edit's field keeps narrow margins whatever the font:
// the margins Windows gives a Japanese font would take the room of a digit.
void SetControlFont(const Child& child, HFONT font, bool redraw);

// The form a window belongs to, or null when it is not one of our forms.
FormWindow* FormOf(HWND window);
// The form window's styles, which also fix its frame.
struct FormStyles {
    DWORD style = 0;
    DWORD exStyle = 0;
};
FormStyles StylesOf(const FormDesc& desc);
// The form drawing a label handle, or null when the handle is no label.
FormWindow* FormOfLabel(Handle handle);
Label* FindLabel(Handle handle);

Handle AddLabel(FormWindow& form, const ControlDesc& desc);
void RemoveLabel(Handle handle);
// Drops the label handles of a form that is going away.
void ForgetLabels(const FormWindow& form);
void PaintLabels(FormWindow& form, HDC dc);

}  // namespace cl::backend::win32
