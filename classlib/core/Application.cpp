#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "Backend.h"
#include "HandleTable.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/Menus.h"
#include "classlib/WinApi.h"

namespace cl {

TApplication* Application = nullptr;

namespace {

// Events from the platform, each run the way the message loop runs a handler.
class LoopEvents : public backend::EventSink {
  public:
    void TimerTick(unsigned timerId) override {
        if (TTimer* timer = handle_table::FindTimer(timerId)) Application->DispatchTimerTick([timer] { timer->Tick(); });
    }
    void ControlClicked(backend::Handle control) override {
        if (TControl* target = handle_table::FindControl(control)) Application->Dispatch([target] { target->Click(); });
    }
    bool FormMessage(backend::Handle form, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        auto* target = dynamic_cast<TForm*>(handle_table::FindControl(form));
        if (!target) return false;
        TMessage record{message, wParam, lParam, 0, true};
        Application->Dispatch([&] { target->WndProc(record); });
        return record.Handled;
    }
    void CloseRequested(backend::Handle window) override {
        TForm* target = window == Application->Handle() ? Application->MainForm()
                                                         : dynamic_cast<TForm*>(handle_table::FindControl(window));
        if (target) Application->Dispatch([target] { target->Close(); });
    }
    void FocusLost(backend::Handle control) override {
        if (TControl* target = handle_table::FindControl(control)) Application->Dispatch([target] { target->FocusLost(); });
    }
    void SpinClicked(backend::Handle control, int delta) override {
        if (TControl* target = handle_table::FindControl(control))
            Application->Dispatch([target, delta] { target->SpinClicked(delta); });
    }
    void DialogKeyPressed(backend::Handle focused, backend::DialogKey key) override {
        TControl* target = handle_table::FindControl(focused);
        auto* form = dynamic_cast<TForm*>(target);
        TControl* control = form ? nullptr : target;
        if (!form && target) form = target->Parent();
        if (!form) return;
        const TDialogKey dialogKey = key == backend::DialogKey::Enter ? TDialogKey::Enter : TDialogKey::Escape;
        Application->Dispatch([form, control, dialogKey] { form->DialogKey(dialogKey, control); });
    }
    void MenuItemChosen(backend::Handle menu, int itemIndex) override {
        if (TPopupMenu* target = handle_table::FindMenu(menu))
            Application->Dispatch([target, itemIndex] { target->ItemChosen(itemIndex); });
    }
    // The end of the session closes the main form, as the program's own exit does, and
    // ends the program whatever its close handler does: a log-out waits for no box, and
    // the program does not outlive the session.
    void EndRequested() override {
        if (Application->Terminated()) return;
        if (TForm* main = Application->MainForm()) {
            try {
                main->Close();
            } catch (const Exception&) {
            }
        }
        if (!Application->Terminated()) Application->Terminate();
    }
    void CalledByAnotherStart() override {
        if (Application->OnAnotherStart) Application->Dispatch([] { Application->OnAnotherStart(Application); });
    }
};

LoopEvents loopEvents;

}  // namespace

void CreateApplication() {
    backend::SetEventSink(&loopEvents);
    Application = new TApplication();
}

void DestroyApplication() {
    delete Application;
    Application = nullptr;
}

TApplication::TApplication() : TComponent(nullptr) {
    std::string exe = AnsiToUtf8(backend::ModuleFileNameAnsi());
    std::size_t slash = exe.find_last_of("\\/");
    title_ = exe.substr(slash == std::string::npos ? 0 : slash + 1);
    if (std::size_t dot = title_.rfind('.'); dot != std::string::npos) title_.erase(dot);
    window_ = backend::CreateApplicationWindow(title_);
    icon_ = backend::LoadMainIcon();
}

TApplication::~TApplication() {
    Destroying();
    backend::DestroyWindow(window_);
}

void TApplication::Destroying() {
    mainForm_ = nullptr;
    DestroyComponents();
}

void TApplication::AdoptForm(TForm* form) {
    forms_.push_back(form);
    FormVisibilityChanged();
    form->AfterConstruction();
    if (!mainForm_) mainForm_ = form;
}

void TApplication::FormDestroyed(TForm* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    if (mainForm_ == form) mainForm_ = nullptr;
    FormVisibilityChanged();
}

void TApplication::Run() {
    if (showMainForm_ && mainForm_) mainForm_->SetVisible(true);
    backend::RunMessageLoop();
}

void TApplication::Terminate() {
    terminated_ = true;
    backend::Quit();
}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    backend::SetText(window_, title_);
}

