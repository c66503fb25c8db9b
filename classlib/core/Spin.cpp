#include "classlib/Spin.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "Backend.h"
#include "classlib/Layout.h"

namespace cl {
namespace {
// A whole number with an optional sign, spaces around it allowed; nothing else.
bool ParseWholeNumber(const std::string& text, Longint& value) {
    const char* begin = text.c_str();
    while (*begin == ' ') ++begin;
    if (*begin == '\0') return false;
    const char* digits = (*begin == '-' || *begin == '+') ? begin + 1 : begin;
    if (!std::isdigit(static_cast<unsigned char>(*digits))) return false;
    char* end = nullptr;
    errno = 0;
    long long parsed = std::strtoll(begin, &end, 10);
    while (*end == ' ') ++end;
    if (*end != '\0' || errno == ERANGE || parsed > 2147483647LL || parsed < -2147483648LL) return false;
    value = static_cast<Longint>(parsed);
    return true;
}
}  // namespace

Longint TCSpinEdit::Clamped(Longint value) const {
    if (maxValue_ == minValue_) return value;
    if (value < minValue_) return minValue_;
    if (value > maxValue_) return maxValue_;
    return value;
}

Longint TCSpinEdit::Value() {
    Longint value = 0;
    if (ParseWholeNumber(Text(), value)) return value;
    SetText(std::to_string(minValue_));
    return minValue_;
}

void TCSpinEdit::SetValue(Longint value) { SetText(std::to_string(Clamped(value))); }

void TCSpinEdit::FocusLost() {
    Longint value = Value();
    if (Clamped(value) != value) SetValue(value);
}

// The step is taken in 64 bits and held at the type's limits: a typed 2147483647 and
// the up arrow stay at the top instead of wrapping to the bottom of the range.
void TCSpinEdit::SpinClicked(int delta) {
    const std::int64_t stepped = std::int64_t{Value()} + delta;
    SetValue(static_cast<Longint>(std::clamp<std::int64_t>(stepped, std::numeric_limits<Longint>::min(),
                                                           std::numeric_limits<Longint>::max())));
}

void TCSpinEdit::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "MinValue") minValue_ = value.AsInt();
    else if (property == "MaxValue") maxValue_ = value.AsInt();
    else if (property == "Value") caption_ = std::to_string(Clamped(value.AsInt()));
    else TEdit::SetProperty(property, value);
}

void TCSpinEdit::Describe(backend::ControlDesc& desc) const { desc.kind = backend::ControlKind::SpinEdit; }

}  // namespace cl
