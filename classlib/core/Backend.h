// The one seam between the class library and the platform. The library's portable
// code calls these functions; exactly one of three backends defines them, chosen at
// link time: win32 (Windows itself), qt (Linux: Qt 6 Widgets, GStreamer) or sim (the
// simulated platform of the tests). The seam is shaped like Win32, so the win32
// backend stays thin; where Windows' own rules stand behind a call (code page 932,
// MCI's devices and errors, the rules of files), qt and sim share one emulation of
// them in emulated/ and fill only its small seams (emulated/Sound.h, FileSystem.h).
// Text crossing the seam is UTF-8 unless a name says "Ansi": those are bytes in the
// system's ANSI code page, as the platform's A functions take them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
bool ShowWindow(Handle window, ShowCommand command);  // true when it was visible before
bool IsWindowVisible(Handle window);
// Brings a window on show in front of every other; ShowNoActivate leaves the keyboard
// where it is.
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
// The file-open dialog (no filter, title or folder set); false when the user cancels.
// The chosen file's full path comes back in `fileName`.
bool GetOpenFileName(Handle owner, std::string& fileName);

// --- Application resources and process ---------------------------------------------
Handle LoadMainIcon();
std::string ModuleFileNameAnsi();
// Where a settings file meant to lie beside the executable is kept: that path itself
// where the platform keeps settings beside programs (Windows), else a path of the same
// file name where the platform keeps the user's settings.
std::string SettingsFileLocationAnsi(const std::string& besideExecutableAnsi);

// --- Shell notification area, cursor, foreground, popup menus -----------------------
struct NotifyIconData {
    std::uint32_t cbSize = 0;
    Handle hWnd = 0;
    std::uint32_t uID = 0;
    std::uint32_t uFlags = 0;
    std::uint32_t uCallbackMessage = 0;
    Handle hIcon = 0;
    char szTip[128] = {};
};
enum class NotifyIconMessage { Add = 0, Modify = 1, Delete = 2 };
bool ShellNotifyIcon(NotifyIconMessage message, const NotifyIconData& data);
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
