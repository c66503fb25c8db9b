// Forms and the application object.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "classlib/Controls.h"
#include "classlib/Layout.h"
#include "classlib/SysUtils.h"

namespace cl {

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

enum TFormBorderStyle { bsSizeable, bsDialog };
enum class TDialogKey { Enter, Escape };
enum TPosition { poDesigned, poScreenCenter, poDesktopCenter };

struct TMessage {
    unsigned Msg = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
    bool Handled = true;  // false: the platform's default handling runs
};

class TForm : public TControl {
  public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // Outer size; the window shows it at once.
    void SetWidth(int width);
    void SetHeight(int height);
    int ClientWidth() const;
    int ClientHeight() const;
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    bool HasBorderIcons() const { return hasBorderIcons_; }
    std::uint32_t Color() const { return color_; }
    TPosition Position() const { return position_; }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // Makes the form visible and brings it to the front.
    void Show();
    void Hide();
    // Runs OnClose with caHide; closing the main form ends the application.
    void Close();

    TNotifyEvent OnShow;
    TCloseEvent OnClose;

    // The control that a key press reaches (first in the tab order).
    TControl* ActiveControl() const;
    // Enter or Escape, pressed while `focused` (null: the form itself) has the focus.
    void DialogKey(TDialogKey key, TControl* focused);

    // Every message the platform forwards to the form's window.
    virtual void WndProc(TMessage& message);
    // Called by the application once the constructor has finished.
    void AfterConstruction();

    void SetProperty(const std::string& property, const LayoutValue& value) override;
    void BindEvent(const std::string& event, const std::any& handler) override;

  protected:
    // Loads the form's embedded layout: the form's own settings, its components with
    // their settings, the fields and the event handlers, then creates the window.
    void LoadLayout(const std::string& formName, const LayoutBindings& bindings);
    void Describe(backend::ControlDesc& desc) const override;
    void AfterTextChange() override;

  private:
    void CreateWindowHandle();
    void ApplyPosition();
    void LoadChildren(const LayoutObject& object, TComponent* parent,
                      const LayoutBindings& bindings);

    TFormBorderStyle borderStyle_ = bsSizeable;
    bool hasBorderIcons_ = true;
    std::uint32_t color_ = clBtnFace;
    TPosition position_ = poDesigned;
    int clientWidth_ = -1, clientHeight_ = -1;
    bool visible_ = false;
    bool visibleInLayout_ = false;
    bool shownBefore_ = false;
};

class TApplication : public TComponent {
  public:
    TApplication();
    ~TApplication() override;

    void Initialize() {}
    // Creates a form: the pointer is set before the constructor runs and set back to
    // null when construction throws; the first form becomes the main form.
    template <class T>
    void CreateForm(T*& reference) {
        void* memory = ::operator new(sizeof(T));
        reference = static_cast<T*>(memory);
        T* form = nullptr;
        try {
            form = new (memory) T(this);
        } catch (...) {
            reference = nullptr;
            ::operator delete(memory);
            throw;
        }
        AdoptForm(form);
    }

    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);
    std::uintptr_t Handle() const { return window_; }
    std::uintptr_t Icon() const { return icon_; }
    bool ShowMainForm() const { return showMainForm_; }
    void SetShowMainForm(bool show) { showMainForm_ = show; }
    TForm* MainForm() const { return mainForm_; }
    // The executable's full path, in the ANSI code page.
    std::string ExeName() const;

    // One running copy of the program per key, a file that copies must not share (the
    // program's settings file). True when another copy runs with that key: it has been
    // asked to come forward, and this start is to end. False when this process is the
    // running copy from now on, or when no other copy could be reached.
    bool HandOverToRunningCopy(const std::string& key);
    // Runs in the running copy when a later start for its key asks it to come forward.
    TNotifyEvent OnAnotherStart;

    // The standard exception box: the message (with "." when its last character, in the
    // ANSI code page, sorts after "."), the title as caption, an error icon and OK.
    void ShowException(const Exception& error);
    // A modal box: the program's other windows are disabled while it is up, and its
    // own message loop goes on dispatching timer ticks.
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags);

    // Runs an event handler the way the message loop does: an exception of the class
    // library's family is shown in the exception box and the program goes on.
    void Dispatch(const std::function<void()>& handler);
    // The same for a timer's tick: what it shows comes up without the keyboard.
    void DispatchTimerTick(const std::function<void()>& handler);
    // Whether the handler running now is a timer tick's (and not an event dispatched
    // inside it, by a message box's own loop).
    bool HandlingTimerTick() const { return handlingTimerTick_; }

    // Keeps the application window (the taskbar entry) in step with the forms on show,
    // as long as nobody else has changed its visibility behind the library's back.
    void FormVisibilityChanged();
    void FormDestroyed(TForm* form);

  private:
    void AdoptForm(TForm* form);
    void Destroying();
    void RunHandler(const std::function<void()>& handler, bool timerTick);

    std::string title_;
    std::uintptr_t window_ = 0;
    std::uintptr_t icon_ = 0;
    bool showMainForm_ = true;
    bool terminated_ = false;
    bool windowShownByLibrary_ = false;
    bool handlingTimerTick_ = false;
    TForm* mainForm_ = nullptr;
    std::vector<TForm*> forms_;
    friend class TForm;
};

extern TApplication* Application;

// Creates and destroys the application object; the platform's entry point and the
// test fixtures call these around the program's entry point.
void CreateApplication();
void DestroyApplication();

}  // namespace cl
