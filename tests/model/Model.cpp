/*
 * Plays through the break cycle on a virtual clock, holding the values a test can compare after a
 * step. PassTime fires the due timer ticks in order, and a tick switches the mode, shows or hides
 * the main window and may start a sound. The dialog methods copy settings from memory into the
 * fields on opening and back on setting, and Save turns the records into the file's bytes. Started
 * must come first, since it loads the records and arms the first tick. Window counts, timer and
 * mode are shared by these paths.
 */
#include "Model.h"

#include <algorithm>
#include <cstring>

namespace model {

namespace {
constexpr std::int64_t kStartOfDayMs = 9 * 3600 * 1000;  // the simulated day starts at 09:00

// Writes the low byte first: 3600000 (0x0036EE80) becomes 80 EE 36 00. The shift works on the
// unsigned value, so a negative number gives its two's complement bytes.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}
std::int32_t Get32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= std::uint32_t{bytes[at + i]} << (8 * i);
    return static_cast<std::int32_t>(value);
}

// The path field takes the new text and a zero byte; what lay after stays.
void StorePath(Entry& entry, const std::string& ansi) {
    std::memcpy(entry.path.data(), ansi.c_str(), ansi.size() + 1);
}
// strnlen stops at 512, so a field without a zero byte still yields a string.
std::string PathOf(const Entry& entry) { return std::string(entry.path.data(), strnlen(entry.path.data(), 512)); }
}  // namespace

std::vector<std::uint8_t> Records::Bytes() const {
    // 16 bytes of head and ten entries of 524 give 5256. The bytes skipped below (9 to 11, 13 to
    // 15 and the last three of an entry) stay zero.
    std::vector<std::uint8_t> bytes(5256, 0);
    Put32(bytes, 0, breakMs);
    Put32(bytes, 4, recheckMs);
    bytes[8] = autoRecheck;
    bytes[12] = configured;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Entry 1 starts at 540, so its path is at 548 and its enabled byte at 1060.
        const std::size_t at = 16 + 524 * i;
        Put32(bytes, at, entries[i].startSecond);
        Put32(bytes, at + 4, entries[i].endSecond);
        std::memcpy(&bytes[at + 8], entries[i].path.data(), 512);
        bytes[at + 520] = entries[i].enabled;
    }
    return bytes;
}

Records Records::Load(const std::optional<std::vector<std::uint8_t>>& file) {
    Records records;
    // Without a file the break is 60 minutes and the recheck 5, with manual waiting and no
    // schedule.
    if (!file) {
        records.breakMs = 3600000;
        records.recheckMs = 300000;
        return records;
    }
    const std::vector<std::uint8_t>& bytes = *file;
    records.breakMs = Get32(bytes, 0);
    records.recheckMs = Get32(bytes, 4);
    records.autoRecheck = bytes[8];
    records.configured = bytes[12];
    for (std::size_t i = 0; i < records.entries.size(); ++i) {
        const std::size_t at = 16 + 524 * i;
        records.entries[i].startSecond = Get32(bytes, at);
        records.entries[i].endSecond = Get32(bytes, at + 4);
        std::memcpy(records.entries[i].path.data(), &bytes[at + 8], 512);
        records.entries[i].enabled = bytes[at + 520];
    }
    return records;
}

std::string SoundFiles::Text(int file) const {
    static const char* const names[kCount] = {"a.wav", "a-longer-name.wav", "鐘.wav"};
    return folder + "/" + names[file];
}
std::string SoundFiles::Ansi(int file) const {
    static const char* const names[kCount] = {"a.wav", "a-longer-name.wav", "\x8f\xe0.wav"};
    return folder + "/" + names[file];
}

// The value comes in 64 bits so that it is limited before it is narrowed: 2147483648 with a
// maximum of 999 gives 999.
std::int32_t Clamp(std::int64_t value, std::int32_t min, std::int32_t max) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, min, max));
}

// Full-width digits (three bytes in UTF-8, U+FF10 to U+FF19) are digits.
std::int32_t ReadSpin(const std::string& typed, std::int32_t min) {
    std::string text;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        // Only the third bytes 0x90 to 0x99 are digits. A full-width minus ends in 0x8D, is copied
        // as it is, and makes the whole text read as the minimum.
        if (typed.compare(i, 2, "\xEF\xBC") == 0 && i + 2 < typed.size() &&
            static_cast<unsigned char>(typed[i + 2]) >= 0x90 && static_cast<unsigned char>(typed[i + 2]) <= 0x99) {
            text += static_cast<char>('0' + static_cast<unsigned char>(typed[i + 2]) - 0x90);
            i += 2;
        } else {
            text += typed[i];
        }
    }
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos) return min;
    const std::string number = text.substr(first, last - first + 1);
    std::size_t digits = (number[0] == '-' || number[0] == '+') ? 1 : 0;
    if (digits == number.size() || number.find_first_not_of("0123456789", digits) != std::string::npos) return min;
    // Ten digits cannot overflow stoll, and the range check below handles those beyond 32 bits.
    // Leading zeros count too, so eleven digits read as the minimum whatever their value.
    if (number.size() - digits > 10) return min;
    const long long value = std::stoll(number);
    return value < INT32_MIN || value > INT32_MAX ? min : static_cast<std::int32_t>(value);
}

