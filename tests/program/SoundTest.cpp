// The sounds at start-up and at breaks, through the media player and MCI.
#include <classlib/MPlayer.h>
#include <classlib/WinApi.h>

#include <algorithm>
#include <cstring>

#include "CaseName.h"
#include "ProgramFixture.h"
#include "Unit1.h"

namespace {

// Runs the whole program against a simulated clock, window system and MCI, and checks which sound
// file it opens, plays, stops and releases. A typical test writes a settings file into the test's
// folder, starts the program, moves the simulated clock on to a break or calls the exit, then
// compares the devices still open and the logged commands with what it expects. Settings must be
// written before the start, because the program reads them there, and the log is cleared just
// before the step under test where only that step's lines may count. The later tests drive the
// media player directly for its refusals and error texts.
constexpr std::int32_t At(int hour, int minute) { return hour * 3600 + minute * 60; }

class SoundTest : public ProgramTest {
  protected:
    // Only names a path in the test's folder; nothing is created, so it also serves for files that
    // must be missing.
    std::string File(const std::string& name) { return (Dir() / name).string(); }
    std::string Wave(const std::string& name, int ms = 3000) {
        MakeWave(Dir() / name, ms);
        return File(name);
    }
    // Gives the path of the first open device that is playing, or an empty string when none is. A
    // second open device would go unnoticed here, so tests that care also check the size of
    // OpenDevices().
    static std::string Playing() {
        for (std::uint32_t id : sim::OpenDevices())
            if (sim::DevicePlaying(id)) return sim::DevicePath(id);
        return "";
    }
    // Cuts the 4 characters of "mci " off each line, so expected lists start with the command
    // itself.
    static std::vector<std::string> MciLog() {
        std::vector<std::string> lines;
        for (const std::string& line : sim::LogLines("mci ")) lines.push_back(line.substr(4));
        return lines;
    }
};

// The time at which the break comes, and the name of the file in the test's folder that must be
// playing then.
struct TimeOfDayCase {
    int hour, minute, second, ms;
    const char* plays;
};
void PrintTo(const TimeOfDayCase& c, std::ostream* out) {
    *out << c.hour << ":" << c.minute << ":" << c.second << "." << c.ms << " plays " << c.plays;
}
// The end second belongs to the entry and milliseconds do not count: entry 1 ends at 10:30:59, so
// 10:30:59.999 still plays a.wav, and 10:31:00.000 falls to entry 2, which runs on to 11:00:59.
const TimeOfDayCase kTimeOfDayCases[] = {
    {10, 30, 0, 0, "a.wav"},     {10, 30, 59, 999, "a.wav"}, {10, 31, 0, 0, "b.wav"},
    {9, 59, 59, 999, "f.wav"},   {10, 0, 0, 0, "b.wav"},     {11, 0, 59, 999, "b.wav"},
    {11, 1, 0, 0, "f.wav"},      {11, 30, 0, 0, "f.wav"},    {13, 30, 0, 0, "f.wav"},
    {14, 0, 30, 0, "e.wav"},
    // Entry 6 starts and ends inside a minute, as only a file can hold.
    {15, 0, 29, 999, "f.wav"},   {15, 0, 30, 0, "g.wav"},    {15, 1, 10, 999, "g.wav"},
    {15, 1, 11, 0, "f.wav"},
};
class SoundTimeOfDayTest : public SoundTest, public ::testing::WithParamInterface<TimeOfDayCase> {};

TEST_P(SoundTimeOfDayTest, TheEntryForTheCurrentSecondPlays) {
    const TimeOfDayCase& c = GetParam();
    SettingsBytes settings;
    // Where entries overlap, the lower number wins: at 10:30:00, second 37800, entries 1 and 2
    // both match and a.wav plays. Entry 3 can match no second, and entry 4 covers 13:30 but is
    // off, so both times inside them expect the fallback f.wav.
    settings.Entry(1, At(10, 30), At(10, 30) + 59, Wave("a.wav"), 1)    // 10:30 ~ 10:30
        .Entry(2, At(10, 0), At(11, 0) + 59, Wave("b.wav"), 1)          // overlaps entry 1
        .Entry(3, At(12, 0), At(11, 0) + 59, Wave("c.wav"), 1)          // ends before it starts
        .Entry(4, At(13, 0), At(13, 59) + 59, Wave("d.wav"), 0)         // not enabled
        .Entry(5, At(14, 0), At(14, 0) + 59, Wave("e.wav"), 2)          // any non-zero is enabled
        .Entry(6, At(15, 0) + 30, At(15, 1) + 10, Wave("g.wav"), 1)     // 15:00:30 ~ 15:01:10
        .Entry(kFallbackEntry, 0, 0, Wave("f.wav"), 1);
    WriteBytes(SettingsFile(), settings.Break(60000, 60000, 0).bytes());
    StartAndPassStartup();
    // The clock is set only after start-up, whose own time would otherwise shift the break. For
    // 10:30:00.000 the milliseconds passed are -60000, which puts the clock at 10:29:00.000, and
    // the advance below ends exactly on the wanted time.
    sim::SetTimeOfDay(c.hour, c.minute, c.second, c.ms - 60000);  // the break comes in a minute
    sim::Advance(60000);
    // Without a break nothing would be playing for a reason that has nothing to do with the
    // schedule, so the test stops here.
    ASSERT_EQ(totalCount, 1);
    EXPECT_EQ(Playing(), File(c.plays));
    EXPECT_EQ(sim::OpenDevices().size(), 1u);
}
INSTANTIATE_TEST_SUITE_P(TimesOfDay, SoundTimeOfDayTest, ::testing::ValuesIn(kTimeOfDayCases),
                         [](const ::testing::TestParamInfo<TimeOfDayCase>& test) {
                             // Test names take no colons or dots, so letters part the numbers:
                             // 10:30:59.999 becomes At10h30m59s999ms. The milliseconds keep the
                             // names unique.
                             const TimeOfDayCase& c = test.param;
                             return "At" + std::to_string(c.hour) + "h" + std::to_string(c.minute) + "m" +
                                    std::to_string(c.second) + "s" + std::to_string(c.ms) + "ms";
                         });

// The window shows before the sound is chosen and opened; the commands and their flags.
TEST_F(SoundTest, ABreakOpensAndPlaysTheFileWithTheseCommands) {
    const std::string file = Wave("chime.wav");
    WriteBytes(SettingsFile(), SettingsBytes().Break(60000, 60000, 0).Entry(kFallbackEntry, 0, 0, file, 1).bytes());
    StartAndPassStartup();
    sim::ClearLog();
    sim::Advance(60000);
    // The open goes to device 0 because no device exists yet; the 1 it returns is the device the
    // later commands address. The whole list is compared, so an extra command fails the test too.
    EXPECT_EQ(MciLog(), (std::vector<std::string>{
                            "MCI_OPEN device=0 flags=0x202 element=" + file + " -> 1",
                            "MCI_STATUS device=1 flags=0x102 item=1",
                            "MCI_STATUS device=1 flags=0x102 item=2",
                            "MCI_PLAY device=1 flags=0",
                        }));
    auto log = sim::Log();
    // A line that is not in the log gives end(), which is less than nothing, so this also fails if
    // the window was never shown. That the open took place is proved by the list above.
    EXPECT_LT(std::find(log.begin(), log.end(), "ShowWindow Form1 ShowNoActivate"),
              std::find_if(log.begin(), log.end(), [](auto& l) { return l.rfind("mci MCI_OPEN", 0) == 0; }));
    EXPECT_EQ(Playing(), file);
    // Exactly the default length of Wave(), so the sound has just run out.
    sim::Advance(3000);
    EXPECT_EQ(Playing(), "") << "a 3 s file has ended";
    EXPECT_EQ(sim::OpenDevices().size(), 1u) << "the device stays open until the next sound";
}

// A new break closes the device of a sound still playing, also for the same file; with
// nothing to play the earlier sound goes on.
TEST_F(SoundTest, ANewSoundCutsOffTheOldOne) {
    // Five minutes outlast the two between one break and the next, so each earlier sound is still
    // playing when the next break comes.
    const std::string file = Wave("long.wav", 300000);
    // Automatic mode with one minute for both intervals: breaks fall at minutes 1, 3 and 5,
    // rechecks at 2 and 4.
    WriteBytes(SettingsFile(), SettingsBytes().Break(60000, 60000, 1).Entry(kFallbackEntry, 0, 0, file, 1).bytes());
    StartAndPassStartup();
    sim::Advance(60000);
    sim::Advance(60000);  // the recheck
    sim::ClearLog();
    sim::Advance(60000);  // the second break
    EXPECT_EQ(MciLog().front(), "MCI_CLOSE device=1 flags=0x2");
    // The closed device's number is given out again, so the new sound is device 1 as well.
    EXPECT_EQ(MciLog()[1], "MCI_OPEN device=0 flags=0x202 element=" + file + " -> 1");
    EXPECT_EQ(Playing(), file);
    EXPECT_EQ(sim::OpenDevices().size(), 1u);

    // Changed in memory, not in the file: the running program looks at the schedule anew at each
    // break. No other entry is enabled that could step in.
    SoundSchedule.entries[kFallbackEntry].enabled = 0;  // nothing to play at the next break
    sim::Advance(60000);
    sim::ClearLog();
    sim::Advance(60000);
    // Shows that the third break did come, so the empty log below means silence and not a missing
    // break.
    EXPECT_EQ(totalCount, 3);
    EXPECT_TRUE(MciLog().empty()) << "the player is left untouched";
    EXPECT_EQ(Playing(), file);
}

TEST_F(SoundTest, NotConfiguredNeverPlays) {
    SettingsBytes settings;
    // Byte 12 is the schedule's configured flag. It is cleared last, after the Entry calls, so
    // both entries are enabled and have real files, and the flag alone keeps them silent.
    settings.Entry(kStartupEntry, 0, 0, Wave("start.wav"), 1).Entry(kFallbackEntry, 0, 0, Wave("f.wav"), 1).ByteAt(12, 0);
    WriteBytes(SettingsFile(), settings.Break(60000, 60000, 0).bytes());
    StartAndPassStartup();
    sim::Advance(60000);
    EXPECT_EQ(totalCount, 1);
    EXPECT_TRUE(MciLog().empty());
}

TEST_F(SoundTest, TheStartupSoundPlaysWhileStartupGoesOn) {
    const std::string file = Wave("start.wav");
    WriteBytes(SettingsFile(), SettingsBytes().Entry(kStartupEntry, 0, 0, file, 1).bytes());
    // Start-up is not passed here, so the sound is caught while the start-up display is still up.
    Start();
    EXPECT_EQ(Playing(), file);
    EXPECT_TRUE(Form("Form1").visible);
    auto log = sim::Log();
    auto open = std::find_if(log.begin(), log.end(), [](auto& l) { return l.rfind("mci MCI_OPEN", 0) == 0; });
    EXPECT_LT(std::find(log.begin(), log.end(), "OpenFile read " + SettingsFile().string()), open);
    // The order is settings read, sound opened, window shown. If no open was logged, this
    // comparison fails, as end() comes before nothing.
    EXPECT_LT(open, std::find(log.begin(), log.end(), "ShowWindow Form1 Show"));
}

// A start-up file that cannot be opened is reported, and the program starts all the
// same, as if no start-up sound were set.
TEST_F(SoundTest, AStartupFileThatCannotBeOpenedIsReportedAndStartupGoesOn) {
    WriteBytes(SettingsFile(), SettingsBytes().Entry(kStartupEntry, 0, 0, File("missing.wav"), 1).bytes());
    EXPECT_EQ(Start(), 0);
    ASSERT_EQ(sim::Boxes().size(), 1u);
    // The box adds a full stop to the player's message, which already ends in one; the bare
    // message is in kFailedOpenCases.
    EXPECT_EQ(sim::Boxes()[0].text, "指定されたファイルは見つかりません。ファイル名とパスを確認して下さい。.");
    EXPECT_EQ(sim::Boxes()[0].caption, "パウザロ 2.0.0");
    EXPECT_EQ(sim::Boxes()[0].flags, cl::winapi::MB_OK | cl::winapi::MB_ICONSTOP);
    ASSERT_NE(Form1, nullptr);
    EXPECT_TRUE(Form("Form1").visible);
    EXPECT_TRUE(sim::LoopRunning());
    // The start-up display lasts 2 seconds; the tray icon shows that start-up ran to its end
    // despite the box.
    sim::Advance(2000);
    EXPECT_EQ(sim::TrayIcons().size(), 1u);
}

// A break's file that cannot be opened: the box; the fallback is not tried. In manual
// mode the button restarts as usual; in automatic mode the timer stays off and the
// cycle waits for the button.
struct UnopenableBreakFileCase {
    const char* name;
    std::uint8_t autoRecheck;
    const char* button;
    std::int32_t mode;
};
void PrintTo(const UnopenableBreakFileCase& c, std::ostream* out) {
    *out << c.name << ": autoRecheck " << int{c.autoRecheck} << ", button \"" << c.button << "\", mode " << c.mode;
}
const UnopenableBreakFileCase kUnopenableBreakFileCases[] = {
    {"manual mode", 0, "再監視開始", ManualWait},
    {"automatic mode", 1, "ボタンでも再開始", AutoWait},
};
class SoundUnopenableBreakFileTest : public SoundTest, public ::testing::WithParamInterface<UnopenableBreakFileCase> {};

TEST_P(SoundUnopenableBreakFileTest, IsReportedAndTheButtonRestarts) {
    const UnopenableBreakFileCase& c = GetParam();
    // Entry 1 runs from second 0 to 86399, the whole day, so it is chosen whatever the clock says.
    // The fallback is a file that would play, so no open device afterwards proves it was not
    // tried.
    WriteBytes(SettingsFile(), SettingsBytes()
                                   .Break(60000, 30000, c.autoRecheck)
                                   .Entry(1, 0, At(23, 59) + 59, File("gone.wav"), 1)
                                   .Entry(kFallbackEntry, 0, 0, Wave("f.wav"), 1)
                                   .bytes());
    StartAndPassStartup();
    sim::Advance(60000);
    ASSERT_EQ(sim::Boxes().size(), 1u);
    EXPECT_EQ(sim::Boxes()[0].text, "指定されたファイルは見つかりません。ファイル名とパスを確認して下さい。.");
    EXPECT_TRUE(sim::OpenDevices().empty()) << "the fallback is not tried";
    EXPECT_TRUE(Form("Form1").visible);
    EXPECT_EQ(Text("Form1", "Button1"), c.button);
    EXPECT_EQ(MonitorMode, c.mode);
    EXPECT_FALSE(Form1->Timer1->Enabled());
    // An unbroken automatic cycle takes 90 seconds here, so ten minutes would bring several more
    // breaks if the timer had been left on.
    sim::Advance(10 * 60000);
    EXPECT_EQ(totalCount, 1);
    ASSERT_TRUE(sim::Click("Form1", "Button1"));
    sim::Advance(60000);
    EXPECT_EQ(totalCount, 2) << "the button restarts the countdown";
}
INSTANTIATE_TEST_SUITE_P(Modes, SoundUnopenableBreakFileTest, ::testing::ValuesIn(kUnopenableBreakFileCases),
                         NameOfCase());

// Exit while a sound plays: it is stopped, and the device is released only when the
// main window is destroyed.
TEST_F(SoundTest, ExitStopsAPlayingSound) {
    // Ten seconds outlast the start-up display, so the sound is still playing at the exit.
    WriteBytes(SettingsFile(), SettingsBytes().Entry(kStartupEntry, 0, 0, Wave("start.wav", 10000), 1).bytes());
    StartAndPassStartup();
    sim::ClearLog();
    cl::Application->Dispatch([] { Form1->Exit1Click(nullptr); });
    EXPECT_EQ(MciLog(), (std::vector<std::string>{"MCI_STATUS device=1 flags=0x102 item=4",
                                                  "MCI_STOP device=1 flags=0x2",
                                                  "MCI_STATUS device=1 flags=0x102 item=4"}));
    auto log = sim::Log();
    EXPECT_LT(std::find_if(log.begin(), log.end(), [](auto& l) { return l.rfind("Shell_NotifyIcon Delete", 0) == 0; }),
              std::find(log.begin(), log.end(), "mci MCI_STOP device=1 flags=0x2"));
    EXPECT_LT(std::find(log.begin(), log.end(), "mci MCI_STOP device=1 flags=0x2"), std::find(log.begin(), log.end(), "Quit"));
    // The exit only stops the sound; the single close comes with DestroyApplication below.
    EXPECT_EQ(sim::OpenDevices().size(), 1u);
    cl::DestroyApplication();
    EXPECT_TRUE(sim::OpenDevices().empty());
    EXPECT_EQ(sim::LogLines("mci MCI_CLOSE").size(), 1u);
}

TEST_F(SoundTest, ExitWithNoDeviceLeavesThePlayerAlone) {
    StartAndPassStartup();
    cl::Application->Dispatch([] { Form1->Exit1Click(nullptr); });
    // Stop without a device throws, as the player command tests show, so the exit must find out
    // first that none is open. The log is not cleared, so this covers start-up as well.
    EXPECT_TRUE(MciLog().empty());
    EXPECT_TRUE(cl::Application->Terminated());
}

// A device whose door stands open is ejected and closed at exit; a notification does
// the same.
TEST_F(SoundTest, AnOpenDoorIsEjectedAndClosed) {
    const std::string disc = File("track01.cda");
    WriteBytes(disc, {0});
    WriteBytes(SettingsFile(), SettingsBytes().Entry(kStartupEntry, 0, 0, disc, 1).bytes());
    StartAndPassStartup();
    // The door can be opened only once the start-up sound has made device 1.
    sim::OpenDoor(1);
    sim::ClearLog();
    cl::Application->Dispatch([] { Form1->Exit1Click(nullptr); });
    // No MCI_STOP is sent in this state, and the close comes at the exit itself, not when the
    // window is destroyed.
    EXPECT_EQ(MciLog(), (std::vector<std::string>{
                            "MCI_STATUS device=1 flags=0x102 item=4",
                            "MCI_STATUS device=1 flags=0x102 item=4",
                            "MCI_GETDEVCAPS device=1 flags=0x102 item=7",
                            "MCI_SET device=1 flags=0x102",
                            "MCI_CLOSE device=1 flags=0x2",
                        }));
    EXPECT_TRUE(sim::OpenDevices().empty());
}

TEST_F(SoundTest, ANotificationEjectsAndCloses) {
    WriteBytes(SettingsFile(), SettingsBytes().Entry(kStartupEntry, 0, 0, Wave("start.wav"), 1).bytes());
    StartAndPassStartup();
    // Sent to the main window's handle, so the path from the window message to the player is
    // tested too.
    sim::SendMessage(Form("Form1").handle, cl::mci::MM_MCINOTIFY, 1, 1);
    EXPECT_TRUE(sim::OpenDevices().empty());
    // The player's own state must agree with the system's list of devices, or a later command
    // would go to a closed device.
    EXPECT_FALSE(Form1->MediaPlayer1->DeviceOpen());
}

// The media player's own rules: commands without a device, and failed opens.
struct PlayerCommandCase {
    const char* name;
    // A pointer to the member function lets one test body run each command.
    void (cl::TMediaPlayer::*command)();
};
void PrintTo(const PlayerCommandCase& c, std::ostream* out) { *out << c.name; }
const PlayerCommandCase kPlayerCommandCases[] = {
    {"Play", &cl::TMediaPlayer::Play},
    {"Stop", &cl::TMediaPlayer::Stop},
    {"Eject", &cl::TMediaPlayer::Eject},
};
class SoundPlayerCommandTest : public SoundTest, public ::testing::WithParamInterface<PlayerCommandCase> {};

TEST_P(SoundPlayerCommandTest, WithoutADeviceIsRefused) {
    // No settings file is written, so no start-up sound has opened a device.
    Start();
    cl::TMediaPlayer* player = Form1->MediaPlayer1;
    try {
        (player->*GetParam().command)();
        ADD_FAILURE() << "no exception";
    } catch (const cl::EMCIDeviceError& error) {
        EXPECT_EQ(error.Message(), "MCI デバイスがありません");
    }
}
INSTANTIATE_TEST_SUITE_P(Commands, SoundPlayerCommandTest, ::testing::ValuesIn(kPlayerCommandCases), NameOfCase());

struct FailedOpenCase {
    const char* name;
    const char* file;  // in the test's folder; none for an empty file name
    // Decides whether the test makes the file or only names it.
    bool exists;
    const char* message;
};
void PrintTo(const FailedOpenCase& c, std::ostream* out) {
    *out << c.name << ": file " << (c.file ? c.file : "(none)") << (c.exists ? ", there" : ", not there") << ", says \""
         << c.message << "\"";
}
const FailedOpenCase kFailedOpenCases[] = {
    {"no file name", nullptr, false, "指定されたファイルの拡張子からデバイスの種類を特定できません。"},
    {"a missing file", "none.wav", false, "指定されたファイルは見つかりません。ファイル名とパスを確認して下さい。"},
    {"an unknown extension", "song.xyz", true, "指定されたファイルの拡張子からデバイスの種類を特定できません。"},
};
class SoundFailedOpenTest : public SoundTest, public ::testing::WithParamInterface<FailedOpenCase> {};

TEST_P(SoundFailedOpenTest, IsReportedAndLeavesNoDevice) {
    const FailedOpenCase& c = GetParam();
    Start();
    cl::TMediaPlayer* player = Form1->MediaPlayer1;
    // The file with the unknown extension gets real wave data, so only its name can be the reason
    // for the refusal. An empty name has no extension to go by and gives the same message.
    player->SetFileName(!c.file ? "" : c.exists ? Wave(c.file) : File(c.file));
    try {
        player->Open();
        ADD_FAILURE() << "opened";
    } catch (const cl::EMCIDeviceError& error) {
        EXPECT_EQ(error.Message(), c.message);
    }
    EXPECT_FALSE(player->DeviceOpen());
}
INSTANTIATE_TEST_SUITE_P(Files, SoundFailedOpenTest, ::testing::ValuesIn(kFailedOpenCases), NameOfCase());

// An error code the system has no text for.
TEST_F(SoundTest, AnErrorWithoutTextReadsAsOfUnclearCause) {
    const std::string file = Wave("broken.wav");
    // Replaces the good wave file with a bare 12-byte RIFF header with no chunks after it: the
    // name still leads to a device, but there is nothing to play.
    WriteBytes(file, {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    Start();
    Form1->MediaPlayer1->SetFileName(file);
    try {
        Form1->MediaPlayer1->Open();
        ADD_FAILURE() << "opened";
    } catch (const cl::EMCIDeviceError& error) {
        EXPECT_EQ(error.Message(),
                  "指定されたファイルは指定された MCI デバイスでは再生できません。ファイルが破損しているか、フォーマットが不正です。");
    }
}

// A path that fills its whole field with no terminator is passed as those 512 bytes.
TEST_F(SoundTest, APathWithoutTerminatorIsNotReadPastItsField) {
    Start();
    SoundEntry entry{};
    std::memset(entry.path, 'x', sizeof entry.path);
    // Not zero, so a read that ran past the field would add this byte to the name as a 513th
    // character.
    entry.enabled = 0x7F;  // the byte right after the field
    try {
        // No such file exists, so the open is expected to fail; the exception is dropped because
        // only the logged name matters.
        Form1->PlaySoundFile(entry.path);
    } catch (const cl::EMCIDeviceError&) {
    }
    auto opens = sim::LogLines("mci MCI_OPEN");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0], "mci MCI_OPEN device=0 flags=0x202 element=" + std::string(512, 'x') + " error=281");
}

}  // namespace
