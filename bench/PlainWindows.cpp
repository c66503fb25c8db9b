// The floor for what our windows need: a plain Win32 program, no class library, that
// builds the same three windows and controls from the same form layouts (forms/*.form,
// embedded at build time), shows the start-up window, puts its icon in the
// notification area after 2 s, hides the window and waits for a 60-minute timer.
// Labels are static controls; spin edits are an edit with up-down arrows.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdlib>
#include <cstring>

#include "PlainLayouts.h"  // kLayouts[]: the layout texts, zero-terminated

namespace {

// The notification icon posts this to its window. WM_APP and up is the range left to programs, so
// it can't clash with a system message or a control's own.
constexpr UINT kTrayMessage = WM_APP + 1;
constexpr UINT_PTR kStartupTimer = 1;
constexpr UINT_PTR kBreakTimer = 2;
constexpr COLORREF kYellow = RGB(255, 255, 0);

// Null while the layouts are being read, unless one shows itself. FormProc compares against it to
// tell the window whose end is the program's end from those that are only hidden.
HWND mainWindow;
HMENU popupMenu;
NOTIFYICONDATAW trayIcon;

// The properties of one object in a layout; strings stay UTF-8.
struct Props {
    int left = 0, top = 0, width = 0, height = 0, clientWidth = 0, clientHeight = 0;
    // A negative height is the character height in pixels, without the internal leading. These
    // values hold when a layout names no font height or charset.
    int fontHeight = -12, charset = DEFAULT_CHARSET;
    // A face name has at most LF_FACESIZE UTF-16 units, and a unit takes at most three bytes in
    // UTF-8.
    char fontName[LF_FACESIZE * 3] = "";
    char caption[256] = "";
    bool yellow = false, visible = true, centered = false, dialog = false;
};

// size counts wide characters, the terminating zero included, since -1 makes the conversion copy
// it too. Text that does not fit leaves an empty string, not a cut one.
void Widen(const char* utf8, wchar_t* out, int size) {
    if (!MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out, size)) out[0] = 0;
}

// Controls with the same name, height and charset share one font, found by a linear search. The
// fonts are kept until the process ends because controls go on using them; no caller may delete
// one.
HFONT FontFor(const Props& p) {
    static struct { char name[LF_FACESIZE * 3]; int height, charset; HFONT font; } cache[16];
    static int used = 0;
    for (int i = 0; i < used; ++i)
        if (!std::strcmp(cache[i].name, p.fontName) && cache[i].height == p.fontHeight && cache[i].charset == p.charset)
            return cache[i].font;
    LOGFONTW f{};
    f.lfHeight = p.fontHeight;
    f.lfCharSet = static_cast<BYTE>(p.charset);
    Widen(p.fontName, f.lfFaceName, LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&f);
    // Once 16 different fonts are held, further ones are still created and returned, but each call
    // then makes a new one.
    if (used < 16) {
        std::strcpy(cache[used].name, p.fontName);
        cache[used].height = p.fontHeight, cache[used].charset = p.charset, cache[used].font = font;
        ++used;
    }
    return font;
}

// One line of a layout: the key, and the value with quotes removed.
bool Property(const char* line, const char* key, char* value, int size) {
    std::size_t n = std::strlen(key);
    if (std::strncmp(line, key, n) || std::strncmp(line + n, " = ", 3)) return false;
    const char* v = line + n + 3;
    std::size_t len = std::strlen(v);
    if (len >= 2 && v[0] == '\'') ++v, len -= 2;
    if (len >= static_cast<std::size_t>(size)) len = static_cast<std::size_t>(size) - 1;
    std::memcpy(value, v, len);
    value[len] = 0;
    return true;
}

