#include "Settings.h"

#include <classlib/Forms.h>
#include <classlib/SysUtils.h>
#include <classlib/WinApi.h>

BreakSettingsRecord BreakSettings;
SoundScheduleRecord SoundSchedule;
std::string settingsPath;

// Whatever follows the last '.' of the file name becomes "cnf"; a file name without a
// '.' gains ".cnf", so a '.' in a folder name never decides which file is used.
std::string SettingsPathFor(const std::string& executablePath) {
    std::size_t nameStart = executablePath.find_last_of("\\/");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    std::size_t dot = executablePath.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return executablePath + ".cnf";
    return executablePath.substr(0, dot + 1) + "cnf";
}

// Short files keep what they did hold: a record read in part keeps the bytes read,
// and only the fields named below fall back to their defaults.
void LoadSettings() {
    settingsPath = cl::SettingsFileLocation(SettingsPathFor(cl::Application->ExeName()));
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
bool WriteWholeFile(const std::string& path) {
    auto file = cl::TBinaryFile::Open(path, cl::TBinaryFile::Mode::CreateWrite);
    if (!file) return false;
    bool written = file->Write(&BreakSettings, sizeof BreakSettings) == sizeof BreakSettings &&
                   file->Write(&SoundSchedule, sizeof SoundSchedule) == sizeof SoundSchedule;
    return file->Close() && written;
}
}  // namespace

// The records go to a new file beside the old one, which is replaced only once the new
// one is complete: a failed save never leaves a short or empty settings file behind.
bool WriteSettingsFile() {
    const std::string newPath = settingsPath + ".new";
    if (WriteWholeFile(newPath) && cl::ReplaceFile(newPath, settingsPath)) return true;
    cl::DeleteFile(newPath);
    cl::Application->MessageBox("設定ファイルに書き込めませんでした", "Error!", cl::winapi::MB_OK);
    return false;
}
