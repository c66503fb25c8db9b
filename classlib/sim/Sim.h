// The simulated platform: windows as inspectable records, a virtual clock that fires
// timers in due order, a log of platform calls, scripted user actions, and modal boxes
// that a test answers while their nested loop keeps ticking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../core/Backend.h"

namespace sim {

using cl::backend::Handle;
using cl::backend::Rect;

enum class WindowKind { Application, Form, Label, Button, CheckBox, RadioButton, Edit, SpinEdit, Menu };

struct Window {
    Handle handle = 0;
    WindowKind kind = WindowKind::Form;
    Handle parent = 0;
    std::string name;
    std::string text;
    Rect bounds;
    bool visible = false;
    bool enabled = true;
    cl::backend::FontDesc font;
    cl::backend::BorderStyle border = cl::backend::BorderStyle::Sizeable;
    bool systemMenu = true;
    std::uint32_t color = 0;  // as described: a system colour stays one here
    // What the window was last painted with, system colours looked up: its background
    // (forms) and its text.
    std::uint32_t paintedColor = 0;
    std::uint32_t paintedTextColor = 0;
    cl::backend::HorizontalAlign align = cl::backend::HorizontalAlign::Left;
    cl::backend::VerticalAlign layout = cl::backend::VerticalAlign::Top;
    int tabOrder = 0;
    bool checked = false;
    std::vector<std::string> items;  // menus
};

struct ModalBox {
    std::string text;
    std::string caption;
    unsigned flags = 0;
    std::int64_t shownAt = 0;
};

// The steps of writing and replacing a file that a test can make fail.
enum class FileStep { Create, Write, Flush, Close, Replace, Delete };

// Frame of a dialog-border form: 4 px at the sides and bottom, 22 px at the top.
constexpr int kFrameSide = 4;
constexpr int kFrameTop = 22;
// One screen of this size is the whole desktop unless a test sets others.
constexpr Rect kDesktop{0, 0, 1024, 768};

// A fresh world: no windows, no timers, the clock at 0, an empty log.
void Reset();

// --- Process --------------------------------------------------------------------------
void SetExecutablePath(const std::string& pathAnsi);
// The user's session ends (log-out), or the process is told to end (a termination
// signal). It reaches the program once its loop runs.
void EndSession();

// --- Other copies of the program ---------------------------------------------------------
// Whether another process is the running copy for a key, and whether it answers a call
// (one that hangs, or another user's, does not); None once it has ended, however.
enum class OtherCopy { None, Answers, Silent };
void SetOtherCopy(const std::string& keyAnsi, OtherCopy copy);
// The keys this process holds as the running copy.
std::vector<std::string> ClaimedCopies();
// A later start asks this process, the running copy for the key, to come forward; it
// hears the call once its loop runs. False when it is not that copy.
bool StartAgain(const std::string& keyAnsi);

// --- Screens ---------------------------------------------------------------------------
// The primary screen (its top left is the origin) and the desktop spanning every screen.
void SetScreens(const Rect& primaryScreen, const Rect& desktop);

// --- Clock and timers -------------------------------------------------------------------
std::int64_t Now();
// Moves the clock on, firing every timer that falls due, in due order.
void Advance(std::int64_t ms);
// Whether a timer runs, and with which interval.
bool TimerRunning(unsigned id);
int RunningTimerCount();
// Refuses every timer start from now on (the system has none left), or only once
// `allowedStarts` more starts have succeeded.
void RefuseTimers(bool refuse, int allowedStarts = 0);

// --- Windows ----------------------------------------------------------------------------
const Window& ApplicationWindow();
// The form window with this designer name; the control of that name on it.
const Window& FormNamed(const std::string& formName);
const Window& ControlNamed(const std::string& formName, const std::string& controlName);
bool TaskbarEntryShown();
Handle Focused();
// Another program takes the keyboard, as when the user clicks into it. The program gets
// it back as Windows lets a program take the foreground (emulated/Foreground.h).
void OtherProgramTakesKeyboard();
// The form on show that has the keyboard (empty when none has), and the forms on show
// from the front one to the back one.
std::string ActiveForm();
std::vector<std::string> FormsFrontToBack();

// --- System colours ---------------------------------------------------------------------
// Sets the colour behind a system colour index (8 window text, 15 button face...). Windows
// show it once they repaint: when shown, or when told of the change.
void SetSystemColor(int index, std::uint32_t rgb);
// The system tells every window that its colours have changed (WM_SYSCOLORCHANGE).
void SendSystemColorsChanged();

// --- User actions (false when the user could not reach the target) -------------------
bool Click(const std::string& formName, const std::string& buttonName);
// A key on the form's focused control: ' ' (space), '\r' (Enter) or '\x1b' (Escape).
bool PressKey(const std::string& formName, char key);
// Clicks into an edit (the focus moves there) and replaces its text.
bool Type(const std::string& formName, const std::string& editName, const std::string& text);
// Moves the focus to a control as the Tab key would, pressing nothing.
bool Focus(const std::string& formName, const std::string& controlName);
// Presses a spin edit's arrow: +1 up, -1 down (the focus moves there).
bool Spin(const std::string& formName, const std::string& spinName, int delta);
// The file-open dialog's next answers, in order: a path, or nothing for a cancel.
void AnswerOpenDialog(std::optional<std::string> fileName);
// What each file-open dialog offered, in the order they were shown.
const std::vector<cl::backend::OpenFileDialogDesc>& OpenDialogsShown();
// The user's music and home folders (host paths; empty: none).
void SetUserFolders(const std::string& music, const std::string& home);
bool RequestClose(Handle window);
void SendMessage(Handle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

// --- Notification area, cursor and popup menus -----------------------------------------
std::vector<cl::winapi::NOTIFYICONDATAA> TrayIcons();
// The tip the notification area shows on the icon (window, id), as the user reads it (code
// page 932 converted); nothing when there is no such icon.
std::optional<std::string> TrayTip(Handle window, std::uint32_t id);
// The shell restarts: its icons are gone and it announces its new taskbar.
void RecreateTaskbar();
void SetCursorPos(int x, int y);
// The captions of the popup menu on show, empty when none is.
std::vector<std::string> OpenMenu();
cl::backend::Point OpenMenuPosition();
// The captions of each popup menu that belongs to a window, whether on show or not.
std::vector<std::vector<std::string>> MenusOf(Handle window);
// Chooses an item of the menu on show, which then closes.
bool ChooseMenuItem(int index);
void DismissMenu();

// --- Local time and MCI --------------------------------------------------------------------
// The local time of day at this moment of the virtual clock (09:00 at 0 by default).
void SetTimeOfDay(int hour, int minute, int second, int millisecond = 0);
std::vector<std::uint32_t> OpenDevices();
std::string DevicePath(std::uint32_t id);
bool DevicePlaying(std::uint32_t id);
// The device's door opens (a CD drive), as if ejected by hand.
void OpenDoor(std::uint32_t id);

// --- Modal boxes -----------------------------------------------------------------------
// Answers each box; runs while the box is up, so it may move the clock (ticks are
// dispatched from the box's own loop). Without a handler a box is answered IDOK at once.
void OnModalBox(std::function<int(const ModalBox&)> handler);
const std::vector<ModalBox>& Boxes();
int ModalDepth();

// --- Message loop ----------------------------------------------------------------------
bool LoopRunning();
bool QuitPosted();

// --- Files -------------------------------------------------------------------------------
// Files are the host's real files, held to Windows' rules: a file without write
// permission is read-only, a folder is no file, a file held open cannot be written,
// replaced or deleted.
// The nth next operation of the step fails, once (1: the very next one).
void FailFileStep(FileStep step, int nth = 1);
// Another program holds the file open, letting others read it or not.
void HoldOpenElsewhere(const std::string& pathAnsi, bool sharesReading);
void ReleaseElsewhere(const std::string& pathAnsi);
// The disk's free space from now on; writes beyond it store what fits. None: no limit.
void SetFreeDiskSpace(std::optional<std::uintmax_t> bytes);
// Files the program holds open.
int OpenFileCount();
// How many times a file was brought onto the disk.
int FileSyncs();

// --- The log of platform calls, one line each --------------------------------------------
// It holds at least the latest kLogWindow lines (and at most twice as many); ClearLog
// before the calls a test reads.
constexpr std::size_t kLogWindow = 1024;
const std::vector<std::string>& Log();
void ClearLog();
// Lines of the log that start with a prefix.
std::vector<std::string> LogLines(const std::string& prefix);

}  // namespace sim