// Lines with other keys change nothing, so a property missing from the layout keeps its default
// from Props. Caption and Font.Name are written straight into p, which is why their branches are
// empty.
void ReadProperty(Props& p, const char* line) {
    char v[256];
    if (Property(line, "Left", v, sizeof v)) p.left = std::atoi(v);
    else if (Property(line, "Top", v, sizeof v)) p.top = std::atoi(v);
    else if (Property(line, "Width", v, sizeof v)) p.width = std::atoi(v);
    else if (Property(line, "Height", v, sizeof v)) p.height = std::atoi(v);
    else if (Property(line, "ClientWidth", v, sizeof v)) p.clientWidth = std::atoi(v);
    else if (Property(line, "ClientHeight", v, sizeof v)) p.clientHeight = std::atoi(v);
    else if (Property(line, "Caption", p.caption, sizeof p.caption)) {}
    else if (Property(line, "Font.Name", p.fontName, sizeof p.fontName)) {}
    else if (Property(line, "Font.Height", v, sizeof v)) p.fontHeight = std::atoi(v);
    else if (Property(line, "Font.Charset", v, sizeof v))
        p.charset = !std::strcmp(v, "SHIFTJIS_CHARSET") ? SHIFTJIS_CHARSET : ANSI_CHARSET;
    else if (Property(line, "Color", v, sizeof v)) p.yellow = !std::strcmp(v, "clYellow");
    else if (Property(line, "Visible", v, sizeof v)) p.visible = !std::strcmp(v, "True");
    else if (Property(line, "Alignment", v, sizeof v)) p.centered = !std::strcmp(v, "taCenter");
    else if (Property(line, "BorderStyle", v, sizeof v)) p.dialog = !std::strcmp(v, "bsDialog");
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLORSTATIC:
        // The user data holds the form's background brush, or zero for a form without a colour of
        // its own, which then takes the default handling. The returned brush fills the label, and
        // the transparent mode keeps the text from painting its own box over it.
        if (GetWindowLongPtrW(window, GWLP_USERDATA)) {
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return GetWindowLongPtrW(window, GWLP_USERDATA);
        }
        break;
    case WM_TIMER:
        if (wParam == kStartupTimer) {
            // A window timer repeats until it is killed; without this the start-up step would run
            // again every 2 seconds and add the icon anew.
            KillTimer(window, kStartupTimer);
            Shell_NotifyIconW(NIM_ADD, &trayIcon);
            ShowWindow(window, SW_HIDE);
            SetTimer(window, kBreakTimer, 60u * 60u * 1000u, nullptr);
        } else if (wParam == kBreakTimer) {
            ShowWindow(window, SW_SHOW);  // a break
        }
        return 0;
    case kTrayMessage:
        // With the icon's original callback behaviour, lParam is the mouse message itself.
        if (lParam == WM_RBUTTONUP) {
            POINT at;
            GetCursorPos(&at);
            // The owner has to be in the foreground before the menu opens, or the menu would stay
            // up when the user clicks elsewhere.
            SetForegroundWindow(window);
            TrackPopupMenu(popupMenu, 0, at.x, at.y, 0, window, nullptr);
        }
        return 0;
    case WM_CLOSE:
        // The other forms are only hidden, so they keep their controls. The main window goes on to
        // DefWindowProcW, which destroys it and so leads to WM_DESTROY and the end of the message
        // loop.
        if (window != mainWindow) {
            ShowWindow(window, SW_HIDE);
            return 0;
        }
        break;
    case WM_DESTROY:
        if (window == mainWindow) {
            Shell_NotifyIconW(NIM_DELETE, &trayIcon);
            PostQuitMessage(0);
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Maps a layout class to a system window class and style. Check boxes, radio buttons and push
// buttons are all BUTTON windows that differ in style; a class it doesn't know creates nothing.
void CreateControl(HWND form, const char* className, const Props& p, int id) {
    wchar_t text[256];
    Widen(p.caption, text, 256);
    const wchar_t* windowClass = L"BUTTON";
    DWORD style = WS_CHILD | WS_TABSTOP | (p.visible ? WS_VISIBLE : 0), exStyle = 0;
    int width = p.width;
    if (!std::strcmp(className, "TLabel")) {
        windowClass = L"STATIC";
        style = (style & ~WS_TABSTOP) | (p.centered ? SS_CENTER : SS_LEFT);
    } else if (!std::strcmp(className, "TCheckBox")) {
        style |= BS_AUTOCHECKBOX;
    } else if (!std::strcmp(className, "TRadioButton")) {
        style |= BS_AUTORADIOBUTTON;
    } else if (!std::strcmp(className, "TEdit") || !std::strcmp(className, "TCSpinEdit")) {
        windowClass = L"EDIT";
        style |= ES_AUTOHSCROLL;
        exStyle = WS_EX_CLIENTEDGE;
        // Makes room for the arrows inside the layout's width: a spin edit at 100 and 57 wide
        // becomes a 41-pixel edit with the arrows from 141 to 157.
        if (className[1] == 'C') width -= 16;
    } else if (std::strcmp(className, "TButton")) {
        return;  // not a window: timer, menu, media player, file dialog
    }
    HWND control = CreateWindowExW(exStyle, windowClass, text, style, p.left, p.top, width, p.height, form,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(p)), FALSE);
    // The second letter alone would also match TCheckBox, so the third is tested too.
    if (className[1] == 'C' && className[2] == 'S') {
        HWND arrows = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, p.left + width,
                                      p.top, 16, p.height, form, nullptr, nullptr, nullptr);
        // The buddy link lets UDS_ARROWKEYS act on Up and Down pressed in the edit.
        SendMessageW(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(control), 0);
    }
}

