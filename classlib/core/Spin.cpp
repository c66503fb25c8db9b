#include "classlib/Spin.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "Backend.h"
#include "classlib/Layout.h"

namespace cl {
namespace {
// A whole number with an optional sign, spaces around it allowed; nothing else.
bool ParseWholeNumber(const std::string& text, long& value) {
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
    value = static_cast<long>(parsed);
    return true;
}
}  // namespace

long TCSpinEdit::Clamped(long value) const {
    if (maxValue_ == minValue_) return value;
    if (value < minValue_) return minValue_;
    if (value > maxValue_) return maxValue_;
    return value;
}

long TCSpinEdit::Value() {
    long value = 0;
    if (ParseWholeNumber(Text(), value)) return value;
    SetText(std::to_string(minValue_));
    return minValue_;
}

void TCSpinEdit::SetValue(long value) { SetText(std::to_string(Clamped(value))); }

void TCSpinEdit::FocusLost() {
    long value = Value();
    if (Clamped(value) != value) SetValue(value);
}

void TCSpinEdit::SpinClicked(int delta) { SetValue(Value() + delta); }

void TCSpinEdit::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "MinValue") minValue_ = value.AsInt();
    else if (property == "MaxValue") maxValue_ = value.AsInt();
    else if (property == "Value") caption_ = std::to_string(Clamped(value.AsInt()));
    else TEdit::SetProperty(property, value);
}

void TCSpinEdit::Describe(backend::ControlDesc& desc) const { desc.kind = backend::ControlKind::SpinEdit; }

}  // namespace cl
