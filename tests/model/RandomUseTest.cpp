// Random use of the whole program on the simulated platform, step by step, checked
// after every step against the small model of its rules (Model.h). RapidCheck draws
// the steps from a seed, and on a failure shrinks them to the shortest list that still
// fails. RC_PARAMS sets the size of the run and may give the seed (scripts/random-use.sh).
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/detail/Configuration.h>
#include <rapidcheck/state.h>
#include <unistd.h>

#include <classlib/Forms.h>
#include <classlib/WinApi.h>

#include <atomic>
#include <filesystem>

#include "FreshProcess.h"
#include "Model.h"
#include "ProgramFixture.h"
#include "SettingsDifferences.h"
#include "Tracking.h"
#include "Unit1.h"
#include "sim/Sim.h"

namespace {

namespace fs = std::filesystem;
using model::Model;

std::atomic<long> stepsRun{0};

// The program as a process beside its settings file and the sound files.
struct Program {
    fs::path folder;
    Program() {
        static int runs = 0;
        folder = fs::temp_directory_path() / ("pauzaro-random-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
        fs::remove_all(folder);
        fs::create_directories(folder);
        Start();
    }
    ~Program() {
        EndProcess();
        fs::remove_all(folder);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    void Start() {
        BeginProcess((folder / "pauzaro.exe").string());
        StartProgram();
    }
    fs::path SettingsFile() const { return folder / "pauzaro.cnf"; }
};

// Settings as the model has them against the program's, by the fields that differ.
void RequireSameSettings(const std::string& what, const std::vector<std::uint8_t>& model,
                         const std::vector<std::uint8_t>& program) {
    const std::string differences = SettingsDifferences(model, program);
    if (!differences.empty()) RC_FAIL(what + " (expected: the model's): " + differences);
}

// What the program shows and holds, against what the model says it should.
void Check(const Model& m, const Program& program) {
    const bool exists = fs::exists(program.SettingsFile());
    RC_ASSERT(exists == m.disk.has_value());
    if (exists) RequireSameSettings("the settings file", *m.disk, ReadBytes(program.SettingsFile()));
    for (const auto& entry : fs::directory_iterator(program.folder)) {
        const std::string name = entry.path().filename().string();
        RC_ASSERT(name == "pauzaro.cnf" || name.find(".wav") != std::string::npos);
    }
    RC_ASSERT(sim::OpenFileCount() == 0);
    if (!m.running) {
        RC_ASSERT(!sim::LoopRunning());
        RC_ASSERT(sim::TrayIcons().empty());
        return;
    }
    RC_ASSERT(MonitorMode == static_cast<std::int32_t>(m.mode));
    RC_ASSERT(Form1->Timer1->Enabled() == m.timerDue.has_value());
    RC_ASSERT(totalCount == m.count);
    RC_ASSERT(visibleWindowCount == m.tracked);
    RC_ASSERT(sim::FormNamed("Form1").visible == m.visible[model::Main]);
    RC_ASSERT(sim::FormNamed("Form2").visible == m.visible[model::Interval]);
    RC_ASSERT(sim::FormNamed("Form3").visible == m.visible[model::Schedule]);
    RC_ASSERT(sim::TaskbarEntryShown() == m.TaskbarEntry());
    RC_ASSERT(sim::TrayIcons().size() == (m.icon ? 1u : 0u));
    RC_ASSERT(sim::Boxes().size() == static_cast<std::size_t>(m.boxes));
    RequireSameSettings("the records in memory", m.memory.Bytes(), RecordsInMemory());
    if (m.playing) {
        bool found = false;
        for (std::uint32_t device : sim::OpenDevices()) found = found || sim::DevicePath(device) == *m.playing;
        RC_ASSERT(found);
    }
}

using Command = rc::state::Command<Model, Program>;

// Half the time a value, half the time nothing (the user leaves that field alone).
template <class T>
std::optional<T> Perhaps(rc::Gen<T> gen) {
    if (*rc::gen::arbitrary<bool>()) return *gen;
    return std::nullopt;
}

// Each step: its preconditions, its effect on the model, the same done to the program.
template <class Step>
struct Checked : Command {
    void run(const Model& s0, Program& program) const override {
        ++stepsRun;
        static_cast<const Step*>(this)->Do(s0, program);
        Check(this->nextState(s0), program);
    }
};

struct PassTime : Checked<PassTime> {
    std::int64_t ms = *rc::gen::oneOf(rc::gen::element<std::int64_t>(1, 999, 1000, 2000, 59999, 60000, 300000, 3600000),
                                      rc::gen::inRange<std::int64_t>(1, 4 * 3600 * 1000));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.running); }
    void apply(Model& m) const override { m.PassTime(ms); }
    void Do(const Model&, Program&) const { sim::Advance(ms); }
    void show(std::ostream& os) const override { os << "time passes: " << ms << " ms"; }
};

struct ChooseFromTrayMenu : Checked<ChooseFromTrayMenu> {
    int item = *rc::gen::element(0, 0, 1, 1, 1, 2, 2, 2, 3);  // exit now and then
    void checkPreconditions(const Model& m) const override { RC_PRE(m.running && m.icon); }
    void apply(Model& m) const override {
        if (item == 0) m.OpenWindow();
        if (item == 1) m.OpenIntervalDialog();
        if (item == 2) m.OpenScheduleDialog();
        if (item == 3) m.Exit();
    }
    void Do(const Model&, Program&) const {
        sim::SendMessage(sim::FormNamed("Form1").handle, kTrayCallbackMessage, kTrayIconId, cl::winapi::WM_RBUTTONDOWN);
        RC_ASSERT(sim::ChooseMenuItem(item));
    }
    void show(std::ostream& os) const override {
        static const char* const items[] = {"open window", "break interval dialog", "sound schedule dialog", "exit"};
        os << "tray menu: " << items[item];
    }
};

// The button lies below the visible part of the start-up window: then only the
// keyboard reaches it.
struct PressBreakButton : Checked<PressBreakButton> {
    void checkPreconditions(const Model& m) const override { RC_PRE(m.running && m.visible[model::Main]); }
    void apply(Model& m) const override { m.PressBreakButton(); }
    void Do(const Model&, Program&) const {
        if (!sim::Click("Form1", "Button1")) RC_ASSERT(sim::PressKey("Form1", ' '));
    }
    void show(std::ostream& os) const override { os << "break window's button"; }
};

const std::vector<std::string> kTypedMinutes = {"1", "2", "3", "5", "60", "999", "1000", "0", "-3", "", "abc", " 7 ",
                                                "2147483647", "-2147483648", "３０", "1０００", "－５"};

// A spin edit as the user leaves it: typed text (read as its minimum when it is no
// number), an arrow, and the range enforced when the focus moves on.
std::int32_t SpinAfter(std::int32_t value, const std::optional<std::string>& typed, int arrow, std::int32_t min,
                       std::int32_t max) {
    std::int64_t read = typed ? model::ReadSpin(*typed, min) : value;
    return model::Clamp(read + arrow, min, max);
}

struct UseIntervalDialog : Checked<UseIntervalDialog> {
    std::optional<std::string> breakTyped = Perhaps(rc::gen::elementOf(kTypedMinutes));
    int breakArrow = *rc::gen::element(-1, 0, 0, 1);
    std::optional<std::string> recheckTyped = Perhaps(rc::gen::elementOf(kTypedMinutes));
    int recheckArrow = *rc::gen::element(-1, 0, 0, 1);
    int radio = *rc::gen::element(0, 1, 3);
    bool toggleAtOnce = *rc::gen::element(false, false, true);
    bool set = *rc::gen::element(true, true, false);
    bool byKey = *rc::gen::arbitrary<bool>();  // Enter or Escape rather than a click

