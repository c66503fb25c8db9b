// Simulated windows and user actions.
#include <filesystem>
#include <stdexcept>

#include "World.h"

namespace sim::detail {

// However the focus moves (the user's click, key or typing, or the program's SetFocus as
// a form comes up), the control that loses it hears of it first, as Windows sends
// WM_KILLFOCUS and Qt a focus-out: a spin edit left with a number beyond its range
// takes the clamped value.
void MoveFocus(Handle form, Handle control) {
    World& world = TheWorld();
    auto current = world.focus.find(form);
    const Handle previous = current == world.focus.end() ? 0 : current->second;
    // The new focus is recorded before the old control is told, so a FocusLost handler that asks
    // for the focus already sees the new one.
    world.focus[form] = control;
    // Focusing the same control again tells nobody. The count check is needed because
    // DestroyWindow leaves focus entries behind, so the previous control may be gone.
    if (previous && previous != control && world.windows.count(previous) && world.sink) world.sink->FocusLost(previous);
}

}  // namespace sim::detail

namespace cl::backend {

using sim::Window;
using sim::WindowKind;
using namespace sim::detail;

namespace {
Handle AddWindow(Window window) {
    // The handle and the painted colours are filled in before the copy into the map, as later
    // changes to this local record would not reach the stored one.
    window.handle = TheWorld().nextHandle++;
    Paint(window);
    TheWorld().windows[window.handle] = window;
    return window.handle;
}

// Whether the program may take the keyboard now, by Windows' rule.
bool MayTakeForeground() {
    const World& world = TheWorld();
    // WindowOf needs an existing window here, which holds because DestroyWindow clears active when
    // that form goes.
    const bool programActive = world.active && WindowOf(world.active).visible;
    return world.foreground.MayTake(world.now, programActive, [] { return !TheWorld().otherProgramActive; });
}

// Puts a form in front of the others, and gives it the keyboard when asked and allowed.
void Raise(Handle form, bool activate) {
    World& world = TheWorld();
    // Erasing first keeps each form in the list once. The last entry is the front one: raising A
    // in {A, B, C} gives {B, C, A}.
    std::erase(world.stacking, form);
    world.stacking.push_back(form);
    // The form has already moved to the front by now; a refusal only withholds the keyboard, and
    // the form that had it keeps it.
    if (!activate || !MayTakeForeground()) return;
    world.active = form;
    world.otherProgramActive = false;
}

const char* CommandName(ShowCommand command) {
    switch (command) {
        case ShowCommand::Hide: return "Hide";
        case ShowCommand::Show: return "Show";
        case ShowCommand::ShowNoActivate: return "ShowNoActivate";
    }
    return "?";
}
}  // namespace

// In this file only MoveFocus tests the sink for null, so one must be set before a user action is
// played.
void SetEventSink(EventSink* sink) { TheWorld().sink = sink; }

// The window starts hidden. Its visible flag, changed by ShowWindow, is what TaskbarEntryShown
// reports.
Handle CreateApplicationWindow(const std::string& title) {
    Window window;
    window.kind = WindowKind::Application;
    window.name = "Application";
    window.text = title;
    Handle handle = AddWindow(window);
    TheWorld().applicationWindow = handle;
    return handle;
}

// A new form is hidden and has no place in the stacking order until it is first shown or raised.
// Its parent is its owner, which may be another form.
Handle CreateFormWindow(const FormDesc& desc) {
    Window window;
    window.kind = WindowKind::Form;
    window.parent = desc.owner;
    window.name = desc.name;
    window.text = desc.caption;
    window.bounds = desc.bounds;
    window.font = desc.font;
    window.border = desc.border;
    window.systemMenu = desc.systemMenu;
    window.color = desc.color;
    return AddWindow(window);
}

Handle CreateControl(Handle parentForm, const ControlDesc& desc) {
    Window window;
    switch (desc.kind) {
        case ControlKind::Label: window.kind = WindowKind::Label; break;
        case ControlKind::Button: window.kind = WindowKind::Button; break;
        case ControlKind::CheckBox: window.kind = WindowKind::CheckBox; break;
        case ControlKind::RadioButton: window.kind = WindowKind::RadioButton; break;
        case ControlKind::Edit: window.kind = WindowKind::Edit; break;
        case ControlKind::SpinEdit: window.kind = WindowKind::SpinEdit; break;
    }
    window.checked = desc.checked;
    window.parent = parentForm;
    window.name = desc.name;
    window.text = desc.text;
    window.bounds = desc.bounds;
    window.font = desc.font;
    // Unlike a form, a control takes its visibility from the description, so it needs no
    // ShowWindow call of its own.
    window.visible = desc.visible;
    window.align = desc.align;
    window.layout = desc.layout;
    window.tabOrder = desc.tabOrder;
    return AddWindow(window);
}

void DestroyWindow(Handle window) {
    World& world = TheWorld();
    world.windows.erase(window);
    // FormsFrontToBack and ActiveForm look up these handles without checking that the window
    // exists, so a destroyed one must leave both places.
    std::erase(world.stacking, window);
    if (world.active == window) world.active = 0;
}

// Writes the record and sends no event, so the program is not told of its own change.
void SetText(Handle window, const std::string& text) { WindowOf(window).text = text; }
std::string GetText(Handle window) { return WindowOf(window).text; }
void SetBounds(Handle window, const Rect& bounds) { WindowOf(window).bounds = bounds; }
Rect GetBounds(Handle window) { return WindowOf(window).bounds; }

// Adds the frame to a client size: with a dialog border 200 x 100 becomes 208 x 126 (4 + 4 across,
// 22 + 4 down), with any other border 216 x 138. Reachable takes the dialog frame off again.
Rect OuterFromClient(const FormDesc& desc, int clientWidth, int clientHeight) {
    if (desc.border == BorderStyle::Dialog)
        return {0, 0, clientWidth + 2 * sim::kFrameSide, clientHeight + sim::kFrameTop + sim::kFrameSide};
    return {0, 0, clientWidth + 16, clientHeight + 38};
}

Rect PrimaryScreenRect() { return TheWorld().primaryScreen; }
Rect DesktopRect() { return TheWorld().desktop; }

// Forms keep an order on screen and one of them may have the keyboard; a form shown comes
// up in front, and without activation leaves the keyboard where it is.
bool ShowWindow(Handle handle, ShowCommand command) {
    Window& window = WindowOf(handle);
    bool wasVisible = window.visible;
    window.visible = command != ShowCommand::Hide;
    // Painting on each show lets a system colour changed while the window was hidden take effect
    // now.
    if (window.visible) Paint(window);
    if (window.kind == WindowKind::Form) {
        World& world = TheWorld();
        // Hiding the active form leaves no form with the keyboard; it is not handed to the next
        // one. The hidden form keeps its place in the stacking order.
        if (command == ShowCommand::Hide && world.active == handle) world.active = 0;
        if (window.visible) {
            // Raise comes before WindowShown, so whether the form may take the keyboard is judged
            // before this showing is reported to the foreground rule.
            Raise(handle, command == ShowCommand::Show);
            world.foreground.WindowShown();
        }
    }
    Record("ShowWindow " + window.name + " " + CommandName(command));
    // The result is whether the window was visible before the call, not whether the call
    // succeeded.
    return wasVisible;
}

bool IsWindowVisible(Handle window) { return WindowOf(window).visible; }

// Does not make the window visible: a hidden form moves to the front of the order, but
// FormsFrontToBack leaves it out until it is shown.
void BringToFront(Handle window, ShowCommand how) {
    Raise(window, how != ShowCommand::ShowNoActivate);
    Record("BringToFront " + WindowOf(window).name + (how == ShowCommand::ShowNoActivate ? " NoActivate" : ""));
}

// Disabling moves neither the focus nor the keyboard; it makes the user actions that check this
// flag fail.
void EnableWindow(Handle handle, bool enabled) {
    Window& window = WindowOf(handle);
    window.enabled = enabled;
    Record(std::string(enabled ? "EnableWindow " : "DisableWindow ") + window.name);
}

bool IsWindowEnabled(Handle window) { return WindowOf(window).enabled; }

// As on Windows, a control that takes the focus makes its form the active one.
void SetFocus(Handle control) {
    if (!control) return;
    const Handle form = WindowOf(control).parent;
    // The focus is kept per form and set even while the form is hidden, so the form comes up with
    // this control focused. Only a visible form is raised.
    MoveFocus(form, control);
    if (WindowOf(form).visible) Raise(form, true);
}

void SetFont(Handle control, const FontDesc& font) {
    Window& window = WindowOf(control);
    window.font = font;
    Paint(window);
}
void SetChecked(Handle control, bool checked) { WindowOf(control).checked = checked; }
bool IsChecked(Handle control) { return WindowOf(control).checked; }

bool GetOpenFileName(Handle, const OpenFileDialogDesc& desc, std::string& fileName) {
    auto& answers = TheWorld().openDialogAnswers;
    // What the dialog offered is noted before the answer is looked at, so cancelled dialogs appear
    // in OpenDialogsShown too.
    TheWorld().openDialogs.push_back(desc);
    Record("GetOpenFileName");
    // With no answer queued the dialog counts as cancelled. In either kind of cancel fileName
    // keeps the caller's value.
    if (answers.empty()) return false;
    std::optional<std::string> answer = answers.front();
    answers.erase(answers.begin());
    if (!answer) return false;
    fileName = *answer;
    return true;
}

std::string UserFolderPath(UserFolder folder) {
    return folder == UserFolder::Music ? TheWorld().musicFolder : TheWorld().homeFolder;
}

bool FolderExists(const std::string& path) {
    std::error_code error;
    // The error_code overload makes a missing or unreadable path give false instead of an
    // exception.
    return std::filesystem::is_directory(path, error);
}

// The simulated system's media devices play these (see Mci.cpp).
std::string MediaFilePatterns() { return "*.wav;*.mid;*.mp3;*.wma;*.cda"; }

// Wide characters take the font's height, ASCII ones half of it.
Point MeasureText(const FontDesc& font, const std::string& text) {
    // A font height may be negative, as in Windows' LOGFONT; only its size matters here.
    int height = font.height < 0 ? -font.height : font.height;
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) width += height / 2;
        else if ((c & 0xC0) != 0x80) width += height;
    }
    return {width, height};
}

