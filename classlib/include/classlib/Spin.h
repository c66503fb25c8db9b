// The numeric spin edit: a text field with arrow buttons, holding a whole number.
#pragma once

#include "classlib/StdCtrls.h"

namespace cl {

// Reading Value converts the text; text that is no whole number reads as MinValue and
// the field is reset to it; reading does not clamp. Setting Value shows it brought into
// MinValue..MaxValue (unless the two are equal). Leaving the field clamps what it holds;
// the arrows step by one within the range.
class TCSpinEdit : public TEdit {
  public:
    using TEdit::TEdit;
    long MinValue() const { return minValue_; }
    long MaxValue() const { return maxValue_; }
    long Value();
    void SetValue(long value);

    void FocusLost() override;
    void SpinClicked(int delta) override;

    void SetProperty(const std::string& property, const LayoutValue& value) override;

  protected:
    void Describe(backend::ControlDesc& desc) const override;

  private:
    long Clamped(long value) const;

    long minValue_ = 0;
    long maxValue_ = 0;
};

}  // namespace cl
