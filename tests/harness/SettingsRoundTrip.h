// One run of the program on a settings file of any bytes and any length: start-up, a
// break with its sound, both dialogs opened and set as shown, exit. The file written
// back must have 5256 bytes and hold the records byte for byte, and after a second start
// on it the dialogs must show what they showed before the exit. Used by the fuzzer and
// by the unit test that replays its corpus and the inputs that once failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// Empty when every check held, otherwise what went wrong. The folder is the
// executable's; its settings file is written, used and removed again.
std::string CheckSettingsRoundTrip(const std::uint8_t* data, std::size_t size, const std::filesystem::path& folder);