// One form and its controls from a layout: the first object is the form, the objects
// inside it its controls and menu items.
HWND CreateForm(const char* layout) {
    char line[512];
    Props form, control;
    form.visible = false;  // a form shows only when its layout says so
    char className[32] = "";
    HWND window = nullptr;
    int depth = 0, id = 100;
    for (const char* at = layout; *at;) {
        const char* eol = std::strchr(at, '\n');
        std::size_t len = eol ? static_cast<std::size_t>(eol - at) : std::strlen(at);
        while (len && (*at == ' ')) ++at, --len;
        // An overlong line is cut to fit the buffer; the next one is still found through eol.
        if (len >= sizeof line) len = sizeof line - 1;
        std::memcpy(line, at, len);
        line[len] = 0;
        if (len && line[len - 1] == '\r') line[len - 1] = 0;
        at = eol ? eol + 1 : at + len;
        if (!std::strncmp(line, "object ", 7)) {
            // The window needs its caption and client size at creation, and the controls need it
            // as their parent, so it is made when the first inner object opens.
            if (depth == 1 && !window) {  // the form's own properties are complete
                RECT r{0, 0, form.clientWidth, form.clientHeight};
                DWORD style = WS_POPUP | WS_CAPTION | WS_DLGFRAME | WS_CLIPCHILDREN;
                // Grows the client area to the outer size. The left and top edges turn negative,
                // so the sizes below are differences: an outer width of 360 on a 1920-pixel screen
                // puts the window at 780.
                AdjustWindowRectEx(&r, style, FALSE, WS_EX_DLGMODALFRAME);
                wchar_t caption[256];
                Widen(form.caption, caption, 256);
                window = CreateWindowExW(WS_EX_DLGMODALFRAME, L"PlainForm", caption, style,
                                         (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2,
                                         (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2, r.right - r.left,
                                         r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
                if (form.yellow)
                    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(CreateSolidBrush(kYellow)));
            }
            const char* colon = std::strstr(line, ": ");
            // "object Label1: TLabel" gives TLabel. The array starts zeroed and its last byte is
            // never written, so the name stays terminated.
            std::strncpy(className, colon ? colon + 2 : "", sizeof className - 1);
            // Each object starts from the defaults plus the form's font, so nothing carries over
            // from the object before it.
            control = Props{};
            std::strcpy(control.fontName, form.fontName);
            control.fontHeight = form.fontHeight, control.charset = form.charset;
            ++depth;
        } else if (!std::strcmp(line, "end")) {
            // className and control describe the object opened last. When a menu closes they still
            // hold its last item, a class CreateControl passes over.
            if (depth == 2) CreateControl(window, className, control, id++);
            if (depth == 3 && !std::strcmp(className, "TMenuItem")) {
                wchar_t text[256];
                Widen(control.caption, text, 256);
                AppendMenuW(popupMenu, MF_STRING, static_cast<UINT_PTR>(id++), text);
            }
            // The form is shown at its own end, with its controls already in place. If several
            // layouts are visible, the last one becomes the main window.
            if (depth == 1 && form.visible) {
                ShowWindow(window, SW_SHOW);
                mainWindow = window;
            }
            --depth;
        } else if (depth == 1) {
            ReadProperty(form, line);
        } else if (depth >= 2) {
            ReadProperty(control, line);
        }
    }
    return window;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    // Registers the up-down class, which must exist before CreateControl makes a spin edit's
    // arrows.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&classes);
    WNDCLASSEXW formClass{};
    formClass.cbSize = sizeof formClass;
    formClass.lpfnWndProc = FormProc;
    formClass.hInstance = instance;
    formClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    formClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    formClass.lpszClassName = L"PlainForm";
    if (!RegisterClassExW(&formClass)) return 1;
    // CreateForm appends the menu items of every layout to this one menu, so it must exist before
    // the loop.
    popupMenu = CreatePopupMenu();

    HWND first = nullptr;
    for (const char* layout : kLayouts) {
        HWND window = CreateForm(layout);
        if (!first) first = window;
    }
    // When no layout shows its form, the first window created stands in, so the icon and timer
    // have an owner.
    if (!mainWindow) mainWindow = first;

    trayIcon.cbSize = sizeof trayIcon;
    // The record must be complete before the start-up timer fires, as FormProc hands it to the
    // shell as it is. The window and uID together identify the icon when it is removed.
    trayIcon.hWnd = mainWindow;
    trayIcon.uID = 1;
    trayIcon.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    trayIcon.uCallbackMessage = kTrayMessage;
    trayIcon.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    lstrcpynW(trayIcon.szTip, L"plain", 64);
    SetTimer(mainWindow, kStartupTimer, 2000, nullptr);

    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Gives the forms dialog keys such as Tab. A message it handles has already been
        // dispatched, so passing it on would deliver it twice.
        if (IsDialogMessageW(GetActiveWindow(), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
