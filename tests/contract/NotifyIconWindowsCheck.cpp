// The notification icon's answers checked against the win32 backend, that is against
// Windows' own Shell_NotifyIcon, run under Wine: each case's calls on a window of its own,
// each answering as the case says. What the area then shows is Windows' own.
// GoogleTest does not build with mingw-w64's win32 threads, so this small check prints
// each mismatch and a closing count itself.
#include <cstdio>
#include <string>

#include "NotifyIconCases.h"

int main() {
    namespace backend = cl::backend;
    int passed = 0, failed = 0;
    for (const contract::NotifyIconCase& c : contract::NotifyIconCases()) {
        backend::FormDesc desc;
        desc.name = "IconOwner";
        desc.caption = "IconOwner";
        desc.bounds = {100, 100, 300, 200};
        const backend::Handle window = backend::CreateFormWindow(desc);
        std::string mismatch = window ? "" : " no window";
        for (std::size_t step = 0; window && step < c.calls.size(); ++step) {
            const contract::NotifyIconCall& call = c.calls[step];
            if (contract::Send(window, call) != call.succeeds)
                mismatch += " call " + std::to_string(step + 1) + " (" + contract::Describe(call) + ") " +
                            (call.succeeds ? "failed" : "succeeded");
        }
        if (window) {
            contract::DeleteIcons(window);
            backend::DestroyWindow(window);
        }
        if (mismatch.empty()) {
            ++passed;
        } else {
            ++failed;
            std::printf("FAILED %s:%s\n", c.name, mismatch.c_str());
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 1 ? 0 : 1;
}
