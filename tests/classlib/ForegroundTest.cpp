// Forms coming up while another program has the keyboard: Windows lets the program take
// it only while the user works with it, and the simulated platform holds it to that rule.
#include <classlib/Forms.h>

#include <gtest/gtest.h>

#include "sim/Sim.h"

namespace {

struct PlainForm : cl::TForm {
    explicit PlainForm(cl::TComponent* owner) : cl::TForm(owner) { SetName("Plain"); }
};

class ForegroundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sim::Reset();
        cl::CreateApplication();
        cl::backend::RunMessageLoop();
        cl::Application->CreateForm(form);
    }
    void TearDown() override {
        cl::DestroyApplication();
        sim::Reset();
    }
    // The user chooses an item of a menu of the program's (its tray menu, say).
    void UserChoosesMenuItem() {
        const cl::backend::Handle menu = cl::backend::CreatePopupMenu(form->Handle(), {"item"});
        cl::backend::TrackPopupMenu(menu, form->Handle(), {0, 0});
        ASSERT_TRUE(sim::ChooseMenuItem(0));
        cl::backend::DestroyPopupMenu(menu);
    }
    // The form, hidden, shown again while another program has the keyboard.
    void ShowAgainOverOtherProgram() {
        form->Hide();
        sim::OtherProgramTakesKeyboard();
        form->Show();
    }

    PlainForm* form = nullptr;
};

// The user has just started the program: its first window takes the keyboard.
TEST_F(ForegroundTest, TheFirstWindowTakesTheKeyboard) {
    sim::OtherProgramTakesKeyboard();
    form->Show();
    EXPECT_EQ(sim::ActiveForm(), "Plain");
}

// A choice in the program's menu lets it take the keyboard for two seconds; later the
// form comes up in front of the other program, which keeps the keyboard.
TEST_F(ForegroundTest, TheUsersInputGrantsTheKeyboardForTwoSeconds) {
    form->Show();
    UserChoosesMenuItem();
    sim::Advance(1999);
    ShowAgainOverOtherProgram();
    EXPECT_EQ(sim::ActiveForm(), "Plain") << "1999 ms after the choice";

    UserChoosesMenuItem();
    sim::Advance(2000);
    ShowAgainOverOtherProgram();
    EXPECT_EQ(sim::ActiveForm(), "") << "2000 ms after the choice";
    EXPECT_EQ(sim::FormsFrontToBack(), std::vector<std::string>{"Plain"});
}

// With no program at the keyboard, the program takes it whenever.
TEST_F(ForegroundTest, NoProgramAtTheKeyboardLetsItTakeIt) {
    form->Show();
    form->Hide();
    sim::Advance(60000);
    form->Show();
    EXPECT_EQ(sim::ActiveForm(), "Plain");
}

}  // namespace
