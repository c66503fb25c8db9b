// Visual controls: a position on their form, a text, a font, and a platform object.
#pragma once

#include <cstdint>
#include <string>

#include "classlib/Classes.h"

namespace cl::backend {
struct ControlDesc;
}

namespace cl {

class TForm;

// Colours: 0x00BBGGRR, or one of the system's colours (0xFF000000 plus the system's index
// for it), which the platform looks up when it paints, so that the user's colour scheme
// applies.
constexpr std::uint32_t clYellow = 0x0000FFFF;
constexpr std::uint32_t clBtnFace = 0xFF00000F;
constexpr std::uint32_t clWindowText = 0xFF000008;

constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;
constexpr int SHIFTJIS_CHARSET = 128;

struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;  // negative: character height in pixels
    int Charset = DEFAULT_CHARSET;
    std::uint32_t Color = clWindowText;
};

// Applies the layout's "Font.*" properties; false when the name is not one of them.
bool SetFontProperty(TFont& font, const std::string& property, const LayoutValue& value);

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

class TControl : public TComponent {
  public:
    using TComponent::TComponent;
    ~TControl() override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetBounds(int left, int top, int width, int height);
    bool Visible() const { return visible_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    const TFont& Font() const { return font_; }
    int TabOrder() const { return tabOrder_; }
    TForm* Parent() const { return parent_; }
    std::uintptr_t Handle() const { return handle_; }

    // Creates the platform object; called by the form once its own window exists.
    void CreateHandle(TForm* parent);
    // A click on the platform object (buttons); runs the control's OnClick.
    virtual void Click() {}
    // Whether the control takes the keyboard focus (labels do not).
    virtual bool CanFocus() const { return true; }
    // The keyboard focus has left the control: it takes what the user typed.
    void FocusLost() { TakeTypedValue(); }
    // The user is done typing in the control (the focus leaves it, or Enter sets its
    // dialog): a control that holds a value takes it from the text.
    virtual void TakeTypedValue() {}
    // A spin edit's arrow: +1 or -1.
    virtual void SpinClicked(int) {}

    void SetProperty(const std::string& property, const LayoutValue& value) override;

  protected:
    virtual void Describe(backend::ControlDesc& desc) const = 0;
    virtual void AfterTextChange() {}

    std::string caption_;
    TFont font_;
    bool parentFont_ = true;
    std::uintptr_t handle_ = 0;

  private:
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    int tabOrder_ = 0;
    TForm* parent_ = nullptr;
};

}  // namespace cl
