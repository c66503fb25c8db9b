// Settings files compared field by field, as the program's records (src/Settings.h) lay
// them out: a failing comparison names the fields that differ rather than printing
// 5256 numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The program's two records as the settings file holds them, one after the other.
std::vector<std::uint8_t> RecordsInMemory();

// Empty when both hold the same bytes; otherwise one line for each field that differs,
// "SoundSchedule.entries[1].endSecond: expected 3599, actual 3659", or the two sizes
// when either is no settings file's.
std::string SettingsDifferences(const std::vector<std::uint8_t>& expected, const std::vector<std::uint8_t>& actual);
