// Windows' numbers as the library writes them down for the program and for the backends
// that are not Windows (WinConstants.h, WinTypes.h, MPlayer.h, emulated/Timers.h), held
// to <windows.h>'s own: a number written wrong stops the Windows build here, where no
// simulated or Qt test could see it. Nothing here runs.
#include "../emulated/Timers.h"
#include "classlib/MPlayer.h"
#include "classlib/WinConstants.h"

// Each number by its namespace and its name, which <windows.h> makes a macro.
#define PAUZARO_WINDOWS_NUMBERS(X) \
    X(winapi, SW_HIDE) X(winapi, SW_SHOW) X(winapi, MB_OK) X(winapi, MB_OKCANCEL) \
    X(winapi, MB_ABORTRETRYIGNORE) X(winapi, MB_YESNOCANCEL) X(winapi, MB_YESNO) X(winapi, MB_RETRYCANCEL) \
    X(winapi, MB_TYPEMASK) X(winapi, MB_ICONSTOP) X(winapi, MB_ICONQUESTION) X(winapi, MB_ICONEXCLAMATION) \
    X(winapi, MB_ICONINFORMATION) X(winapi, MB_ICONMASK) X(winapi, IDOK) X(winapi, IDCANCEL) \
    X(winapi, IDABORT) X(winapi, IDRETRY) X(winapi, IDIGNORE) X(winapi, IDYES) X(winapi, IDNO) \
    X(winapi, WM_USER) X(winapi, WM_MOUSEMOVE) X(winapi, WM_LBUTTONDOWN) X(winapi, WM_LBUTTONUP) \
    X(winapi, WM_LBUTTONDBLCLK) X(winapi, WM_RBUTTONDOWN) X(winapi, WM_RBUTTONUP) \
    X(winapi, WM_RBUTTONDBLCLK) X(winapi, WM_MBUTTONUP) X(winapi, NIM_ADD) X(winapi, NIM_MODIFY) \
    X(winapi, NIM_DELETE) X(winapi, NIF_MESSAGE) X(winapi, NIF_ICON) X(winapi, NIF_TIP) \
    X(mci, MCI_OPEN) X(mci, MCI_CLOSE) X(mci, MCI_PLAY) X(mci, MCI_SEEK) X(mci, MCI_STOP) \
    X(mci, MCI_GETDEVCAPS) X(mci, MCI_SET) X(mci, MCI_STATUS) X(mci, MCI_NOTIFY) X(mci, MCI_WAIT) \
    X(mci, MCI_OPEN_SHAREABLE) X(mci, MCI_OPEN_ELEMENT) X(mci, MCI_OPEN_TYPE) \
    X(mci, MCI_SEEK_TO_START) X(mci, MCI_STATUS_ITEM) X(mci, MCI_GETDEVCAPS_ITEM) \
    X(mci, MCI_SET_DOOR_OPEN) X(mci, MCI_STATUS_LENGTH) X(mci, MCI_STATUS_POSITION) \
    X(mci, MCI_STATUS_MODE) X(mci, MCI_GETDEVCAPS_CAN_EJECT) X(mci, MCI_MODE_NOT_READY) \
    X(mci, MCI_MODE_STOP) X(mci, MCI_MODE_PLAY) X(mci, MCI_MODE_OPEN) X(mci, MM_MCINOTIFY)

// Ours, taken before <windows.h> turns the names into its macros.
namespace ours {
#define PAUZARO_TAKE(space, name) constexpr auto name##_ = cl::space::name;
PAUZARO_WINDOWS_NUMBERS(PAUZARO_TAKE)
PAUZARO_TAKE(winapi, NOTIFYICONDATAA_V2_SIZE)
#undef PAUZARO_TAKE
}  // namespace ours

#include "Win32.h"

#include <mmsystem.h>
#include <shellapi.h>

#include <cstddef>
#include <type_traits>

// `name##_` keeps the name as written (## stops the macro); the bare `name` becomes
// Windows' number.
#define PAUZARO_COMPARE(space, name) \
    static_assert(ours::name##_ == static_cast<std::remove_cv_t<decltype(ours::name##_)>>(name), #name);
PAUZARO_WINDOWS_NUMBERS(PAUZARO_COMPARE)
#undef PAUZARO_COMPARE

// SetTimer's limits on an interval.
static_assert(cl::emulated::kShortestTimerMs == USER_TIMER_MINIMUM);
static_assert(cl::emulated::kLongestTimerMs == USER_TIMER_MAXIMUM);

// The types, as wide as Windows' own.
static_assert(sizeof(cl::winapi::HWND) == sizeof(HWND) && sizeof(cl::winapi::HICON) == sizeof(HICON));
static_assert(std::is_same_v<cl::winapi::BOOL, BOOL> && std::is_same_v<cl::winapi::UINT, UINT>);
static_assert(sizeof(cl::winapi::DWORD) == sizeof(DWORD) && std::is_unsigned_v<DWORD>);
static_assert(sizeof(cl::winapi::LONG) == sizeof(LONG) && std::is_signed_v<LONG>);
static_assert(sizeof(cl::winapi::POINT) == sizeof(POINT) && offsetof(cl::winapi::POINT, y) == offsetof(POINT, y));
static_assert(sizeof(cl::winapi::NOTIFYICONDATAA::szTip) == sizeof(NOTIFYICONDATAA::szTip));
// The record's size that names its Windows 2000 layout (Windows' own macro is no constant
// expression: it takes the offset through a null pointer).
static_assert(ours::NOTIFYICONDATAA_V2_SIZE_ == offsetof(NOTIFYICONDATAA, guidItem));