Handle LoadMainIcon() { return 0x1C0; }
std::string ModuleFileNameAnsi() { return TheWorld().exePath; }

// Settings lie beside the executable, as on Windows.
std::string SettingsFileLocationAnsi(const std::string& besideExecutableAnsi) { return besideExecutableAnsi; }

}  // namespace cl::backend

namespace sim {

using namespace detail;
using cl::backend::DialogKey;

namespace {
// The pointer leads into the world's own record: later changes show through it, and it must not be
// used once the window is destroyed.
const Window* FindForm(const std::string& name) {
    for (const auto& [handle, window] : TheWorld().windows)
        if (window.kind == WindowKind::Form && window.name == name) return &window;
    return nullptr;
}

const Window* FindControl(Handle form, const std::string& name) {
    for (const auto& [handle, window] : TheWorld().windows)
        if (window.parent == form && window.kind != WindowKind::Form && window.name == name) return &window;
    return nullptr;
}

// The user can reach a control only on a visible, enabled form, inside its client area.
bool Reachable(const Window& control) {
    const Window& form = WindowOf(control.parent);
    // In a form 208 x 126 the client area is 200 x 100, so a control at left 150 with width 60
    // ends at 210 and is out of reach.
    int clientHeight = form.bounds.height - kFrameTop - kFrameSide;
    int clientWidth = form.bounds.width - 2 * kFrameSide;
    // Dispatching makes every control unreachable before the loop runs and after Quit, except
    // while a modal box is up.
    return Dispatching() && form.visible && form.enabled && control.visible && control.enabled &&
           control.bounds.top + control.bounds.height <= clientHeight &&
           control.bounds.left + control.bounds.width <= clientWidth;
}
}  // namespace

const Window& ApplicationWindow() { return WindowOf(TheWorld().applicationWindow); }

const Window& FormNamed(const std::string& formName) {
    const Window* form = FindForm(formName);
    // An unknown name throws instead of giving false, so a misspelt name in a test is not taken
    // for a control the user cannot reach.
    if (!form) throw std::logic_error("sim: no form " + formName);
    return *form;
}

const Window& ControlNamed(const std::string& formName, const std::string& controlName) {
    const Window* control = FindControl(FormNamed(formName).handle, controlName);
    if (!control) throw std::logic_error("sim: no control " + formName + "." + controlName);
    return *control;
}

bool TaskbarEntryShown() { return ApplicationWindow().visible; }

void OtherProgramTakesKeyboard() {
    // The focus entries are left alone, so a form that gets the keyboard back still has the same
    // focused control.
    TheWorld().active = 0;
    TheWorld().otherProgramActive = true;
}

std::string ActiveForm() {
    const Handle active = TheWorld().active;
    return active && WindowOf(active).visible ? WindowOf(active).name : std::string();
}

std::vector<std::string> FormsFrontToBack() {
    std::vector<std::string> names;
    const auto& stacking = TheWorld().stacking;
    for (auto form = stacking.rbegin(); form != stacking.rend(); ++form)
        if (WindowOf(*form).visible) names.push_back(WindowOf(*form).name);
    return names;
}

Handle Focused() {
    for (const auto& [form, control] : TheWorld().focus)
        if (TheWorld().windows.count(form) && WindowOf(form).visible) return control;
    return 0;
}

// A click moves the focus first: the control that loses it hears of it before the
// click arrives, as on the platform.
bool Click(const std::string& formName, const std::string& controlName) {
    const Window& control = ControlNamed(formName, controlName);
    const bool clickable = control.kind == WindowKind::Button || control.kind == WindowKind::CheckBox ||
                           control.kind == WindowKind::RadioButton;
    if (!clickable || !Reachable(control)) return false;
    Record("Click " + formName + "." + controlName);
    UserInput();
    MoveFocus(control.parent, control.handle);
    // The checked field is not touched by the click itself; SetChecked is what changes it, so the
    // mark depends on how the program answers.
    TheWorld().sink->ControlClicked(control.handle);
    return true;
}

bool Type(const std::string& formName, const std::string& editName, const std::string& text) {
    const Window& edit = ControlNamed(formName, editName);
    if ((edit.kind != WindowKind::Edit && edit.kind != WindowKind::SpinEdit) || !Reachable(edit)) return false;
    UserInput();
    // The focus moves before the text changes, so the control being left has dealt with its own
    // value first. No event announces the new text; the program reads it with GetText.
    MoveFocus(edit.parent, edit.handle);
    WindowOf(edit.handle).text = text;
    return true;
}

bool Focus(const std::string& formName, const std::string& controlName) {
    const Window& control = ControlNamed(formName, controlName);
    if (control.kind == WindowKind::Label || !Reachable(control)) return false;
    UserInput();
    MoveFocus(control.parent, control.handle);
    return true;
}

bool Spin(const std::string& formName, const std::string& spinName, int delta) {
    const Window& spin = ControlNamed(formName, spinName);
    if (spin.kind != WindowKind::SpinEdit || !Reachable(spin)) return false;
    UserInput();
    MoveFocus(spin.parent, spin.handle);
    // Only the direction is passed on; the number in the edit changes when the program sets it.
    TheWorld().sink->SpinClicked(spin.handle, delta);
    return true;
}

void AnswerOpenDialog(std::optional<std::string> fileName) {
    // An empty optional uses up one turn: after queuing nothing and then "a.wav", the first dialog
    // is cancelled and the second returns a.wav.
    TheWorld().openDialogAnswers.push_back(std::move(fileName));
}

const std::vector<cl::backend::OpenFileDialogDesc>& OpenDialogsShown() { return TheWorld().openDialogs; }

void SetUserFolders(const std::string& music, const std::string& home) {
    TheWorld().musicFolder = music;
    TheWorld().homeFolder = home;
}

// A key goes to the focused control of the form (or the form itself when none has the
// focus); the form's size does not matter. Space presses a focused button, check box or
// radio button; Enter and Escape are the form's to answer, as a dialog does.
bool PressKey(const std::string& formName, char key) {
    const Window& form = FormNamed(formName);
    if (!Dispatching() || !form.visible || !form.enabled) return false;
    auto focus = TheWorld().focus.find(form.handle);
    // Without a focus entry the form's own handle stands in, so the log line names the form twice
    // and Space presses nothing.
    const Handle focused = focus == TheWorld().focus.end() ? form.handle : focus->second;
    const Window& control = WindowOf(focused);
    Record("Key " + formName + "." + control.name);
    UserInput();
    if (key == '\r' || key == '\x1b') {
        TheWorld().sink->DialogKeyPressed(focused, key == '\r' ? DialogKey::Enter : DialogKey::Escape);
        // True says that the key reached the form, whether or not a button answered it.
        return true;
    }
    const bool clickable = control.kind == WindowKind::Button || control.kind == WindowKind::CheckBox ||
                           control.kind == WindowKind::RadioButton;
    // Other keys, and Space on an edit, give false, though the key has by now been logged and
    // counted as user input.
    if (key != ' ' || !clickable) return false;
    TheWorld().sink->ControlClicked(control.handle);
    return true;
}

bool RequestClose(Handle window) {
    if (!Dispatching()) return false;
    // True means that the request was delivered; the program may still keep the window open.
    TheWorld().sink->CloseRequested(window);
    return true;
}

void SendMessage(Handle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    // Delivered at once, or dropped when the loop is not dispatching, whereas PostFormMessage
    // queues its message until the loop runs.
    if (Dispatching()) TheWorld().sink->FormMessage(window, message, wParam, lParam);
}

}  // namespace sim
