// Enter and Escape in both dialogs: Enter does what "設定" does, once the field the user
// typed in has taken its value; Escape does what the cancel button does.
#include "CaseName.h"
#include "ProgramFixture.h"
#include "Tracking.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

namespace {

constexpr std::int32_t kMinute = 60000;

class DialogKeysTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        WriteBytes(SettingsFile(), SettingsBytes().Break(10 * kMinute, kMinute, 0).bytes());
        StartAndPassStartup();
    }
};

// The break interval dialog, opened on a stored 10-minute interval: the user acts on a
// control (types into it, clicks it, or tabs to it), then presses a key there.
struct Form2KeyCase {
    const char* name;
    const char* control;
    enum { TypeInto, ClickOn, TabTo } action;
    const char* typed;
    char key;
    bool set;                   // the values were stored and the file written
    std::int32_t storedMinutes;  // the interval afterwards
    const char* fieldAfter;     // what CSpinEdit1 shows afterwards
};
const Form2KeyCase kForm2KeyCases[] = {
    {"Enter in the interval field sets it", "CSpinEdit1", Form2KeyCase::TypeInto, "25", '\r', true, 25, "25"},
    {"Enter sets a number over the maximum clamped", "CSpinEdit1", Form2KeyCase::TypeInto, "5000", '\r', true, 999, "999"},
    {"Enter sets full width digits as the number", "CSpinEdit1", Form2KeyCase::TypeInto, "３０", '\r', true, 30, "30"},
    {"Enter sets text that is no number as the minimum", "CSpinEdit1", Form2KeyCase::TypeInto, "abc", '\r', true, 1, "1"},
    {"Enter in the delay field sets", "CSpinEdit2", Form2KeyCase::TypeInto, "7", '\r', true, 10, "10"},
    {"Enter on the check box sets", "CheckBox2", Form2KeyCase::ClickOn, nullptr, '\r', true, 10, "10"},
    {"Enter on a radio button sets", "RadioButton1", Form2KeyCase::ClickOn, nullptr, '\r', true, 10, "10"},
    {"Enter on the set button sets", "Button1", Form2KeyCase::TabTo, nullptr, '\r', true, 10, "10"},
    {"Enter on the cancel button cancels", "Button2", Form2KeyCase::TabTo, nullptr, '\r', false, 10, "10"},
    {"Escape in the interval field cancels", "CSpinEdit1", Form2KeyCase::TypeInto, "25", '\x1b', false, 10, "25"},
    {"Escape on the check box cancels", "CheckBox2", Form2KeyCase::ClickOn, nullptr, '\x1b', false, 10, "10"},
    {"Escape on the set button cancels", "Button1", Form2KeyCase::TabTo, nullptr, '\x1b', false, 10, "10"},
};
class Form2KeyTest : public DialogKeysTest, public ::testing::WithParamInterface<Form2KeyCase> {};

TEST_P(Form2KeyTest, EnterSetsAndEscapeCancels) {
    const Form2KeyCase& c = GetParam();
    cl::Application->Dispatch([] { Form1->Property1Click(nullptr); });
    const bool checkBoxBefore = sim::ControlNamed("Form2", "CheckBox2").checked;
    switch (c.action) {
        case Form2KeyCase::TypeInto: ASSERT_TRUE(sim::Type("Form2", c.control, c.typed)); break;
        case Form2KeyCase::ClickOn: ASSERT_TRUE(sim::Click("Form2", c.control)); break;
        case Form2KeyCase::TabTo: ASSERT_TRUE(sim::Focus("Form2", c.control)); break;
    }
    const bool checkBoxClicked = sim::ControlNamed("Form2", "CheckBox2").checked;
    sim::ClearLog();
    ASSERT_TRUE(sim::PressKey("Form2", c.key));
    EXPECT_FALSE(Form("Form2").visible) << "the dialog has closed";
    EXPECT_EQ(visibleWindowCount, 0);
    EXPECT_EQ(BreakSettings.breakIntervalMs, c.storedMinutes * kMinute);
    EXPECT_EQ(sim::LogLines("OpenFile write").size(), c.set ? 1u : 0u) << "the settings file was written";
    EXPECT_EQ(Text("Form2", "CSpinEdit1"), c.fieldAfter);
    EXPECT_EQ(sim::ControlNamed("Form2", "CheckBox2").checked, checkBoxClicked) << "the key does not toggle it";
    if (c.action != Form2KeyCase::ClickOn) {
        EXPECT_EQ(checkBoxClicked, checkBoxBefore);
    }
    if (c.set && std::string(c.control) == "CSpinEdit2") {
        EXPECT_EQ(BreakSettings.recheckIntervalMs, 7 * kMinute);
    }
}
INSTANTIATE_TEST_SUITE_P(Keys, Form2KeyTest, ::testing::ValuesIn(kForm2KeyCases), NameOfCase());

