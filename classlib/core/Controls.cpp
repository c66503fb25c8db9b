/*
 * Holds the state that controls share and mirrors it to a platform window once there is one.
 * Before CreateHandle runs, setters and layout properties only fill fields; CreateHandle then
 * builds the window from those fields and enters it in the handle table, and later changes of
 * bounds or caption go to both.
 */
#include "classlib/Controls.h"

#include "Backend.h"
#include "HandleTable.h"
#include "classlib/Forms.h"
#include "classlib/Layout.h"

namespace cl {

// Colours reach the backend as they stand, so these constants must already follow its encoding of
// system colours.
static_assert(backend::IsSystemColor(clBtnFace) && backend::SystemColorIndex(clBtnFace) == 15);
static_assert(backend::IsSystemColor(clWindowText) && backend::SystemColorIndex(clWindowText) == 8);
static_assert(!backend::IsSystemColor(clYellow));

backend::FontDesc ToFontDesc(const TFont& font);

backend::FontDesc ToFontDesc(const TFont& font) {
    return {font.Name, font.Height, font.Charset, font.Color};
}

// Returns false for a name that is no font property, so that the caller can go on looking; a known
// name with an unknown character set throws.
bool SetFontProperty(TFont& font, const std::string& property, const LayoutValue& value) {
    if (property == "Font.Name") font.Name = value.AsString();
    else if (property == "Font.Height") font.Height = value.AsInt();
    else if (property == "Font.Charset") {
        const std::string& name = value.AsIdentifier();
        if (name == "SHIFTJIS_CHARSET") font.Charset = SHIFTJIS_CHARSET;
        else if (name == "ANSI_CHARSET") font.Charset = ANSI_CHARSET;
        else if (name == "DEFAULT_CHARSET") font.Charset = DEFAULT_CHARSET;
        else throw EComponentError("unknown character set '" + name + "'");
    } else if (property == "Font.Color") font.Color = value.AsColor();
    else return false;
    return true;
}

TControl::~TControl() {
    // The table entry goes first, so a lookup by this handle finds nothing while the window is
    // torn down. A form has zeroed handle_ by now and skips this.
    if (handle_) {
        handle_table::Remove(handle_);
        backend::DestroyWindow(handle_);
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (handle_) backend::SetBounds(handle_, {left, top, width, height});
}

void TControl::SetCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    if (handle_) backend::SetText(handle_, caption_);
    AfterTextChange();
}

// The form's own window must exist already. Describe comes after the common fields, so a derived
// class can add to them or replace them, and AfterTextChange waits until the handle is set and
// registered.
void TControl::CreateHandle(TForm* parent) {
    parent_ = parent;
    if (parentFont_) font_ = parent->Font();
    backend::ControlDesc desc;
    desc.name = Name();
    desc.text = caption_;
    desc.bounds = {left_, top_, width_, height_};
    desc.font = ToFontDesc(font_);
    desc.visible = visible_;
    desc.tabOrder = tabOrder_;
    Describe(desc);
    handle_ = backend::CreateControl(parent->Handle(), desc);
    handle_table::Add(handle_, this);
    AfterTextChange();
}

// Stores values without touching a window, so it has to run before CreateHandle. Setting a font
// property clears parentFont_, as CreateHandle would otherwise overwrite the font with the form's.
void TControl::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "Left") left_ = value.AsInt();
    else if (property == "Top") top_ = value.AsInt();
    else if (property == "Width") width_ = value.AsInt();
    else if (property == "Height") height_ = value.AsInt();
    else if (property == "Caption") caption_ = value.AsString();
    else if (property == "Visible") visible_ = value.AsBool();
    else if (property == "TabOrder") tabOrder_ = value.AsInt();
    else if (property == "ParentFont") parentFont_ = value.AsBool();
    else if (SetFontProperty(font_, property, value)) parentFont_ = false;
    else UnknownProperty(property);
}

}  // namespace cl
