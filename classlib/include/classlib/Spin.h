// The numeric spin edit: a text field with arrow buttons, holding a whole number.
#pragma once

#include "classlib/StdCtrls.h"
#include "classlib/Types.h"

namespace cl {

// Reading Value converts the text, full-width digits counting as the digits they are;
// text that is no whole number reads as MinValue and the field is reset to it; reading
// does not clamp. Setting Value shows it brought into MinValue..MaxValue (unless the two
// are equal). Leaving the field (or Enter in it) clamps what it holds; the arrows step by
// one within the range and stop at the 32-bit limits, never wrapping.
class TCSpinEdit : public TEdit {
  public:
    using TEdit::TEdit;
    Longint MinValue() const { return minValue_; }
    Longint MaxValue() const { return maxValue_; }
    Longint Value();
    void SetValue(Longint value);

    void TakeTypedValue() override;
    void SpinClicked(int delta) override;

    void SetProperty(const std::string& property, const LayoutValue& value) override;

  protected:
    void Describe(backend::ControlDesc& desc) const override;

  private:
    Longint Clamped(Longint value) const;

    Longint minValue_ = 0;
    Longint maxValue_ = 0;
};

}  // namespace cl
