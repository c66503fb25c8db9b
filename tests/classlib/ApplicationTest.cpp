// The application object: form creation, exception dispatch, modal boxes and the
// taskbar entry's application window.
#include <classlib/ExtCtrls.h>
#include <classlib/Forms.h>
#include <classlib/WinApi.h>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "sim/Sim.h"

namespace {

class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sim::Reset();
        cl::CreateApplication();
        cl::Application->SetTitle("Title");
    }
    void TearDown() override {
        cl::DestroyApplication();
        sim::Reset();
    }
    static void StartLoop() { cl::backend::RunMessageLoop(); }
};

struct PlainForm : cl::TForm {
    explicit PlainForm(cl::TComponent* owner) : cl::TForm(owner) {}
};

PlainForm* formUnderConstruction = nullptr;
bool pointerWasSetBeforeConstructor = false;

struct FailingForm : cl::TForm {
    explicit FailingForm(cl::TComponent* owner) : cl::TForm(owner) {
        pointerWasSetBeforeConstructor = static_cast<void*>(formUnderConstruction) == static_cast<void*>(this);
        throw cl::Exception("cannot build");
    }
};

TEST_F(ApplicationTest, CreateFormSetsThePointerFirstAndClearsItOnFailure) {
    PlainForm* first = nullptr;
    cl::Application->CreateForm(first);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cl::Application->MainForm(), first);

    auto& failing = reinterpret_cast<FailingForm*&>(formUnderConstruction);
    EXPECT_THROW(cl::Application->CreateForm(failing), cl::Exception);
    EXPECT_TRUE(pointerWasSetBeforeConstructor);
    EXPECT_EQ(formUnderConstruction, nullptr);
    EXPECT_EQ(cl::Application->MainForm(), first);
    EXPECT_EQ(cl::Application->Components().size(), 1u);
}

// The last character compares as it is coded in the ANSI code page (932): a double-byte
// one by its lead byte, which sorts after '.'.
struct FullStopCase {
    const char* name;
    const char* message;
    const char* shown;
};
void PrintTo(const FullStopCase& c, std::ostream* out) {
    *out << c.name << ": \"" << c.message << "\" shown as \"" << c.shown << "\"";
}
const FullStopCase kFullStopCases[] = {
    {"letter", "Cannot open", "Cannot open."},
    {"slash", "a/", "a/."},
    {"full stop", "Done.", "Done."},
    {"exclamation mark", "Oops!", "Oops!"},
    {"parenthesis", "(1)", "(1)"},
    {"hyphen", "a-", "a-"},
    {"space", "trailing ", "trailing "},
    {"empty", "", ""},
    {"double byte", "タイマーを取得できません", "タイマーを取得できません."},
    {"double byte full stop", "見つかりません。", "見つかりません。."},
    {"half width katakana", "ｱ", "ｱ."},                               // one byte, 0xB1
    {"outside the code page", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80."},  // shown as '?'
};
class ApplicationFullStopTest : public ApplicationTest, public ::testing::WithParamInterface<FullStopCase> {};

TEST_P(ApplicationFullStopTest, ExceptionBoxAddsAFullStopWhenTheLastCharacterSortsAfterIt) {
    const FullStopCase& c = GetParam();
    cl::Application->ShowException(cl::Exception(c.message));
    ASSERT_FALSE(sim::Boxes().empty());
    const sim::ModalBox& box = sim::Boxes().back();
    EXPECT_EQ(box.text, c.shown);
    EXPECT_EQ(box.caption, "Title");
    EXPECT_EQ(box.flags, cl::winapi::MB_OK | cl::winapi::MB_ICONSTOP);
}
INSTANTIATE_TEST_SUITE_P(LastCharacters, ApplicationFullStopTest, ::testing::ValuesIn(kFullStopCases), NameOfCase());

// Checks that a handler's exception is shown, ends that handler, and the loop goes on.
TEST_F(ApplicationTest, HandlerExceptionIsShownAndTheRestOfTheHandlerIsUndone) {
    StartLoop();
    std::vector<std::string> steps;
    auto* timer = new cl::TTimer(cl::Application);
    timer->SetOnTimer([&](cl::TObject*) {
        steps.push_back("before");
        throw cl::Exception("failed");
        steps.push_back("after");
    });
    sim::Advance(2000);
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "before"}));
    ASSERT_EQ(sim::Boxes().size(), 2u);
    EXPECT_EQ(sim::Boxes()[0].text, "failed.");
    EXPECT_EQ(sim::Boxes()[0].shownAt, 1000);
}

