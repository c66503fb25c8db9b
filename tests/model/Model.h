// A small, independent statement of the program's rules, as the random-use test checks
// them after every step: the break cycle and its timer, the windows and the taskbar
// entry, the icon, the sounds, the two dialogs (the rows the test uses) and the
// settings file. It knows nothing of the program's code.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace model {

enum Mode { Starting = 0, ManualWait = 1, AutoWait = 2, Recheck = 3 };
enum Window { Main = 0, Interval = 1, Schedule = 2 };

// The entries of the sound schedule: the start-up sound, eight timed rows, the fallback.
constexpr int kStartupEntry = 0;
constexpr int kFallbackEntry = 9;

struct Entry {
    std::int32_t startSecond = 0, endSecond = 0;
    std::array<char, 512> path{};
    std::uint8_t enabled = 0;
};

// The two records, as the settings file holds them.
struct Records {
    std::int32_t breakMs = 0, recheckMs = 0;
    std::uint8_t autoRecheck = 0, configured = 0;
    std::array<Entry, 10> entries{};

    std::vector<std::uint8_t> Bytes() const;
    // Only files of 5256 bytes, as the program writes them, are read back here.
    static Records Load(const std::optional<std::vector<std::uint8_t>>& file);
};

// What the user has in the dialogs' fields (the spin edits as numbers once read).
struct IntervalDialog {
    std::int32_t breakMinutes = 0, recheckMinutes = 0;
    bool automatic = false;
    bool atOnce = true;  // "この設定をただちに有効にする", checked from the start
};
struct ScheduleDialog {
    bool startupChecked = false, fallbackChecked = false;
    std::string startupFile, row1File, fallbackFile;  // UTF-8, as typed or browsed
    std::array<std::int32_t, 4> row1{};               // start hour, minute, end hour, minute
};

// A sound file by its number: its name in the edit (UTF-8) and its path in the ANSI code page.
struct SoundFiles {
    std::string folder;
    static constexpr int kCount = 3;
    std::string Text(int file) const;
    std::string Ansi(int file) const;
};

struct Model {
    bool running = true;
    std::int64_t now = 0;                 // the virtual clock, ms since the process started
    Mode mode = Starting;
    std::optional<std::int64_t> timerDue;  // when Timer1 fires next, if it runs
    std::int32_t count = 0;
    std::array<bool, 3> visible{true, false, false};
    std::int32_t tracked = 0;
    bool entryHiddenByProgram = true;  // start-up hides the taskbar entry while the window shows
    bool icon = false;
    int boxes = 0;
    std::optional<std::string> playing;  // the ANSI path of the sound started last

    Records memory;
    std::optional<std::vector<std::uint8_t>> disk;
    bool fileReadOnly = false;
    bool saveWillFail = false;  // a failure is set up for one step of the next save
    bool diskFull = false;
    std::set<int> soundFilesPresent;
    SoundFiles sounds;

    IntervalDialog interval;
    ScheduleDialog schedule;

    static Model Started(const SoundFiles& sounds, const std::optional<std::vector<std::uint8_t>>& disk,
                         bool readOnly, const std::set<int>& present);
    bool TaskbarEntry() const;

    void PassTime(std::int64_t ms);
    void PressBreakButton();
    void OpenWindow();
    void OpenIntervalDialog();
    void OpenScheduleDialog();
    void SetInterval();
    void SetSchedule();
    void CloseDialog(Window dialog);
    void Exit();

  private:
    bool playFailed_ = false;
    std::string TextOf(const std::string& ansi) const;
    std::string AnsiOf(const std::string& text) const;
    void Tick();
    void ShowBreak();
    bool Play(const Entry& entry);
    void ShowTracked(Window window);
    void HideTracked(Window window);
    void Save();
};

// The spin edit's reading of typed text: a whole number with optional sign and spaces
// around it, within 32 bits; anything else reads as the minimum.
std::int32_t ReadSpin(const std::string& text, std::int32_t min);
std::int32_t Clamp(std::int64_t value, std::int32_t min, std::int32_t max);

}  // namespace model
