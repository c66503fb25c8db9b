// One run of the program on a settings file of any bytes and any length: start-up, a
// break with its sound, both dialogs opened and set as shown, exit; then a second start
// on the file written back. Used by the fuzzer and by the unit test that replays its
// corpus and the inputs that once failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// Empty when every check held, otherwise what went wrong. The folder is the
// executable's; its settings file is written, used and removed again.
std::string CheckSettingsRoundTrip(const std::uint8_t* data, std::size_t size, const std::filesystem::path& folder);
