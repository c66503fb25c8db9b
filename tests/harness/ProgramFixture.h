// Runs the whole program on the simulated platform, one fresh process per test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sim/Sim.h"

// A mono 8 kHz 8-bit WAV file of the given length.
void MakeWave(const std::filesystem::path& file, int milliseconds);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
// For EXPECT_TRUE: two settings files hold the same bytes; a failure names the fields
// that differ.
::testing::AssertionResult SameSettings(const std::vector<std::uint8_t>& actual, const std::vector<std::uint8_t>& expected);

// A settings file built byte by byte, independent of the program's own records.
class SettingsBytes {
  public:
    SettingsBytes();
    SettingsBytes& Int32At(std::size_t offset, std::int32_t value);
    SettingsBytes& ByteAt(std::size_t offset, std::uint8_t value);
    SettingsBytes& TextAt(std::size_t offset, const std::string& text);
    SettingsBytes& Break(std::int32_t breakMs, std::int32_t recheckMs, std::uint8_t autoRecheck);
    // Entry i of the sound schedule; sets the schedule's configured flag.
    SettingsBytes& Entry(int i, std::int32_t startSecond, std::int32_t endSecond, const std::string& path,
                         std::uint8_t enabled);
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the application object and runs the entry point up to its message loop.
    int Start();
    // Start, then the first tick: the icon is up and the first countdown runs.
    void StartAndPassStartup();

    std::filesystem::path ExePath() const { return dir_ / "pauzaro.exe"; }
    std::filesystem::path SettingsFile() const { return dir_ / "pauzaro.cnf"; }
    const std::filesystem::path& Dir() const { return dir_; }

    static const sim::Window& Form(const std::string& name) { return sim::FormNamed(name); }
    static std::string Text(const std::string& form, const std::string& control) {
        return sim::ControlNamed(form, control).text;
    }

  private:
    std::filesystem::path dir_;
};
