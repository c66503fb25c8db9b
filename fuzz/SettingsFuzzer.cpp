// libFuzzer's entry: each input is a settings file, run through start-up, a break, both
// dialogs and exit, and the file written back is checked (see SettingsRoundTrip.h).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "SettingsRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("pauzaro-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    const std::string failure = CheckSettingsRoundTrip(data, size, folder);
    if (!failure.empty()) {
        std::fprintf(stderr, "settings round trip: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