    void checkPreconditions(const Model& m) const override { RC_PRE(m.running && m.visible[model::Interval]); }
    void apply(Model& m) const override {
        if (toggleAtOnce) m.interval.atOnce = !m.interval.atOnce;
        m.interval.breakMinutes = SpinAfter(m.interval.breakMinutes, breakTyped, breakArrow, 1, 999);
        m.interval.recheckMinutes = SpinAfter(m.interval.recheckMinutes, recheckTyped, recheckArrow, 1, 60);
        if (radio) m.interval.automatic = radio == 3;
        if (set) m.SetInterval();
        else m.CloseDialog(model::Interval);
    }
    void Do(const Model&, Program&) const {
        if (breakTyped) RC_ASSERT(sim::Type("Form2", "CSpinEdit1", *breakTyped));
        if (breakArrow) RC_ASSERT(sim::Spin("Form2", "CSpinEdit1", breakArrow));
        if (recheckTyped) RC_ASSERT(sim::Type("Form2", "CSpinEdit2", *recheckTyped));
        if (recheckArrow) RC_ASSERT(sim::Spin("Form2", "CSpinEdit2", recheckArrow));
        if (radio) RC_ASSERT(sim::Click("Form2", radio == 3 ? "RadioButton3" : "RadioButton1"));
        if (toggleAtOnce) RC_ASSERT(sim::Click("Form2", "CheckBox2"));
        if (byKey) RC_ASSERT(sim::PressKey("Form2", set ? '\r' : '\x1b'));
        else RC_ASSERT(sim::Click("Form2", set ? "Button1" : "Button2"));
    }
    void show(std::ostream& os) const override {
        os << "break interval dialog: break '" << breakTyped.value_or("-") << "' arrow " << breakArrow << ", recheck '"
           << recheckTyped.value_or("-") << "' arrow " << recheckArrow << ", radio " << radio
           << (toggleAtOnce ? ", check box clicked" : "") << (set ? ", set" : ", cancel") << (byKey ? " by key" : "");
    }
};

// A file by number, or -1 for an empty edit.
std::string FileText(const Model& m, int file) { return file < 0 ? std::string() : m.sounds.Text(file); }

struct UseScheduleDialog : Checked<UseScheduleDialog> {
    bool toggleStartup = *rc::gen::arbitrary<bool>();
    std::optional<int> startupFile = Perhaps(rc::gen::inRange(-1, model::SoundFiles::kCount));
    std::optional<int> browsedStartup = Perhaps(rc::gen::inRange(-1, model::SoundFiles::kCount));
    std::optional<std::array<int, 4>> row1 = Perhaps(rc::gen::map(
        rc::gen::tuple(rc::gen::inRange(0, 26), rc::gen::inRange(0, 62), rc::gen::inRange(0, 26), rc::gen::inRange(0, 62)),
        [](const std::tuple<int, int, int, int>& t) {
            return std::array<int, 4>{std::get<0>(t), std::get<1>(t), std::get<2>(t), std::get<3>(t)};
        }));
    std::optional<int> row1File = Perhaps(rc::gen::inRange(-1, model::SoundFiles::kCount));
    bool toggleFallback = *rc::gen::arbitrary<bool>();
    std::optional<int> fallbackFile = Perhaps(rc::gen::inRange(-1, model::SoundFiles::kCount));
    bool set = *rc::gen::element(true, true, false);
    bool byKey = *rc::gen::arbitrary<bool>();  // Enter or Escape rather than a click