Model Model::Started(const SoundFiles& sounds, const std::optional<std::vector<std::uint8_t>>& disk, bool readOnly,
                     const std::set<int>& present) {
    Model m;
    m.sounds = sounds;
    m.disk = disk;
    m.fileReadOnly = readOnly;
    m.soundFilesPresent = present;
    m.memory = Records::Load(disk);
    m.timerDue = 2000;
    // A start-up sound that cannot be played adds a box but leaves the first tick due at 2000.
    if (m.memory.configured && m.memory.entries[kStartupEntry].enabled) m.Play(m.memory.entries[kStartupEntry]);
    return m;
}

// The entry shows while a window does, except after a tracked hide that brought the
// count to zero: then the program has hidden it, until its next tracked show.
bool Model::TaskbarEntry() const {
    return !entryHiddenByProgram && std::any_of(visible.begin(), visible.end(), [](bool v) { return v; });
}

// Counts calls, not windows: opening a window already on show raises the count again.
void Model::ShowTracked(Window window) {
    visible[window] = true;
    entryHiddenByProgram = false;
    ++tracked;
}

void Model::HideTracked(Window window) {
    if (--tracked == 0) entryHiddenByProgram = true;
    visible[window] = false;
}

void Model::PassTime(std::int64_t ms) {
    const std::int64_t target = now + ms;
    while (running && timerDue && *timerDue <= target) {
        // The clock stands at the firing time during the tick, so the next due time is measured
        // from there. The timer is cleared first because only the tick may arm it again. With the
        // default settings, passing 3602000 ms from the start ticks at 2000 and again at 3602000,
        // and the second tick shows the break.
        now = *timerDue;
        timerDue.reset();
        Tick();
    }
    now = target;
}

void Model::Tick() {
    const Mode next = memory.autoRecheck ? AutoWait : ManualWait;
    switch (mode) {
        case Starting:
            icon = true;
            visible[Main] = false;
            timerDue = now + memory.breakMs;
            mode = next;
            break;
        case ManualWait:
            // Nothing arms the timer here: it stays stopped until the button is pressed or the
            // interval dialog sets it.
            ShowBreak();
            break;
        case AutoWait:
            ShowBreak();
            // After a failed sound the mode stays AutoWait and the timer stays stopped, with the
            // window still on show.
            if (!playFailed_) {
                timerDue = now + memory.recheckMs;
                mode = Recheck;
            }
            break;
        case Recheck:
            // This hide bypasses HideTracked, so the tracked count and the taskbar flag stay as
            // the break left them.
            visible[Main] = false;
            timerDue = now + memory.breakMs;
            mode = next;
            break;
    }
}

// A sound that cannot be played shows the exception box and undoes the rest of the tick.
void Model::ShowBreak() {
    ++count;
    ShowTracked(Main);
    // Cleared before the early return, or a failure from an earlier break would keep AutoWait from
    // arming the recheck.
    playFailed_ = false;
    if (!memory.configured) return;
    // At now = 3602000 this is 36002, which is 10:00:02. The remainder starts the day again after
    // midnight.
    const std::int32_t second = static_cast<std::int32_t>((kStartOfDayMs + now) / 1000 % 86400);
    for (int k = 1; k <= 8; ++k) {
        const Entry& entry = memory.entries[k];
        // Both ends belong to the range, and the first matching row decides: if its sound fails,
        // neither a later row nor the fallback is tried.
        if (entry.enabled && entry.startSecond <= second && second <= entry.endSecond) {
            playFailed_ = !Play(entry);
            return;
        }
    }
    if (memory.entries[kFallbackEntry].enabled) playFailed_ = !Play(memory.entries[kFallbackEntry]);
}

bool Model::Play(const Entry& entry) {
    const std::string path = PathOf(entry);
    for (int file = 0; file < SoundFiles::kCount; ++file) {
        if (sounds.Ansi(file) == path && soundFilesPresent.count(file)) {
            playing = path;
            return true;
        }
    }
    playing.reset();
    ++boxes;
    return false;
}

void Model::PressBreakButton() {
    HideTracked(Main);
    // In Starting and Recheck the pending tick keeps its time. In the two waits a full break
    // interval begins now, replacing a due time already set.
    if (mode == ManualWait || mode == AutoWait) timerDue = now + memory.breakMs;
}

void Model::OpenWindow() { ShowTracked(Main); }

// A dialog already on show is only brought to the front: its fields stay as they are.
void Model::OpenIntervalDialog() {
    if (!visible[Interval]) {
        // Whole minutes only, so 90000 ms shows as 1, and values outside the field's range show as
        // its nearest limit.
        interval.breakMinutes = Clamp(memory.breakMs / 60000, 1, 999);
        interval.recheckMinutes = Clamp(memory.recheckMs / 60000, 1, 60);
        interval.automatic = memory.autoRecheck != 0;
    }
    ShowTracked(Interval);
}

