// The two settings records and the settings file that holds them, one after the
// other, beside the executable.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

static_assert(std::endian::native == std::endian::little, "the settings file is little-endian");

struct BreakSettingsRecord {
    std::int32_t breakIntervalMs;
    std::int32_t recheckIntervalMs;
    std::uint8_t autoRecheck;
    std::uint8_t filler[3];
};

struct SoundEntry {
    std::int32_t startSecond;
    std::int32_t endSecond;
    char path[512];  // ANSI code page, zero-terminated
    std::uint8_t enabled;
    std::uint8_t filler[3];
};

// The entries of the sound schedule, in the order the settings file holds them.
constexpr int kStartupEntry = 0;
constexpr int kFirstTimedEntry = 1;
constexpr int kLastTimedEntry = 8;
constexpr int kFallbackEntry = 9;

struct SoundScheduleRecord {
    std::uint8_t configured;
    std::uint8_t filler[3];
    SoundEntry entries[kFallbackEntry + 1];
};

static_assert(sizeof(BreakSettingsRecord) == 12);

// Automatic mode: the break window hides by itself after the recheck delay. The program
// stores 0 or 1; a file may hold any byte, and every one but 0 means automatic.
constexpr bool IsAutomatic(const BreakSettingsRecord& settings) { return settings.autoRecheck != 0; }
static_assert(sizeof(SoundEntry) == 524);
static_assert(sizeof(SoundScheduleRecord) == 5244);

constexpr std::int32_t kDefaultBreakIntervalMs = 3600000;
constexpr std::int32_t kDefaultRecheckIntervalMs = 300000;
constexpr std::size_t kSettingsFileSize = sizeof(BreakSettingsRecord) + sizeof(SoundScheduleRecord);

extern BreakSettingsRecord BreakSettings;
extern SoundScheduleRecord SoundSchedule;
// The settings file's full path, in the ANSI code page; set by LoadSettings.
extern std::string settingsPath;

// The settings file of an executable: its name with the extension "cnf".
std::string SettingsPathFor(const std::string& executablePath);
// This program's settings file: beside the executable, or where the platform keeps the
// user's settings.
std::string SettingsFilePath();

// Fills both records from the settings file, or with the defaults; once, at start.
void LoadSettings();
// Writes both records; false, after the error box, when the file could not be written.
bool WriteSettingsFile();
