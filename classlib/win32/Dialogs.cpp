#include "Win32.h"

#include <commdlg.h>
#undef GetOpenFileName  // the seam has its own

namespace cl::backend {

// The current folder stays where it was, so that relative paths keep their meaning.
bool GetOpenFileName(Handle owner, std::string& fileName) {
    std::wstring buffer(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = win32::ToHwnd(owner);
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog)) return false;
    fileName = win32::Narrow(buffer.c_str());
    return true;
}

}  // namespace cl::backend
