// The library's headers come before <windows.h>, whose macros would clash with them.
#include "classlib/Entry.h"
#include "classlib/Forms.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    cl::CreateApplication();
    int result = ProgramEntry();
    cl::DestroyApplication();
    return result;
}
