// The spin edit's arithmetic at the limits of its 32-bit values, as on Windows.
#include <classlib/Layout.h>
#include <classlib/Spin.h>

#include <type_traits>

#include "CaseName.h"
#include "ProgramFixture.h"
#include "Unit1.h"
#include "Unit2.h"

namespace {

// The values are Windows' 32-bit LONG on every backend, so an overflow that would wrap
// on Windows overflows here too instead of hiding in a 64-bit `long`.
static_assert(std::is_same_v<decltype(std::declval<cl::TCSpinEdit&>().Value()), std::int32_t>);

class SpinEditTest : public ProgramTest {
  protected:
    static void SetRange(cl::TCSpinEdit* spin, std::int64_t min, std::int64_t max) {
        cl::LayoutValue value;
        value.integer = min;
        spin->SetProperty("MinValue", value);
        value.integer = max;
        spin->SetProperty("MaxValue", value);
    }
};

// Checks that the arrows stop at the range's ends and at the type's limits, never wrap.
struct SaturationCase {
    std::int64_t min, max;
    const char* typed;
    int delta;
    const char* shown;
};
void PrintTo(const SaturationCase& c, std::ostream* out) {
    *out << "range " << c.min << ".." << c.max << ", typed \"" << c.typed << "\", arrow " << c.delta << ", shows \""
         << c.shown << "\"";
}
const SaturationCase kSaturationCases[] = {
    {1, 999, "2147483647", +1, "999"},
    {1, 999, "-2147483648", -1, "1"},
    {1, 999, "2147483646", +1, "999"},
    // Equal bounds mean no range: only the type's limits hold the value.
    {0, 0, "2147483647", +1, "2147483647"},
    {0, 0, "-2147483648", -1, "-2147483648"},
    {0, 0, "2147483646", +1, "2147483647"},
    {0, 0, "-2147483647", -1, "-2147483648"},
    {-2147483648LL, 2147483647LL, "2147483647", +1, "2147483647"},
    {-2147483648LL, 2147483647LL, "-2147483648", -1, "-2147483648"},
};
class SpinEditSaturationTest : public SpinEditTest, public ::testing::WithParamInterface<SaturationCase> {};

TEST_P(SpinEditSaturationTest, ArrowsSaturateAtTheLimits) {
    const SaturationCase& c = GetParam();
    StartAndPassStartup();
    cl::Application->Dispatch([] { Form1->Property1Click(nullptr); });
    SetRange(Form2->CSpinEdit1, c.min, c.max);
    ASSERT_TRUE(sim::Type("Form2", "CSpinEdit1", c.typed));
    ASSERT_TRUE(sim::Spin("Form2", "CSpinEdit1", c.delta));
    EXPECT_EQ(Text("Form2", "CSpinEdit1"), c.shown);
}
INSTANTIATE_TEST_SUITE_P(Limits, SpinEditSaturationTest, ::testing::ValuesIn(kSaturationCases),
                         [](const ::testing::TestParamInfo<SaturationCase>& test) {
                             const SaturationCase& c = test.param;
                             return CaseName("range " + std::to_string(c.min) + " to " + std::to_string(c.max) +
                                             " typed " + c.typed + (c.delta > 0 ? " up" : " down"));
                         });

// Checks what a typed text reads as, and what the field shows once the focus has left
// it: full-width digits (as a Japanese input method types them) count as the digits they
// are; anything else that is no whole number reads as the minimum. The field is the break
// interval, 1 to 999.
struct TypedTextCase {
    const char* name;
    const char* typed;
    std::int32_t read;
    const char* shownAfterLeaving;
};
const TypedTextCase kTypedTextCases[] = {
    {"full width digits", "３０", 30, "30"},
    {"full width digits mixed with half width", "3０", 30, "30"},
    {"every full width digit", "１２３４５６７８９０", 1234567890, "999"},
    {"full width zero below the minimum", "０", 0, "1"},
    {"full width digits with spaces around", " ４２ ", 42, "42"},
    {"full width digits after a minus", "-５", -5, "1"},
    {"half width digits stay as typed", " 42 ", 42, " 42 "},
    {"a full width minus is no sign", "－５", 1, "1"},
    {"a full width space is no space", "　３０", 1, "1"},
    {"a full width decimal point", "３．５", 1, "1"},
    {"digits of another script", "٣٠", 1, "1"},
    {"a unit after the digits", "３０分", 1, "1"},
    {"full width digits beyond 32 bits", "９９９９９９９９９９", 1, "1"},
};
class SpinEditTypedTextTest : public SpinEditTest, public ::testing::WithParamInterface<TypedTextCase> {};

TEST_P(SpinEditTypedTextTest, FullWidthDigitsAreDigits) {
    const TypedTextCase& c = GetParam();
    StartAndPassStartup();
    cl::Application->Dispatch([] { Form1->Property1Click(nullptr); });
    ASSERT_TRUE(sim::Type("Form2", "CSpinEdit1", c.typed));
    EXPECT_EQ(Form2->CSpinEdit1->Value(), c.read);
    ASSERT_TRUE(sim::Type("Form2", "CSpinEdit1", c.typed));
    ASSERT_TRUE(sim::Focus("Form2", "CSpinEdit2"));
    EXPECT_EQ(Text("Form2", "CSpinEdit1"), c.shownAfterLeaving);
}
INSTANTIATE_TEST_SUITE_P(Typed, SpinEditTypedTextTest, ::testing::ValuesIn(kTypedTextCases), NameOfCase());

}  // namespace
