// The one seam between the class library and the platform. The library's portable
// code calls these functions; the backend chosen at build time answers for them: win32
// (Windows itself) defines every one; qt (Linux: Qt 6 Widgets, GStreamer) and sim (the
// simulated platform of the tests) define the rest. Where Windows' own rules stand behind
// a call (code page 932, MCI's devices and errors, the rules of files, the shell's
// notification icons and registered messages, a timer's limits, the foreground), the
// rules are emulated once in emulated/, for qt and sim alike, and each of the two fills
// only emulated's small seams (emulated/Sound.h, FileSystem.h, NotifyIcons.h,
// Messages.h). emulated/ defines the text calls, RegisterWindowMessage,
// MciGetErrorString, and reading, writing, closing and finding a file for both. Opening,
// replacing and deleting a file, ShellNotifyIcon and MciSendCommand, which the simulated
// platform logs, are defined once for a backend that takes the rules as they are
// (emulated/SeamCalls.cpp, qt's); sim defines its own, which write each call into its log
// of platform calls around the same rules. The seam is shaped like Win32, so the win32
// backend stays thin; the notification icon's record is Windows' own
// (classlib/WinTypes.h), from the program to the backend.
// Text crossing the seam is UTF-8 unless a name says "Ansi": those are bytes in the
// system's ANSI code page, as the platform's A functions take them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../include/classlib/WinTypes.h"

namespace cl::backend {

using Handle = std::uintptr_t;  // 0 means "none"

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
    int x = 0, y = 0;
};

// A colour is 0x00BBGGRR, or a system colour: kSystemColor plus the platform's index
// for it (8 window text, 15 button face, as GetSysColor counts them). The backend looks
// a system colour up whenever it paints, and repaints when the user changes them.
constexpr std::uint32_t kSystemColor = 0xFF000000;
constexpr bool IsSystemColor(std::uint32_t color) { return (color & 0xFF000000) == kSystemColor; }
constexpr int SystemColorIndex(std::uint32_t color) { return static_cast<int>(color & 0xFF); }

struct FontDesc {
    std::string name;
    int height = -12;  // negative: character height in pixels, as in LOGFONT
    int charset = 1;   // DEFAULT_CHARSET; 128 is Shift-JIS, 0 ANSI
    std::uint32_t color = 0;  // see kSystemColor
};

enum class BorderStyle { Sizeable, Dialog };

struct FormDesc {
    std::string name;  // the designer's name, for tests and diagnostics
    std::string caption;
    Rect bounds;  // outer bounds in screen coordinates
    BorderStyle border = BorderStyle::Sizeable;
    bool systemMenu = true;  // false: no caption buttons, no close box
    std::uint32_t color = 0x00C0C0C0;  // see kSystemColor
    FontDesc font;
    Handle owner = 0;  // the application window
};

enum class ControlKind { Label, Button, CheckBox, RadioButton, Edit, SpinEdit };

enum class HorizontalAlign { Left, Right, Center };
enum class VerticalAlign { Top, Center, Bottom };

struct ControlDesc {
    ControlKind kind = ControlKind::Label;
    std::string name;
    std::string text;
    Rect bounds;  // in the parent's client coordinates
    FontDesc font;
    bool visible = true;
    int tabOrder = 0;
    HorizontalAlign align = HorizontalAlign::Left;     // labels
    VerticalAlign layout = VerticalAlign::Top;         // labels
    bool transparent = true;                           // labels: parent colour shows
    bool checked = false;                              // check boxes, radio buttons
};

enum class ShowCommand { Hide, Show, ShowNoActivate };

// The keys a form answers as a dialog does, whichever of its controls has the focus.
enum class DialogKey { Enter, Escape };

