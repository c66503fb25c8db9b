// The code page table checked against the win32 backend, that is against Windows' own
// MultiByteToWideChar and WideCharToMultiByte, run under Wine in a Japanese setting.
// GoogleTest does not build with mingw-w64's win32 threads, so this small check prints
// each mismatch and a closing count itself.
#include <cstdio>

#include "Cp932Cases.h"

int main() {
    int passed = 0, failed = 0;
    auto report = [&](const std::string& name, const std::string& mismatch) {
        if (mismatch.empty()) {
            ++passed;
            return;
        }
        ++failed;
        std::printf("FAILED %s: %s\n", name.c_str(), mismatch.c_str());
    };
    for (const contract::Cp932Case& c : contract::Cp932Cases()) report(c.name, contract::Cp932Mismatch(c));
    report("lead_bytes", contract::Cp932LeadByteMismatch());
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 1 ? 0 : 1;
}
