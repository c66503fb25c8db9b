/*
 * Standard controls: labels, buttons, check boxes, radio buttons and edits. SetProperty takes a
 * control's own layout properties into members and leaves the rest to TControl, and Describe fills
 * the backend's description of the control. Once there is a handle, SetChecked and SetText update
 * both the member and the platform control; before that they change the member alone.
 */
#include "classlib/StdCtrls.h"

#include "Backend.h"
#include "classlib/Layout.h"
#include "classlib/SysUtils.h"

namespace cl {

backend::FontDesc ToFontDesc(const TFont& font);

// An unknown alignment or layout name throws instead of leaving the earlier setting in place.
void TLabel::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "Alignment") {
        const std::string& name = value.AsIdentifier();
        if (name == "taCenter") alignment_ = taCenter;
        else if (name == "taRightJustify") alignment_ = taRightJustify;
        else if (name == "taLeftJustify") alignment_ = taLeftJustify;
        else throw EComponentError("unknown alignment '" + name + "'");
    } else if (property == "Layout") {
        const std::string& name = value.AsIdentifier();
        if (name == "tlCenter") layout_ = tlCenter;
        else if (name == "tlBottom") layout_ = tlBottom;
        else if (name == "tlTop") layout_ = tlTop;
        else throw EComponentError("unknown text layout '" + name + "'");
    } else if (property == "AutoSize") {
        autoSize_ = value.AsBool();
    } else {
        TControl::SetProperty(property, value);
    }
}

void TLabel::Describe(backend::ControlDesc& desc) const {
    desc.kind = backend::ControlKind::Label;
    desc.align = alignment_ == taCenter        ? backend::HorizontalAlign::Center
                 : alignment_ == taRightJustify ? backend::HorizontalAlign::Right
                                                : backend::HorizontalAlign::Left;
    desc.layout = layout_ == tlCenter   ? backend::VerticalAlign::Center
                  : layout_ == tlBottom ? backend::VerticalAlign::Bottom
                                        : backend::VerticalAlign::Top;
}

// An auto-sized label keeps its top-left corner and takes the size of its text.
void TLabel::AfterTextChange() {
    // Without a handle the size stays as it was.
    if (!autoSize_ || !Handle()) return;
    backend::Point size = backend::MeasureText(ToFontDesc(font_), caption_);
    SetBounds(Left(), Top(), size.x, size.y);
}

void TButton::Click() {
    if (OnClick) OnClick(this);
}

void TButton::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "Default") default_ = value.AsBool();
    else if (property == "Cancel") cancel_ = value.AsBool();
    else TControl::SetProperty(property, value);
}

void TButton::BindEvent(const std::string& event, const std::any& handler) {
    if (event != "OnClick") UnknownEvent(event);
    // The cast asks for exactly TNotifyEvent; a handler stored under another type throws
    // std::bad_any_cast.
    OnClick = std::any_cast<TNotifyEvent>(handler);
}

void TButton::Describe(backend::ControlDesc& desc) const { desc.kind = backend::ControlKind::Button; }

}  // namespace cl

namespace cl {

void TCheckBox::SetChecked(bool checked) {
    // Kept in the member as well, so that Describe passes on a state set before the control had a
    // handle.
    checked_ = checked;
    if (Handle()) backend::SetChecked(Handle(), checked);
}

void TCheckBox::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "Checked") checked_ = value.AsBool();
    else TControl::SetProperty(property, value);
}

void TCheckBox::Describe(backend::ControlDesc& desc) const {
    desc.kind = backend::ControlKind::CheckBox;
    desc.checked = checked_;
}

// Checking a button clears the others of its group, which are the radio buttons with the same
// owner and the same parent. If A is checked and B gets true, B is set first, then the loop finds
// A and calls it with false.
void TRadioButton::SetChecked(bool checked) {
    checked_ = checked;
    if (Handle()) backend::SetChecked(Handle(), checked);
    // Unchecking stops here, which also ends the recursion from the loop below: a cleared button
    // never walks over its siblings.
    if (!checked || !Owner()) return;
    for (TComponent* component : Owner()->Components()) {
        auto* other = dynamic_cast<TRadioButton*>(component);
        // Comparing parents keeps groups in different containers of one form independent. Testing
        // checked_ spares the backend calls for buttons that are already clear.
        if (other && other != this && other->Parent() == Parent() && other->checked_) other->SetChecked(false);
    }
}

void TRadioButton::SetProperty(const std::string& property, const LayoutValue& value) {
    // Sets the member only and does not clear the siblings as SetChecked does, so a layout marks
    // at most one button of a group.
    if (property == "Checked") checked_ = value.AsBool();
    else TControl::SetProperty(property, value);
}

void TRadioButton::Describe(backend::ControlDesc& desc) const {
    desc.kind = backend::ControlKind::RadioButton;
    desc.checked = checked_;
}

// While the control has a handle, the platform's text counts, since the user may have typed since
// caption_ was last set.
std::string TEdit::Text() const { return Handle() ? backend::GetText(Handle()) : caption_; }

void TEdit::SetText(const std::string& text) {
    caption_ = text;
    if (Handle()) backend::SetText(Handle(), text);
}

void TEdit::SetProperty(const std::string& property, const LayoutValue& value) {
    // Goes into the same member that SetText writes and that Text returns while there is no
    // handle.
    if (property == "Text") caption_ = value.AsString();
    else TControl::SetProperty(property, value);
}

void TEdit::Describe(backend::ControlDesc& desc) const { desc.kind = backend::ControlKind::Edit; }

}  // namespace cl