    void checkPreconditions(const Model& m) const override { RC_PRE(m.running && m.visible[model::Schedule]); }
    void apply(Model& m) const override {
        model::ScheduleDialog& d = m.schedule;
        if (toggleStartup) d.startupChecked = !d.startupChecked;
        if (startupFile) d.startupFile = FileText(m, *startupFile);
        if (browsedStartup) d.startupFile = FileText(m, *browsedStartup);  // a cancel empties the edit
        if (row1) {
            const std::int32_t max[4] = {23, 59, 23, 59};
            for (int i = 0; i < 4; ++i) d.row1[i] = model::Clamp((*row1)[i], 0, max[i]);
        }
        if (row1File) d.row1File = FileText(m, *row1File);
        if (toggleFallback) d.fallbackChecked = !d.fallbackChecked;
        if (fallbackFile) d.fallbackFile = FileText(m, *fallbackFile);
        if (set) m.SetSchedule();
        else m.CloseDialog(model::Schedule);
    }
    void Do(const Model& m, Program&) const {
        if (toggleStartup) RC_ASSERT(sim::Click("Form3", "CheckBox1"));
        if (startupFile) RC_ASSERT(sim::Type("Form3", "Edit1", FileText(m, *startupFile)));
        if (browsedStartup) {
            sim::AnswerOpenDialog(*browsedStartup < 0 ? std::nullopt : std::optional(FileText(m, *browsedStartup)));
            RC_ASSERT(sim::Click("Form3", "Button3"));
        }
        if (row1)
            for (int i = 0; i < 4; ++i)
                RC_ASSERT(sim::Type("Form3", "CSpinEdit" + std::to_string(i + 1), std::to_string((*row1)[i])));
        if (row1File) RC_ASSERT(sim::Type("Form3", "Edit2", FileText(m, *row1File)));
        if (toggleFallback) RC_ASSERT(sim::Click("Form3", "CheckBox2"));
        if (fallbackFile) RC_ASSERT(sim::Type("Form3", "Edit10", FileText(m, *fallbackFile)));
        if (byKey) {
            // A browse button keeps the focus, and Enter would press it: the user goes on to a field.
            if (browsedStartup) RC_ASSERT(sim::Focus("Form3", "Edit2"));
            RC_ASSERT(sim::PressKey("Form3", set ? '\r' : '\x1b'));
        } else {
            RC_ASSERT(sim::Click("Form3", set ? "Button1" : "Button2"));
        }
    }
    void show(std::ostream& os) const override {
        os << "sound schedule dialog:";
        if (toggleStartup) os << " start-up box clicked,";
        if (startupFile) os << " start-up file " << *startupFile << ",";
        if (browsedStartup) os << " start-up browsed " << *browsedStartup << ",";
        if (row1) os << " row 1 " << (*row1)[0] << ":" << (*row1)[1] << "-" << (*row1)[2] << ":" << (*row1)[3] << ",";
        if (row1File) os << " row 1 file " << *row1File << ",";
        if (toggleFallback) os << " fallback box clicked,";
        if (fallbackFile) os << " fallback file " << *fallbackFile << ",";
        os << (set ? " set" : " cancel") << (byKey ? " by key" : "");
    }
};

struct SoundFileAppears : Checked<SoundFileAppears> {
    int file = *rc::gen::inRange(0, model::SoundFiles::kCount);
    void apply(Model& m) const override { m.soundFilesPresent.insert(file); }
    void Do(const Model& m, Program&) const { MakeWave(fs::path(m.sounds.Ansi(file)), 400); }
    void show(std::ostream& os) const override { os << "sound file " << file << " appears"; }
};

struct SoundFileVanishes : Checked<SoundFileVanishes> {
    int file = *rc::gen::inRange(0, model::SoundFiles::kCount);
    void apply(Model& m) const override { m.soundFilesPresent.erase(file); }
    void Do(const Model& m, Program&) const { fs::remove(fs::path(m.sounds.Ansi(file))); }
    void show(std::ostream& os) const override { os << "sound file " << file << " vanishes"; }
};

// One step of the next save fails: the new file's creation, one of its two writes, its
// flush or close, or the replacement of the settings file.
struct NextSaveFails : Checked<NextSaveFails> {
    int step = *rc::gen::inRange(0, 6);
    // A full disk stops a save at its first write, before the step set up to fail.
    void checkPreconditions(const Model& m) const override { RC_PRE(m.running && !m.saveWillFail && !m.diskFull); }
    void apply(Model& m) const override { m.saveWillFail = true; }
    void Do(const Model&, Program&) const {
        if (step == 0) sim::FailFileStep(sim::FileStep::Create);
        if (step == 1) sim::FailFileStep(sim::FileStep::Write, 1);
        if (step == 2) sim::FailFileStep(sim::FileStep::Write, 2);
        if (step == 3) sim::FailFileStep(sim::FileStep::Flush);
        if (step == 4) sim::FailFileStep(sim::FileStep::Close);
        if (step == 5) sim::FailFileStep(sim::FileStep::Replace);
    }
    void show(std::ostream& os) const override {
        static const char* const steps[] = {"create", "first write", "second write", "flush", "close", "replace"};
        os << "the next save fails at its " << steps[step];
    }
};

// The disk fills up, or gets room again; a new process starts with room.
struct ToggleDiskFull : Checked<ToggleDiskFull> {
    void checkPreconditions(const Model& m) const override { RC_PRE(m.running && !m.saveWillFail); }
    void apply(Model& m) const override { m.diskFull = !m.diskFull; }
    void Do(const Model& m, Program&) const {
        sim::SetFreeDiskSpace(m.diskFull ? std::nullopt : std::optional<std::uintmax_t>(0));
    }
    void show(std::ostream& os) const override { os << "the disk fills up or gets room again"; }
};

struct ToggleReadOnly : Checked<ToggleReadOnly> {
    void checkPreconditions(const Model& m) const override { RC_PRE(m.disk.has_value()); }
    void apply(Model& m) const override { m.fileReadOnly = !m.fileReadOnly; }
    void Do(const Model& m, Program& program) const {
        fs::permissions(program.SettingsFile(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        m.fileReadOnly ? fs::perm_options::add : fs::perm_options::remove);
    }
    void show(std::ostream& os) const override { os << "the settings file's read-only attribute flips"; }
};

// The program ends (by its menu or abruptly) and starts again on the same files.
struct Restart : Checked<Restart> {
    bool now = *rc::gen::inRange(0, 5) == 0;  // a running program is seldom cut off
    void checkPreconditions(const Model& m) const override { RC_PRE(now || !m.running); }
    void apply(Model& m) const override {
        m = Model::Started(m.sounds, m.disk, m.fileReadOnly, m.soundFilesPresent);
    }
    void Do(const Model&, Program& program) const {
        EndProcess();
        program.Start();
    }
    void show(std::ostream& os) const override { os << "restart"; }
};

// The seed and the size of the run: with the same three, RapidCheck draws the same steps.
std::string RunParams() {
    const rc::detail::TestParams& params = rc::detail::configuration().testParams;
    return "seed=" + std::to_string(params.seed) + " max_success=" + std::to_string(params.maxSuccess) +
           " max_size=" + std::to_string(params.maxSize);
}

TEST(RandomUse, FollowsTheModelAfterEveryStep) {
    stepsRun = 0;
    const std::string repeat = "RC_PARAMS=\"" + RunParams() + "\"";
    std::cout << "random use: seed " << rc::detail::configuration().testParams.seed << ", repeated by " << repeat
              << std::endl;
    const bool held = rc::check("random use against the model", [] {
        Program program;
        model::SoundFiles sounds{program.folder.string()};
        const Model initial = Model::Started(sounds, std::nullopt, false, {});
        Check(initial, program);
        rc::state::check(initial, program,
                         // Repeats weigh a step: the user mostly waits and uses the menu and dialogs.
                         rc::state::gen::execOneOfWithArgs<
                             PassTime, PassTime, PassTime, PassTime, PassTime, ChooseFromTrayMenu, ChooseFromTrayMenu,
                             ChooseFromTrayMenu, ChooseFromTrayMenu, PressBreakButton, PressBreakButton,
                             UseIntervalDialog, UseIntervalDialog, UseIntervalDialog, UseIntervalDialog,
                             UseScheduleDialog, UseScheduleDialog, UseScheduleDialog, UseScheduleDialog,
                             SoundFileAppears, SoundFileVanishes, NextSaveFails, ToggleDiskFull, ToggleReadOnly, Restart>());
    });
    std::cout << "random use: " << stepsRun << " steps\n";
    EXPECT_TRUE(held) << "random use failed with seed " << rc::detail::configuration().testParams.seed << ": " << repeat
                      << " repeats the whole run, the RC_PARAMS RapidCheck prints last only its shortest failing steps";
}

}  // namespace