// Checks that a modal box disables the forms on show and keeps ticking while it is up.
TEST_F(ApplicationTest, ModalBoxDisablesFormsAndItsLoopKeepsTicking) {
    StartLoop();
    PlainForm* shown = nullptr;
    PlainForm* hidden = nullptr;
    cl::Application->CreateForm(shown);
    cl::Application->CreateForm(hidden);
    shown->Show();
    std::vector<std::int64_t> ticks;
    auto* timer = new cl::TTimer(cl::Application);
    timer->SetOnTimer([&](cl::TObject*) { ticks.push_back(sim::Now()); });
    bool enabledDuringBox = true;
    sim::OnModalBox([&](const sim::ModalBox&) {
        enabledDuringBox = cl::backend::IsWindowEnabled(shown->Handle());
        sim::Advance(2500);
        return cl::winapi::IDOK;
    });
    EXPECT_EQ(cl::Application->MessageBox("text", "Error!", cl::winapi::MB_OK), cl::winapi::IDOK);
    EXPECT_FALSE(enabledDuringBox);
    EXPECT_TRUE(cl::backend::IsWindowEnabled(shown->Handle()));
    EXPECT_TRUE(cl::backend::IsWindowEnabled(hidden->Handle()));
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000, 2000}));
}

// Checks that the library shows and hides the application window with the forms,
// and stands aside once the program has changed it, until the two agree again.
TEST_F(ApplicationTest, ApplicationWindowFollowsFormsWhileLeftToTheLibrary) {
    PlainForm* a = nullptr;
    PlainForm* b = nullptr;
    cl::Application->CreateForm(a);
    cl::Application->CreateForm(b);
    EXPECT_FALSE(sim::TaskbarEntryShown());
    a->Show();
    EXPECT_TRUE(sim::TaskbarEntryShown());
    b->Show();
    a->Hide();
    EXPECT_TRUE(sim::TaskbarEntryShown());
    b->Hide();
    EXPECT_FALSE(sim::TaskbarEntryShown());

    a->Show();
    cl::winapi::ShowWindow(cl::Application->Handle(), cl::winapi::SW_HIDE);
    b->Show();
    EXPECT_FALSE(sim::TaskbarEntryShown()) << "the library stands aside";
    a->Hide();
    b->Hide();
    cl::winapi::ShowWindow(cl::Application->Handle(), cl::winapi::SW_SHOW);  // agrees again
    EXPECT_TRUE(sim::TaskbarEntryShown());
    a->Show();
    a->Hide();
    EXPECT_FALSE(sim::TaskbarEntryShown()) << "back in the library's hands";
}

TEST_F(ApplicationTest, ClosingTheMainFormTerminatesAndOtherFormsHide) {
    StartLoop();
    PlainForm* main = nullptr;
    PlainForm* other = nullptr;
    cl::Application->CreateForm(main);
    cl::Application->CreateForm(other);
    main->Show();
    other->Show();
    std::vector<std::string> closes;
    other->OnClose = [&](cl::TObject*, cl::TCloseAction& action) {
        closes.push_back(action == cl::caHide ? "other hide" : "other ?");
    };
    other->Close();
    EXPECT_FALSE(other->Visible());
    EXPECT_FALSE(cl::Application->Terminated());
    main->Close();
    EXPECT_TRUE(cl::Application->Terminated());
    EXPECT_TRUE(sim::QuitPosted());
    EXPECT_TRUE(main->Visible()) << "the main form is not hidden by its close";
    EXPECT_EQ(closes, (std::vector<std::string>{"other hide"}));
}

}  // namespace

namespace {

// Checks that a timer's handler runs as a timer tick while an event dispatched inside it
// (by a message box's own loop) does not, and that the tick ends with its handler, also
// when the handler throws.
TEST_F(ApplicationTest, ATimerTickLastsAsLongAsItsHandler) {
    StartLoop();
    auto* timer = new cl::TTimer(cl::Application);
    bool duringTick = false, duringInnerEvent = true, afterInnerEvent = false;
    timer->SetInterval(100);
    timer->SetOnTimer([&](cl::TObject*) {
        timer->SetEnabled(false);
        duringTick = cl::Application->HandlingTimerTick();
        cl::Application->Dispatch([&] { duringInnerEvent = cl::Application->HandlingTimerTick(); });
        afterInnerEvent = cl::Application->HandlingTimerTick();
        throw cl::Exception("the tick fails");
    });
    timer->SetEnabled(true);
    sim::Advance(100);
    ASSERT_EQ(sim::Boxes().size(), 1u) << "the exception box";
    EXPECT_TRUE(duringTick);
    EXPECT_FALSE(duringInnerEvent);
    EXPECT_TRUE(afterInnerEvent);
    EXPECT_FALSE(cl::Application->HandlingTimerTick());
}

}  // namespace
