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
// Digits typed in full width (U+FF10 to U+FF19, as a Japanese input method gives them
// until it is switched off) are the digits they stand for; other text stays as it is.
std::string WithHalfWidthDigits(const std::string& text) {
    std::string digits;
    digits.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        if (i + 2 < text.size() && byte(i) == 0xEF && byte(i + 1) == 0xBC && byte(i + 2) >= 0x90 && byte(i + 2) <= 0x99) {
            digits += static_cast<char>('0' + (byte(i + 2) - 0x90));
            i += 2;
        } else {
            digits += text[i];
        }
    }
    return digits;
}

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
    if (ParseWholeNumber(WithHalfWidthDigits(Text()), value)) return value;
    SetText(std::to_string(minValue_));
    return minValue_;
}

void TCSpinEdit::SetValue(Longint value) { SetText(std::to_string(Clamped(value))); }

// A number out of range is clamped, and one typed in full-width digits is shown as the
// number it was read as.
void TCSpinEdit::TakeTypedValue() {
    const std::string text = Text();
    Longint value = Value();
    if (Clamped(value) != value || WithHalfWidthDigits(text) != text) SetValue(value);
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