std::string TApplication::ExeName() const { return backend::ModuleFileNameAnsi(); }

// The running copy may end between the claim and the call: the claim is then tried
// once more. A copy that holds the key but answers nobody blocks no start.
bool TApplication::HandOverToRunningCopy(const std::string& key) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (backend::ClaimRunningCopy(key)) return false;
        if (backend::CallRunningCopy(key)) return true;
    }
    return false;
}

// The library shows the application window while any form is on show, but only as
// long as the window is still as the library last left it: once the program has shown
// or hidden it itself, the library stands aside until the two agree again.
void TApplication::FormVisibilityChanged() {
    if (!window_) return;
    bool anyVisible = std::any_of(forms_.begin(), forms_.end(), [](TForm* f) { return f->Visible(); });
    if (backend::IsWindowVisible(window_) != windowShownByLibrary_ || anyVisible == windowShownByLibrary_) return;
    backend::ShowWindow(window_, anyVisible ? backend::ShowCommand::ShowNoActivate : backend::ShowCommand::Hide);
    windowShownByLibrary_ = anyVisible;
}

namespace {
// Sets what the running handler was brought by, for as long as it runs.
class HandlerSource {
  public:
    HandlerSource(bool& handlingTimerTick, bool timerTick)
        : flag_(handlingTimerTick), outer_(std::exchange(handlingTimerTick, timerTick)) {}
    ~HandlerSource() { flag_ = outer_; }
    HandlerSource(const HandlerSource&) = delete;
    HandlerSource& operator=(const HandlerSource&) = delete;

  private:
    bool& flag_;
    bool outer_;
};
}  // namespace

void TApplication::Dispatch(const std::function<void()>& handler) { RunHandler(handler, false); }

void TApplication::DispatchTimerTick(const std::function<void()>& handler) { RunHandler(handler, true); }

void TApplication::RunHandler(const std::function<void()>& handler, bool timerTick) {
    HandlerSource source(handlingTimerTick_, timerTick);
    try {
        handler();
    } catch (const Exception& error) {
        ShowException(error);
    }
}

namespace {
// The box's text is built in the ANSI code page, where the last character compares by
// its first byte there: a double-byte character by its lead byte (0x81 and up in
// Shift-JIS), which sorts after '.'. A character the code page cannot hold becomes '?'.
bool LastCharacterSortsAfterFullStop(std::string_view utf8) {
    if (utf8.empty()) return false;
    std::size_t start = utf8.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(utf8[start]) & 0xC0) == 0x80) --start;
    std::optional<std::string> ansi = backend::Utf8ToAnsi(utf8.substr(start));
    const unsigned char first = ansi && !ansi->empty() ? static_cast<unsigned char>(ansi->front()) : '?';
    return first > '.';
}
}  // namespace

void TApplication::ShowException(const Exception& error) {
    std::string text = error.Message();
    if (LastCharacterSortsAfterFullStop(text)) text += '.';
    MessageBox(text, title_, winapi::MB_OK | winapi::MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    std::vector<backend::Handle> disabled;
    for (TForm* form : forms_) {
        if (form->Visible() && backend::IsWindowEnabled(form->Handle())) {
            backend::EnableWindow(form->Handle(), false);
            disabled.push_back(form->Handle());
        }
    }
    int result = backend::MessageBox(window_, text, caption, flags);
    for (backend::Handle window : disabled) backend::EnableWindow(window, true);
    return result;
}

}  // namespace cl
