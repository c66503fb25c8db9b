// What a screen reader learns of the two dialogs, built from their real layouts on Qt's
// offscreen platform: the forms' roles and names, the fields' names from their labels,
// the radio buttons' role and state, and the numbers the spin edits show.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include <classlib/Forms.h>

#include "Unit2.h"
#include "Unit3.h"
#include "qt/QtBackend.h"

namespace {

// One Qt application and one set of dialogs for every test of this file.
class AccessibilityTest : public ::testing::Test {
  protected:
    // GoogleTest runs this once per test suite, and FieldNameTest inherits it, so it runs again
    // for that suite. The function-local statics and the check of cl::Application keep the second
    // run from building anything twice.
    static void SetUpTestSuite() {
        // QApplication keeps references to argc and argv for its whole life, so all three are
        // static rather than locals that would die with this call.
        static int argc = 1;
        static char name[] = "qt_backend_tests";
        static char* argv[] = {name, nullptr};
        // Qt picks its platform plugin while QApplication is constructed, so this has to come
        // first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication* application = new QApplication(argc, argv);
        (void)application;
        if (!cl::Application) {
            cl::CreateApplication();
            cl::Application->CreateForm(Form2);
            cl::Application->CreateForm(Form3);
        }
    }

    // Gives null when the control's handle is no QWidget, so each test asserts the result before
    // using it. Qt owns the interface it returns; callers must not delete it.
    static QAccessibleInterface* Of(const cl::TControl* control) {
        auto* widget = cl::backend::qt::As<QWidget>(control->Handle());
        return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }
};

TEST_F(AccessibilityTest, FormsAreDialogsNamedByTheirCaptions) {
    // Built inside the test body because the forms exist only after SetUpTestSuite.
    const std::pair<const cl::TForm*, QString> cases[] = {
        {Form2, QStringLiteral("パウザロプロパティ")},
        {Form3, QStringLiteral("マルチメディア再生ファイルの指定")},
    };
    for (const auto& [form, caption] : cases) {
        SCOPED_TRACE(caption.toStdString());
        QAccessibleInterface* accessible = Of(form);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Dialog);
        EXPECT_EQ(accessible->text(QAccessible::Name), caption);
    }
}

struct Field {
    const char* name;  // the designer's, for the test's name
    // A function instead of a pointer, because GoogleTest collects the parameters before
    // SetUpTestSuite has created the forms. The control is looked up only when the test calls it.
    cl::TControl* (*control)();
    const char* label;
};
// GoogleTest finds this by argument-dependent lookup; without it a failure would print the
// struct's raw bytes.
void PrintTo(const Field& field, std::ostream* out) { *out << field.name << " named \"" << field.label << "\""; }

// WithParamInterface adds only the parameter, as AccessibilityTest already brings in
// testing::Test.
class FieldNameTest : public AccessibilityTest, public ::testing::WithParamInterface<Field> {};

// The label left of a field names it; a column head names every field of its column,
// also below other fields; a field with neither has no name.
TEST_P(FieldNameTest, IsNamedByTheLabelThatStandsForIt) {
    QAccessibleInterface* accessible = Of(GetParam().control());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), GetParam().label);
}

// Test names come from the designer's names, since they must be unique and labels repeat: "時"
// stands for three fields of Form3. The lambdas spell out their return type so that each converts
// to the plain function pointer in Field.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, FieldNameTest,
    ::testing::Values(
        Field{"Form2_CSpinEdit1", []() -> cl::TControl* { return Form2->CSpinEdit1; }, "何分ごとに休憩表示しますか"},
        Field{"Form2_CSpinEdit2", []() -> cl::TControl* { return Form2->CSpinEdit2; }, "何分で自動再監視しますか"},
        Field{"Form3_CSpinEdit1", []() -> cl::TControl* { return Form3->CSpinEdit1; }, "時"},
        Field{"Form3_CSpinEdit2", []() -> cl::TControl* { return Form3->CSpinEdit2; }, "分"},
        Field{"Form3_CSpinEdit3", []() -> cl::TControl* { return Form3->CSpinEdit3; }, "時"},
        Field{"Form3_CSpinEdit4", []() -> cl::TControl* { return Form3->CSpinEdit4; }, "分"},
        Field{"Form3_CSpinEdit31", []() -> cl::TControl* { return Form3->CSpinEdit31; }, "時"},
        Field{"Form3_CSpinEdit32", []() -> cl::TControl* { return Form3->CSpinEdit32; }, "分"},
        Field{"Form3_Edit2", []() -> cl::TControl* { return Form3->Edit2; }, ""}),
    [](const ::testing::TestParamInfo<Field>& param) { return std::string(param.param.name); });

TEST_F(AccessibilityTest, RadioButtonsAreRadioButtonsWithTheLibrarysState) {
    // The forms are shared by the tests, so both states are set here rather than assumed.
    Form2->RadioButton3->SetChecked(true);
    Form2->RadioButton1->SetChecked(false);
    const std::tuple<cl::TRadioButton*, QString, bool> cases[] = {
        {Form2->RadioButton1, QStringLiteral("自動再監視しない"), false},
        {Form2->RadioButton3, QStringLiteral("タイマーで自動再監視"), true},
    };
    for (const auto& [radio, caption, checked] : cases) {
        SCOPED_TRACE(caption.toStdString());
        QAccessibleInterface* accessible = Of(radio);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::RadioButton);
        EXPECT_EQ(accessible->text(QAccessible::Name), caption);
        EXPECT_TRUE(accessible->state().checkable);
        // The flag is a one-bit integer field; the cast lets both sides compare and print as bool.
        EXPECT_EQ(bool(accessible->state().checked), checked);
    }
    QAccessibleInterface* checkBox = Of(Form2->CheckBox2);
    ASSERT_NE(checkBox, nullptr);
    EXPECT_EQ(checkBox->role(), QAccessible::CheckBox);
}

TEST_F(AccessibilityTest, SpinEditsReportTheNumberTheyShow) {
    // One number is set as a value and one as text; both must be reported as integers.
    Form2->CSpinEdit1->SetValue(60);
    Form2->CSpinEdit2->SetText("5");
    Form3->CSpinEdit1->SetText("x");
    const std::tuple<cl::TCSpinEdit*, const char*, QVariant> cases[] = {
        {Form2->CSpinEdit1, "60", QVariant(60)},
        {Form2->CSpinEdit2, "5", QVariant(5)},
        {Form3->CSpinEdit1, "x", QVariant()},  // no number: no value
    };
    for (const auto& [spin, text, value] : cases) {
        SCOPED_TRACE(text);
        QAccessibleInterface* accessible = Of(spin);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::SpinBox);
        QAccessibleValueInterface* values = accessible->valueInterface();
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(values->currentValue(), value);
        // The text is reported even without a number: "x" gives an invalid QVariant above, not 0,
        // but still reads "x" here.
        EXPECT_EQ(accessible->text(QAccessible::Value).toStdString(), text);
    }
}

}  // namespace
