// The few Windows calls the program makes itself, with the values it passes.
#pragma once

#include <cstdint>

namespace cl::winapi {

using HWND = std::uintptr_t;
using HICON = std::uintptr_t;
using BOOL = int;
using DWORD = std::uint32_t;
using UINT = unsigned;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_ICONSTOP = 0x10;
constexpr int IDOK = 1;

constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;

BOOL ShowWindow(HWND window, int command);

}  // namespace cl::winapi