// Events the backend delivers to the library, always from the message loop or from a
// nested modal loop. The library wraps each in its exception dispatch.
class EventSink {
  public:
    virtual ~EventSink() = default;
    virtual void TimerTick(unsigned timerId) = 0;
    virtual void ControlClicked(Handle control) = 0;
    // Any message addressed to a form's window that the library forwards to the form's
    // own dispatch (the tray icon's callback, for instance). Returns true when handled.
    virtual bool FormMessage(Handle form, unsigned message, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;
    // The user asked to close a form (taskbar entry's close, Alt+F4 where allowed).
    virtual void CloseRequested(Handle window) = 0;
    virtual void MenuItemChosen(Handle menu, int itemIndex) = 0;
    // The keyboard focus has left a control (an edit, a spin edit...).
    virtual void FocusLost(Handle control) = 0;
    // A spin edit's arrow button (or arrow key): +1 up, -1 down.
    virtual void SpinClicked(Handle control, int delta) = 0;
    // Enter or Escape pressed on a form, `focused` being the control that has the focus
    // (or the form itself), which has not used the key for itself; once per press, never
    // for the repeats of a key held down.
    virtual void DialogKeyPressed(Handle focused, DialogKey key) = 0;
    // The user's session ends (log-out), or the program is told to end (a termination
    // signal): it ends as its own exit would, asking nothing.
    virtual void EndRequested() = 0;
    // A later start of the program asked this process, the running copy for its key
    // (ClaimRunningCopy), to come forward.
    virtual void CalledByAnotherStart() = 0;
};
void SetEventSink(EventSink* sink);

// --- Windows -------------------------------------------------------------------------
Handle CreateApplicationWindow(const std::string& title);
Handle CreateFormWindow(const FormDesc& desc);
Handle CreateControl(Handle parentForm, const ControlDesc& desc);
void DestroyWindow(Handle window);

void SetText(Handle window, const std::string& text);
std::string GetText(Handle window);
void SetBounds(Handle window, const Rect& bounds);  // forms: outer, screen coordinates
Rect GetBounds(Handle window);
// Outer size of a form window whose client area has the given size.
Rect OuterFromClient(const FormDesc& desc, int clientWidth, int clientHeight);
// The primary screen as a whole, taskbar included (poScreenCenter), and the desktop
// that spans every screen (poDesktopCenter), in screen coordinates.
Rect PrimaryScreenRect();
Rect DesktopRect();
// True when the window was visible before. A form shown comes up in front of every other;
// ShowNoActivate leaves the keyboard where it is.
bool ShowWindow(Handle window, ShowCommand command);
bool IsWindowVisible(Handle window);
// Brings a form on show in front of every other, as ShowWindow brings one it shows.
void BringToFront(Handle window, ShowCommand how);
void EnableWindow(Handle window, bool enabled);
bool IsWindowEnabled(Handle window);
void SetFocus(Handle control);
// Check boxes and radio buttons: the library decides the state, the platform shows it.
void SetChecked(Handle control, bool checked);
bool IsChecked(Handle control);
void SetFont(Handle control, const FontDesc& font);
// Width and height of a single line of text in a font, for auto-sized labels.
Point MeasureText(const FontDesc& font, const std::string& text);

// --- Message loop and modal boxes --------------------------------------------------
// Runs until Quit() has been called. The sim backend returns at once and leaves the
// loop to be pumped by the test (see sim/Sim.h).
void RunMessageLoop();
void Quit();
// A modal message box with its own message loop; returns the button pressed (IDOK...).
int MessageBox(Handle owner, const std::string& text, const std::string& caption,
               unsigned flags);

// --- Timers ------------------------------------------------------------------------
// false when the system has no timer left.
bool StartTimer(unsigned timerId, unsigned intervalMs);
void StopTimer(unsigned timerId);

// --- Common dialogs -----------------------------------------------------------------
// What the file-open dialog offers: its filters, each a description and its patterns
// ("*.wav;*.mp3"), the first one chosen; and the folder it opens in (UTF-8; empty: the
// platform's choice).
struct FileFilter {
    std::string description;
    std::string patterns;
};
struct OpenFileDialogDesc {
    std::vector<FileFilter> filters;
    std::string folder;
};
// The file-open dialog; false when the user cancels. The chosen file's full path comes
// back in `fileName` (UTF-8).
bool GetOpenFileName(Handle owner, const OpenFileDialogDesc& desc, std::string& fileName);
// The user's own folders (UTF-8), empty where the platform names none.
enum class UserFolder { Music, Home };
std::string UserFolderPath(UserFolder folder);
// Whether a folder of that name (UTF-8) exists.
bool FolderExists(const std::string& path);
// The file name patterns of what the platform's media player plays ("*.wav;*.mp3;...").
std::string MediaFilePatterns();

// --- Application resources and process ---------------------------------------------
Handle LoadMainIcon();
std::string ModuleFileNameAnsi();
// Where a settings file meant to lie beside the executable is kept: that path itself
// where the platform keeps settings beside programs (Windows), else a path of the same
// file name where the platform keeps the user's settings.
std::string SettingsFileLocationAnsi(const std::string& besideExecutableAnsi);

// --- One running copy per key --------------------------------------------------------
// Makes this process the running copy for `keyAnsi`, the path of a file that two copies
// must not share, until the process ends, however it ends: a copy that crashed holds
// nothing. False while another process of this user is that copy; true when the
// platform cannot tell, so that no start is ever refused for want of a lock.
bool ClaimRunningCopy(const std::string& keyAnsi);
// Asks the running copy for `keyAnsi` to come forward (its sink hears
// CalledByAnotherStart), letting it take the foreground; false when none answers.
bool CallRunningCopy(const std::string& keyAnsi);

// --- Shell notification area, cursor, foreground, popup menus -----------------------
// Shell_NotifyIconA: NIM_ADD, NIM_MODIFY or NIM_DELETE with the record as the program
// filled it; true when the shell did it.
bool ShellNotifyIcon(std::uint32_t message, const winapi::NOTIFYICONDATAA& data);
unsigned RegisterWindowMessage(const std::string& name);
bool GetCursorPos(Point& point);
bool SetForegroundWindow(Handle window);
// `owner` is the window whose menu it is (the one its notification icon calls back).
Handle CreatePopupMenu(Handle owner, const std::vector<std::string>& captions);
void DestroyPopupMenu(Handle menu);
// Shows the menu at the point; a chosen item arrives later as MenuItemChosen.
void TrackPopupMenu(Handle menu, Handle owner, Point at);

// --- MCI, the multimedia service (its A functions) ------------------------------------
// The members of the MCI parameter records that the media player uses.
struct MciParams {
    Handle callback = 0;          // the window that hears MM_MCINOTIFY
    std::uint32_t deviceId = 0;   // MCI_OPEN returns the new device here
    std::string elementAnsi;      // MCI_OPEN: the file
    std::uint32_t item = 0;       // MCI_STATUS, MCI_GETDEVCAPS
    std::uint32_t returnValue = 0;
};
// mciSendCommandA: 0 or an MCI error code.
std::uint32_t MciSendCommand(std::uint32_t deviceId, unsigned message, std::uint32_t flags, MciParams& params);
// mciGetErrorStringA into a buffer of the given size; false when the system has no text.
bool MciGetErrorString(std::uint32_t error, std::string& textAnsi, std::size_t bufferSize);

// --- Clock ------------------------------------------------------------------------------
struct LocalTime {
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};
LocalTime GetLocalTime();

// --- Files (paths are ANSI bytes, as the settings file stores them) ------------------
using FileHandle = std::intptr_t;  // -1 means "not open"
// CreateWrite creates the file or cuts an existing one to length zero; CreateNew only
// creates one where no file or folder of that name exists yet.
enum class FileMode { Read, CreateWrite, CreateNew };
FileHandle OpenFile(const std::string& pathAnsi, FileMode mode);
// Bytes actually transferred; short counts mean end of file or failure.
std::size_t ReadFile(FileHandle file, void* buffer, std::size_t size);
std::size_t WriteFile(FileHandle file, const void* buffer, std::size_t size);
bool CloseFile(FileHandle file);
// Replaces `to` with `from` in one step (the old `to` stays when this fails).
bool ReplaceFile(const std::string& fromAnsi, const std::string& toAnsi);
bool DeleteFile(const std::string& pathAnsi);
// Whether a file or folder of that name exists.
bool FileExists(const std::string& pathAnsi);

// --- Text ----------------------------------------------------------------------------
std::string AnsiToUtf8(std::string_view ansi);
// nullopt when some character has no form in the ANSI code page.
std::optional<std::string> Utf8ToAnsi(std::string_view utf8);
// Whether a byte starts a double-byte character in the ANSI code page (IsDBCSLeadByte).
bool IsAnsiLeadByte(unsigned char byte);

}  // namespace cl::backend
