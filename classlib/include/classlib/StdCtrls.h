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

    void SetProperty(const std::string& property, const LayoutValue& value) override;

  protected:
    void Describe(backend::ControlSpec& spec) const override;
    void AfterTextChange() override;

  private:
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool autoSize_ = true;
};

class TButton : public TControl {
  public:
    using TControl::TControl;
    TNotifyEvent OnClick;
    void Click() override;

    void BindEvent(const std::string& event, const std::any& handler) override;

  protected:
    void Describe(backend::ControlSpec& spec) const override;
};

}  // namespace cl