// The sound schedule dialog comes up with its set button first in the tab order: Enter
// at once sets it, as a click would.
TEST_F(DialogKeysTest, EnterInTheFreshSoundDialogSets) {
    cl::Application->Dispatch([] { Form1->N1Click(nullptr); });
    ASSERT_EQ(sim::Focused(), sim::ControlNamed("Form3", "Button1").handle);
    ASSERT_TRUE(sim::Click("Form3", "CheckBox2"));
    ASSERT_TRUE(sim::Type("Form3", "Edit10", "fallback.wav"));
    ASSERT_TRUE(sim::Focus("Form3", "Button1"));
    ASSERT_TRUE(sim::PressKey("Form3", '\r'));
    EXPECT_FALSE(Form("Form3").visible);
    EXPECT_EQ(SoundSchedule.entries[kFallbackEntry].enabled, 1);
    EXPECT_STREQ(SoundSchedule.entries[kFallbackEntry].path, "fallback.wav");
}

// Enter in an hour field takes the typed hour clamped before the range is read: 99 is
// stored as 23, not as a range that ends on the fifth day.
TEST_F(DialogKeysTest, EnterInAnHourFieldSetsTheClampedHour) {
    cl::Application->Dispatch([] { Form1->N1Click(nullptr); });
    ASSERT_TRUE(sim::Type("Form3", "Edit2", "row.wav"));
    ASSERT_TRUE(sim::Type("Form3", "CSpinEdit1", "２２"));
    ASSERT_TRUE(sim::Type("Form3", "CSpinEdit3", "99"));
    ASSERT_TRUE(sim::PressKey("Form3", '\r'));
    EXPECT_FALSE(Form("Form3").visible);
    EXPECT_EQ(Text("Form3", "CSpinEdit3"), "23");
    EXPECT_EQ(SoundSchedule.entries[1].enabled, 1);
    EXPECT_EQ(SoundSchedule.entries[1].startSecond, 22 * 3600);
    EXPECT_EQ(SoundSchedule.entries[1].endSecond, 23 * 3600 + 59);
}

TEST_F(DialogKeysTest, EscapeInTheSoundDialogCancels) {
    const auto file = ReadBytes(SettingsFile());
    cl::Application->Dispatch([] { Form1->N1Click(nullptr); });
    ASSERT_TRUE(sim::Click("Form3", "CheckBox1"));
    ASSERT_TRUE(sim::Type("Form3", "Edit1", "start.wav"));
    ASSERT_TRUE(sim::PressKey("Form3", '\x1b'));
    EXPECT_FALSE(Form("Form3").visible);
    EXPECT_EQ(visibleWindowCount, 0);
    EXPECT_EQ(SoundSchedule.entries[kStartupEntry].enabled, 0);
    EXPECT_TRUE(SameSettings(ReadBytes(SettingsFile()), file));
    EXPECT_EQ(Text("Form3", "Edit1"), "start.wav") << "the fields keep what was typed";
}

// A minute typed beyond its range and left by Escape is clamped as the dialog goes (the
// field loses the keyboard): open again, the field shows 59 and "設定" stores 59.
TEST_F(DialogKeysTest, AMinuteLeftByEscapeComesBackClamped) {
    cl::Application->Dispatch([] { Form1->N1Click(nullptr); });
    ASSERT_TRUE(sim::Type("Form3", "CSpinEdit4", "60"));
    ASSERT_TRUE(sim::PressKey("Form3", '\x1b'));
    cl::Application->Dispatch([] { Form1->N1Click(nullptr); });
    EXPECT_EQ(Text("Form3", "CSpinEdit4"), "59");
    ASSERT_TRUE(sim::Type("Form3", "Edit2", "row.wav"));
    ASSERT_TRUE(sim::Click("Form3", "Button1"));
    EXPECT_FALSE(Form("Form3").visible);
    EXPECT_EQ(SoundSchedule.entries[1].enabled, 1);
    EXPECT_EQ(SoundSchedule.entries[1].startSecond, 0);
    EXPECT_EQ(SoundSchedule.entries[1].endSecond, 59 * 60 + 59);
}

// The break window has no set or cancel button: Enter presses the focused button, Escape
// does nothing.
TEST_F(DialogKeysTest, TheBreakWindowAnswersEnterOnlyWithItsButton) {
    sim::Advance(10 * kMinute);
    ASSERT_TRUE(Form("Form1").visible);
    ASSERT_TRUE(sim::PressKey("Form1", '\x1b'));
    EXPECT_TRUE(Form("Form1").visible);
    ASSERT_TRUE(sim::PressKey("Form1", '\r'));
    EXPECT_FALSE(Form("Form1").visible);
}

}  // namespace
