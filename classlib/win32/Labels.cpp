#include <algorithm>
#include <cstdint>
#include <map>

#include "FormWindow.h"

namespace cl::backend::win32 {

namespace {

// Never destroyed, as the forms that refer to it may outlive any static.
auto& labelForms = *new std::map<Handle, FormWindow*>;

// Window handles are 32-bit values even in a 64-bit process (sign-extended), so there
// a value with bit 32 set and the top bit clear is never one. A 32-bit process has no
// such room: take odd values from the top of the range and skip any live window.
Handle NewLabelHandle() {
    static std::uint32_t counter = 0;
    for (;;) {
        ++counter;
        Handle handle = 0;
        if constexpr (sizeof(Handle) > 4) {
            handle = (Handle{1} << 32) | counter;
        } else {
            handle = Handle{0xC0000001u} + Handle{2} * counter;
        }
        if (!labelForms.contains(handle) && !IsWindow(ToHwnd(handle))) return handle;
    }
}

UINT DrawFlags(const Label& label) {
    UINT flags = DT_SINGLELINE | DT_NOPREFIX;
    if (label.align == HorizontalAlign::Center) flags |= DT_CENTER;
    if (label.align == HorizontalAlign::Right) flags |= DT_RIGHT;
    if (label.layout == VerticalAlign::Center) flags |= DT_VCENTER;
    if (label.layout == VerticalAlign::Bottom) flags |= DT_BOTTOM;
    return flags;
}

RECT ToRect(const Rect& bounds) {
    return {bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
}

}  // namespace

FormWindow* FormOfLabel(Handle handle) {
    auto found = labelForms.find(handle);
    return found == labelForms.end() ? nullptr : found->second;
}

Label* FindLabel(Handle handle) {
    FormWindow* form = FormOfLabel(handle);
    return form ? form->FindLabel(handle) : nullptr;
}

Label* FormWindow::FindLabel(Handle handle) {
    auto found = std::find_if(labels.begin(), labels.end(), [&](const Label& l) { return l.handle == handle; });
    return found == labels.end() ? nullptr : &*found;
}

void FormWindow::InvalidateLabel(const Label& label) const {
    RECT area = ToRect(label.bounds);
    InvalidateRect(window, &area, TRUE);
}

Handle AddLabel(FormWindow& form, const ControlDesc& desc) {
    Label label;
    label.handle = NewLabelHandle();
    label.text = Widen(desc.text);
    label.bounds = desc.bounds;
    label.font = desc.font;
    label.align = desc.align;
    label.layout = desc.layout;
    label.visible = desc.visible;
    form.labels.push_back(label);
    labelForms[label.handle] = &form;
    form.InvalidateLabel(label);
    return label.handle;
}

void RemoveLabel(Handle handle) {
    FormWindow* form = FormOfLabel(handle);
    if (!form) return;
    if (Label* label = form->FindLabel(handle)) {
        form->InvalidateLabel(*label);
        form->labels.erase(form->labels.begin() + (label - form->labels.data()));
    }
    labelForms.erase(handle);
}

void ForgetLabels(const FormWindow& form) {
    for (const Label& label : form.labels) labelForms.erase(label.handle);
}

// Labels let the form's colour show through; an opaque one would fill with that same
// colour, since a label has no colour of its own here.
void PaintLabels(FormWindow& form, HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    for (const Label& label : form.labels) {
        if (!label.visible) continue;
        HFONT font = form.fonts.Get(label.font);
        HGDIOBJ previous = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
        SetTextColor(dc, label.enabled ? ToColorRef(label.font.color) : GetSysColor(COLOR_GRAYTEXT));
        RECT area = ToRect(label.bounds);
        DrawTextW(dc, label.text.c_str(), static_cast<int>(label.text.size()), &area, DrawFlags(label));
        SelectObject(dc, previous);
    }
}

}  // namespace cl::backend::win32
