// Labels and push buttons.
#pragma once

#include "classlib/Controls.h"

namespace cl {

// A text drawn on its form; with AutoSize it takes the size of its text.
class TLabel : public TControl {
  public:
    using TControl::TControl;
    TAlignment Alignment() const { return alignment_; }
    TTextLayout Layout() const { return layout_; }
    bool AutoSize() const { return autoSize_; }
    bool CanFocus() const override { return false; }

    void SetProperty(const std::string& property, const LayoutValue& value) override;

  protected:
    void Describe(backend::ControlDesc& desc) const override;
    void AfterTextChange() override;

  private:
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool autoSize_ = true;
};

// A push button. Enter on its form presses the Default one, Escape the Cancel one.
class TButton : public TControl {
  public:
    using TControl::TControl;
    TNotifyEvent OnClick;
    void Click() override;
    bool Default() const { return default_; }
    bool Cancel() const { return cancel_; }

    void SetProperty(const std::string& property, const LayoutValue& value) override;
    void BindEvent(const std::string& event, const std::any& handler) override;

  protected:
    void Describe(backend::ControlDesc& desc) const override;

  private:
    bool default_ = false;
    bool cancel_ = false;
};

// A check box that the user toggles with a click.
class TCheckBox : public TControl {
  public:
    using TControl::TControl;
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    void Click() override { SetChecked(!checked_); }

    void SetProperty(const std::string& property, const LayoutValue& value) override;

  protected:
    void Describe(backend::ControlDesc& desc) const override;

  private:
    bool checked_ = false;
};

// Radio buttons with the same parent form one group: checking one clears the others.
class TRadioButton : public TControl {
  public:
    using TControl::TControl;
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    void Click() override { SetChecked(true); }

    void SetProperty(const std::string& property, const LayoutValue& value) override;

  protected:
    void Describe(backend::ControlDesc& desc) const override;

  private:
    bool checked_ = false;
};

// A one-line text field; its text is whatever the user has typed.
class TEdit : public TControl {
  public:
    using TControl::TControl;
    std::string Text() const;
    void SetText(const std::string& text);

    void SetProperty(const std::string& property, const LayoutValue& value) override;

  protected:
    void Describe(backend::ControlDesc& desc) const override;
};

}  // namespace cl