void Model::OpenScheduleDialog() {
    if (!visible[Schedule] && memory.configured) {
        const auto fixed = [this](const Entry& entry, bool& checked, std::string& text) {
            checked = entry.enabled != 0;
            // A disabled entry leaves the edit's earlier text in place.
            if (entry.enabled) text = TextOf(PathOf(entry));
        };
        fixed(memory.entries[kStartupEntry], schedule.startupChecked, schedule.startupFile);
        fixed(memory.entries[kFallbackEntry], schedule.fallbackChecked, schedule.fallbackFile);
        const Entry& row1 = memory.entries[1];
        if (row1.enabled == 1) {
            // Takes off the 59 seconds SetSchedule adds: an end of 63059 becomes 63000 and shows
            // as 17:30.
            schedule.row1 = {row1.startSecond / 3600, row1.startSecond / 60 % 60, (row1.endSecond - 59) / 3600,
                             (row1.endSecond - 59) / 60 % 60};
            schedule.row1File = TextOf(PathOf(row1));
        } else {
            schedule.row1 = {0, 0, 0, 0};
        }
    }
    ShowTracked(Schedule);
}

std::string Model::TextOf(const std::string& ansi) const {
    for (int file = 0; file < SoundFiles::kCount; ++file)
        if (sounds.Ansi(file) == ansi) return sounds.Text(file);
    return ansi;
}

void Model::SetInterval() {
    memory.breakMs = interval.breakMinutes * 60000;
    memory.recheckMs = interval.recheckMinutes * 60000;
    memory.autoRecheck = interval.automatic ? 1 : 0;
    Save();
    // Setting during Recheck also returns to a wait, so the next tick shows a break instead of
    // hiding the window.
    mode = interval.automatic ? AutoWait : ManualWait;
    // Otherwise a running timer keeps its old due time and a stopped one stays stopped.
    if (interval.atOnce) timerDue = now + memory.breakMs;
    HideTracked(Interval);
}

// A row with a file whose range ends before it starts is refused with a box, and
// nothing is stored: the dialog stays open as it is.
void Model::SetSchedule() {
    // Compares minutes, so equal times pass. It runs before the first change to memory, which is
    // why a refusal stores nothing.
    const bool row1Reversed = schedule.row1[2] * 60 + schedule.row1[3] < schedule.row1[0] * 60 + schedule.row1[1];
    if (row1Reversed && !schedule.row1File.empty()) {
        ++boxes;
        return;
    }
    const auto fixed = [this](Entry& entry, bool checked, const std::string& text) {
        if (!checked) {
            // Unchecking keeps the stored path; a checked box with empty text overwrites it with
            // an empty one.
            entry.enabled = 0;
            return false;
        }
        StorePath(entry, AnsiOf(text));
        entry.enabled = text.empty() ? 0 : 1;
        return entry.enabled != 0;
    };
    bool any = fixed(memory.entries[kStartupEntry], schedule.startupChecked, schedule.startupFile);
    // Row 1 as the user left it, rows 2 to 8 as they stand untouched: 0:00 to 0:00, no file.
    for (int k = 1; k <= 8; ++k) {
        Entry& entry = memory.entries[k];
        const std::array<std::int32_t, 4> time = k == 1 ? schedule.row1 : std::array<std::int32_t, 4>{};
        const std::string text = k == 1 ? schedule.row1File : std::string();
        entry.startSecond = time[0] * 3600 + time[1] * 60;
        // The end minute counts in full: 9:00 to 9:00 covers 32400 to 32459.
        entry.endSecond = time[2] * 3600 + time[3] * 60 + 59;
        const bool inOrder = entry.endSecond > entry.startSecond;
        // A reversed row gets this far only without a file, and then its old path bytes stay.
        if (inOrder) StorePath(entry, AnsiOf(text));
        if (inOrder && !text.empty()) {
            entry.enabled = 1;
            any = true;
        } else {
            entry.startSecond = entry.endSecond = 0;
            entry.enabled = 0;
            if (k == 1) schedule.row1 = {0, 0, 0, 0};
        }
    }
    // The call stands before the || so that the fallback is stored even when another entry is
    // already enabled.
    any = fixed(memory.entries[kFallbackEntry], schedule.fallbackChecked, schedule.fallbackFile) || any;
    // With no entry enabled the changes stay in memory, configured keeps its value and the file is
    // not written.
    if (any) {
        memory.configured = 1;
        Save();
    }
    HideTracked(Schedule);
}

std::string Model::AnsiOf(const std::string& text) const {
    for (int file = 0; file < SoundFiles::kCount; ++file)
        if (sounds.Text(file) == text) return sounds.Ansi(file);
    return text;
}

void Model::CloseDialog(Window dialog) { HideTracked(dialog); }

// A save that fails shows its box once and leaves the file as it was.
void Model::Save() {
    if (fileReadOnly || saveWillFail || diskFull) {
        // One failing save uses up the prepared failure, even if a read-only file or full disk
        // would have stopped it as well. Memory keeps the new settings.
        saveWillFail = false;
        ++boxes;
        return;
    }
    disk = memory.Bytes();
}

void Model::Exit() {
    running = false;
    icon = false;
    timerDue.reset();
}

}  // namespace model
