/*
 * Gives each test its own directory and simulated process, and makes the files the program meets
 * there. SetUp creates the directory before BeginProcess points the platform at an executable path
 * inside it; TearDown goes the other way round. SettingsBytes writes the settings layout from
 * literal offsets, so a changed record in the program shows up as a difference instead of changing
 * the expectation with it.
 */
#include "ProgramFixture.h"

#include <classlib/Entry.h>
#include <classlib/Forms.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "FreshProcess.h"
#include "Settings.h"
#include "SettingsDifferences.h"
#include "Tracking.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

::testing::AssertionResult SameSettings(const std::vector<std::uint8_t>& actual, const std::vector<std::uint8_t>& expected) {
    // The argument order turns round here: SettingsDifferences takes the expected bytes first.
    const std::string differences = SettingsDifferences(expected, actual);
    if (differences.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the settings files differ: " << differences;
}

// 5256 is a 16-byte head and ten entries of 524 bytes, so Entry takes 0 to 9.
SettingsBytes::SettingsBytes() : bytes_(5256, 0) {}

SettingsBytes& SettingsBytes::Int32At(std::size_t offset, std::int32_t value) {
    // Little-endian whatever the host: 1000 (0x3E8) becomes E8 03 00 00. An offset past the end
    // makes at() throw.
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_.at(offset + i) = static_cast<std::uint8_t>(bits >> (8 * i));
    return *this;
}

SettingsBytes& SettingsBytes::ByteAt(std::size_t offset, std::uint8_t value) {
    bytes_.at(offset) = value;
    return *this;
}

SettingsBytes& SettingsBytes::TextAt(std::size_t offset, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) bytes_.at(offset + i) = static_cast<std::uint8_t>(text[i]);
    // Bytes after the terminator stay as they were. An entry's path has 512 bytes, so 511
    // characters fit before the enabled byte.
    bytes_.at(offset + text.size()) = 0;
    return *this;
}

SettingsBytes& SettingsBytes::Break(std::int32_t breakMs, std::int32_t recheckMs, std::uint8_t autoRecheck) {
    return Int32At(0, breakMs).Int32At(4, recheckMs).ByteAt(8, autoRecheck);
}

SettingsBytes& SettingsBytes::Entry(int i, std::int32_t startSecond, std::int32_t endSecond, const std::string& path,
                                    std::uint8_t enabled) {
    const std::size_t at = 16 + 524 * static_cast<std::size_t>(i);
    return ByteAt(12, 1).Int32At(at, startSecond).Int32At(at + 4, endSecond).TextAt(at + 8, path).ByteAt(at + 520, enabled);
}

void MakeWave(const std::filesystem::path& file, int milliseconds) {
    // 8000 one-byte samples a second are 8 bytes per millisecond: 250 ms give 2000 data bytes, a
    // RIFF size of 2036 and a file of 2044.
    const std::uint32_t data = static_cast<std::uint32_t>(milliseconds) * 8;
    std::vector<std::uint8_t> bytes;
    auto text = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { bytes.push_back(static_cast<std::uint8_t>(v)); bytes.push_back(static_cast<std::uint8_t>(v >> 8)); };
    text("RIFF"); u32(36 + data); text("WAVE");
    text("fmt "); u32(16); u16(1); u16(1); u32(8000); u32(8000); u16(1); u16(8);
    text("data"); u32(data);
    // Unsigned 8-bit samples rest at 0x80, so the sound is silence.
    bytes.resize(bytes.size() + data, 0x80);
    WriteBytes(file, bytes);
}

void ProgramTest::SetUp() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("pauzaro-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // A process ID can come round again, so leftovers under the same name are removed first.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    BeginProcess(ExePath().string());
}

void ProgramTest::TearDown() {
    EndProcess();
    std::filesystem::remove_all(dir_);
}

int ProgramTest::Start() {
    return StartProgram();
}

void ProgramTest::StartAndPassStartup() {
    ASSERT_EQ(Start(), 0);
    sim::Advance(2000);
    ASSERT_EQ(MonitorMode, BreakSettings.autoRecheck ? AutoWait : ManualWait);
}
