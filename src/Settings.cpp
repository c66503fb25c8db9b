#include "Settings.h"

#include <optional>

#include <classlib/Forms.h>
#include <classlib/SysUtils.h>
#include <classlib/WinApi.h>

BreakSettingsRecord BreakSettings;
SoundScheduleRecord SoundSchedule;
std::string settingsPath;

// Whatever follows the last '.' of the file name becomes "cnf"; a file name without a
// '.' gains ".cnf", so a '.' in a folder name never decides which file is used. The
// path is read by characters of the ANSI code page, whose double-byte characters may
// end in a backslash's byte.
std::string SettingsPathFor(const std::string& executablePath) {
    std::size_t dot = cl::LastDelimiterAnsi(".\\/", executablePath);
    if (dot == std::string::npos || executablePath[dot] != '.') return executablePath + ".cnf";
    return executablePath.substr(0, dot + 1) + "cnf";
}

std::string SettingsFilePath() { return cl::SettingsFileLocation(SettingsPathFor(cl::Application->ExeName())); }

// Short files keep what they did hold: a record read in part keeps the bytes read,
// and only the fields named below fall back to their defaults.
void LoadSettings() {
    settingsPath = SettingsFilePath();
    auto file = cl::TBinaryFile::Open(settingsPath, cl::TBinaryFile::Mode::Read);
    if (!file) {
        BreakSettings.breakIntervalMs = kDefaultBreakIntervalMs;
        BreakSettings.recheckIntervalMs = kDefaultRecheckIntervalMs;
        BreakSettings.autoRecheck = 0;
        SoundSchedule.configured = 0;
        return;
    }
    if (file->Read(&BreakSettings, sizeof BreakSettings) < sizeof BreakSettings) {
        BreakSettings.breakIntervalMs = kDefaultBreakIntervalMs;
        BreakSettings.recheckIntervalMs = kDefaultRecheckIntervalMs;
        BreakSettings.autoRecheck = 0;
    }
    if (file->Read(&SoundSchedule, sizeof SoundSchedule) < sizeof SoundSchedule) SoundSchedule.configured = 0;
    file->Close();
}

namespace {
// Enough names for the leftovers of a few crashes beside the settings file.
constexpr int kNewFileNames = 8;

// Writes both records to a new file beside the settings file, under the first name
// that no file or folder takes yet, and returns that name. A temporary file left by a
// crash, or copied in read-only by a tool, is never opened, so it blocks no save; nor
// is a file that another copy of the program is writing. A new file that could not be
// written whole is removed again.
std::optional<std::string> WriteNewFile() {
    for (int n = 1; n <= kNewFileNames; ++n) {
        const std::string path = settingsPath + ".new" + (n == 1 ? "" : std::to_string(n));
        auto file = cl::TBinaryFile::Open(path, cl::TBinaryFile::Mode::CreateNew);
        if (!file) {
            if (cl::FileExists(path)) continue;
            return std::nullopt;
        }
        bool written = file->Write(&BreakSettings, sizeof BreakSettings) == sizeof BreakSettings &&
                       file->Write(&SoundSchedule, sizeof SoundSchedule) == sizeof SoundSchedule;
        if (file->Close() && written) return path;
        cl::DeleteFile(path);
        return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

// The settings file is replaced only by a complete new one: a failed save never leaves
// a short or empty settings file behind, and nothing of its own beside it.
bool WriteSettingsFile() {
    if (std::optional<std::string> newPath = WriteNewFile()) {
        if (cl::ReplaceFile(*newPath, settingsPath)) return true;
        cl::DeleteFile(*newPath);
    }
    cl::Application->MessageBox("設定ファイルに書き込めませんでした", "Error!", cl::winapi::MB_OK);
    return false;
}
