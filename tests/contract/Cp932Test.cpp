// Code page 932 as the backend converts it, case by case from cp932-cases.txt: the same
// table that the win32 backend's run under Wine checks against Windows' own conversion.
#include <gtest/gtest.h>

#include <string>

#include "Cp932Cases.h"
#include "core/Backend.h"

namespace contract {

// GoogleTest names a case by this, not by its bytes.
void PrintTo(const Cp932Case& c, std::ostream* out) { *out << c.name; }

}  // namespace contract

namespace {

using contract::Cp932Case;

class Cp932Test : public ::testing::TestWithParam<Cp932Case> {};

// Checks that the characters encode to exactly the bytes Windows gives them, or are
// refused as Windows refuses them (no "best fit" stand-ins), and that the bytes decode
// to exactly the characters Windows reads in them.
TEST_P(Cp932Test, ConvertsAsWindows) { EXPECT_EQ(contract::Cp932Mismatch(GetParam()), ""); }

INSTANTIATE_TEST_SUITE_P(Table, Cp932Test, ::testing::ValuesIn(contract::Cp932Cases()),
                         [](const ::testing::TestParamInfo<Cp932Case>& one) { return one.param.name; });

// Checks that text that is no valid UTF-8 is refused whole, whatever else it holds.
TEST(Cp932Encoding, RefusesWhatIsNoUtf8) {
    for (const char* text : {"Ωmega\xC3", "\xC0\xAF.wav", "a\xFF" "b", "\xE3\x81"}) {
        SCOPED_TRACE(contract::Hex(text));
        EXPECT_FALSE(cl::backend::Utf8ToAnsi(text));
    }
    EXPECT_EQ(cl::backend::Utf8ToAnsi("Ωmega"), std::optional<std::string>("\x83\xB6mega"));
}

// Checks the lead bytes of code page 932.
TEST(Cp932LeadBytes, AreThoseOfWindows) { EXPECT_EQ(contract::Cp932LeadByteMismatch(), ""); }

}  // namespace
