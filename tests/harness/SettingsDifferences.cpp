/*
 * Explains in field names how two settings images differ. SettingsDifferences returns an empty
 * text for equal images and a message about sizes when either has the wrong length; otherwise
 * Decode copies both into records, and a Differences object collects one line per differing field,
 * in the order of the calls. RecordsInMemory builds the same kind of image from the program's live
 * globals, so that these can be compared with a file too.
 */
#include "SettingsDifferences.h"

#include <cstdio>
#include <cstring>

#include "Settings.h"

// Every byte of the records belongs to a field compared below.
static_assert(sizeof(BreakSettingsRecord) == 2 * sizeof(std::int32_t) + 1 + sizeof BreakSettingsRecord::filler);
// Padding or a new field breaks the build here. Otherwise bytes could differ outside the compared
// fields, and the resulting empty text would pass for equality in SameSettings. A new field needs
// a place both in this sum and in the comparison.
static_assert(sizeof(SoundEntry) == 2 * sizeof(std::int32_t) + sizeof SoundEntry::path + 1 + sizeof SoundEntry::filler);
static_assert(sizeof(SoundScheduleRecord) ==
              1 + sizeof SoundScheduleRecord::filler + sizeof SoundScheduleRecord::entries);

namespace {

struct Records {
    BreakSettingsRecord breakSettings;
    SoundScheduleRecord soundSchedule;
};

// Copies without a look at the size, so the caller must have checked that the image holds both
// records.
Records Decode(const std::vector<std::uint8_t>& bytes) {
    Records records;
    std::memcpy(&records.breakSettings, bytes.data(), sizeof records.breakSettings);
    std::memcpy(&records.soundSchedule, bytes.data() + sizeof records.breakSettings, sizeof records.soundSchedule);
    return records;
}

std::string Hex(std::uint8_t byte) {
    // Room for 0x, two digits and the terminator.
    char text[5];
    std::snprintf(text, sizeof text, "0x%02x", byte);
    return text;
}

std::string Hex(const std::uint8_t* bytes, std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) text += (i ? " " : "") + Hex(bytes[i]);
    return text;
}

// A path's text up to its terminator, in quotes; bytes that are no printable ASCII (the
// code page's double-byte characters) as \xNN.
std::string Quoted(const char* path, std::size_t size) {
    std::string text = "\"";
    // The size bound ends the loop for a path that fills its field without a terminator.
    for (std::size_t i = 0; i < size && path[i]; ++i) {
        const auto byte = static_cast<unsigned char>(path[i]);
        if (byte >= 0x20 && byte < 0x7f) {
            text += static_cast<char>(byte);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            text += escaped;
        }
    }
    return text + "\"";
}

class Differences {
  public:
    template <class Int>
    void Number(const std::string& field, Int expected, Int actual) {
        // The unary plus promotes a byte field to int, so it is printed as a number.
        if (expected != actual) Add(field, std::to_string(+expected), std::to_string(+actual));
    }
    template <std::size_t N>
    void Bytes(const std::string& field, const std::uint8_t (&expected)[N], const std::uint8_t (&actual)[N]) {
        if (std::memcmp(expected, actual, N) != 0) Add(field, Hex(expected, N), Hex(actual, N));
    }
    // A path whose text is the same may still differ in the bytes after its terminator,
    // which the program keeps as they were.
    template <std::size_t N>
    void Path(const std::string& field, const char (&expected)[N], const char (&actual)[N]) {
        // Compares the whole field, not just the text, so that leftovers after the terminator
        // count.
        if (std::memcmp(expected, actual, N) == 0) return;
        const std::string expectedText = Quoted(expected, N), actualText = Quoted(actual, N);
        if (expectedText != actualText) {
            Add(field, expectedText, actualText);
            return;
        }
        // Needs no bound, as memcmp has already found a difference within N. If both hold a.wav
        // and differ first in the byte right after the terminator, at stops at 6 and the line
        // names path[6].
        std::size_t at = 0;
        while (expected[at] == actual[at]) ++at;
        Add(field + "[" + std::to_string(at) + "] after the text " + expectedText,
            Hex(static_cast<std::uint8_t>(expected[at])), Hex(static_cast<std::uint8_t>(actual[at])));
    }
    std::string Text() const {
        if (lines_.empty()) return {};
        return std::to_string(count_) + (count_ == 1 ? " field differs:\n" : " fields differ:\n") + lines_;
    }

  private:
    void Add(const std::string& field, const std::string& expected, const std::string& actual) {
        lines_ += "  " + field + ": expected " + expected + ", actual " + actual + "\n";
        ++count_;
    }
    std::string lines_;
    int count_ = 0;
};

}  // namespace

// The break settings come first and the schedule follows directly, the same layout that Decode
// takes apart.
std::vector<std::uint8_t> RecordsInMemory() {
    std::vector<std::uint8_t> image(kSettingsFileSize);
    std::memcpy(image.data(), &BreakSettings, sizeof BreakSettings);
    std::memcpy(image.data() + sizeof BreakSettings, &SoundSchedule, sizeof SoundSchedule);
    return image;
}

std::string SettingsDifferences(const std::vector<std::uint8_t>& expected, const std::vector<std::uint8_t>& actual) {
    if (expected == actual) return {};
    // Must come before Decode, which would read past the end of a shorter image.
    if (expected.size() != kSettingsFileSize || actual.size() != kSettingsFileSize)
        return "expected " + std::to_string(expected.size()) + " bytes, actual " + std::to_string(actual.size()) +
               " bytes (a settings file has " + std::to_string(kSettingsFileSize) + ")\n";
    const Records e = Decode(expected), a = Decode(actual);
    Differences differences;
    differences.Number("BreakSettings.breakIntervalMs", e.breakSettings.breakIntervalMs, a.breakSettings.breakIntervalMs);
    differences.Number("BreakSettings.recheckIntervalMs", e.breakSettings.recheckIntervalMs,
                        a.breakSettings.recheckIntervalMs);
    differences.Number("BreakSettings.autoRecheck", e.breakSettings.autoRecheck, a.breakSettings.autoRecheck);
    differences.Bytes("BreakSettings.filler", e.breakSettings.filler, a.breakSettings.filler);
    differences.Number("SoundSchedule.configured", e.soundSchedule.configured, a.soundSchedule.configured);
    differences.Bytes("SoundSchedule.filler", e.soundSchedule.filler, a.soundSchedule.filler);
    // The bound is inclusive because the fallback entry is itself an element of the array and is
    // compared like the others.
    for (int i = 0; i <= kFallbackEntry; ++i) {
        const SoundEntry& ee = e.soundSchedule.entries[i];
        const SoundEntry& ae = a.soundSchedule.entries[i];
        const std::string entry = "SoundSchedule.entries[" + std::to_string(i) + "].";
        differences.Number(entry + "startSecond", ee.startSecond, ae.startSecond);
        differences.Number(entry + "endSecond", ee.endSecond, ae.endSecond);
        differences.Path(entry + "path", ee.path, ae.path);
        differences.Number(entry + "enabled", ee.enabled, ae.enabled);
        differences.Bytes(entry + "filler", ee.filler, ae.filler);
    }
    return differences.Text();
}
