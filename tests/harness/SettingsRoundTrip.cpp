#include "SettingsRoundTrip.h"

#include <classlib/Forms.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "FreshProcess.h"
#include "Settings.h"
#include "SettingsDifferences.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "sim/Sim.h"

namespace {

// The time of day of the break follows from the input, so that the fuzzer reaches
// every row of the schedule.
void SetTimeOfDayFrom(const std::uint8_t* data, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    const std::uint32_t second = hash % 86400;
    sim::SetTimeOfDay(static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
}

std::string Text(const std::string& form, const std::string& control) { return sim::ControlNamed(form, control).text; }
bool Checked(const std::string& form, const std::string& control) { return sim::ControlNamed(form, control).checked; }

// What the two dialogs show when opened, in words. An edit whose entry the dialog does
// not fill (a disabled one) keeps whatever it held before, so it is left out.
std::string DialogsAsShown() {
    cl::Application->Dispatch([] { Form1->Property1Click(nullptr); });
    std::string shown = "break " + Text("Form2", "CSpinEdit1") + " recheck " + Text("Form2", "CSpinEdit2") +
                        (Checked("Form2", "RadioButton3") ? " automatic" : " manual") + "\n";
    sim::Click("Form2", "Button2");
    cl::Application->Dispatch([] { Form1->N1Click(nullptr); });
    if (SoundSchedule.configured) {
        for (int k = 0; k < 10; ++k) {
            const SoundEntry& entry = SoundSchedule.entries[k];
            shown += "entry " + std::to_string(k) + ":";
            if (k == 0 || k == 9) {
                const std::string box = k == 0 ? "CheckBox1" : "CheckBox2";
                shown += Checked("Form3", box) ? " checked" : " unchecked";
                if (entry.enabled) shown += " " + Text("Form3", k == 0 ? "Edit1" : "Edit10");
            } else {
                for (int i = 4 * k - 3; i <= 4 * k; ++i) shown += " " + Text("Form3", "CSpinEdit" + std::to_string(i));
                if (entry.enabled == 1) shown += " " + Text("Form3", "Edit" + std::to_string(k + 1));
            }
            shown += "\n";
        }
    } else {
        shown += "no schedule\n";
    }
    sim::Click("Form3", "Button2");
    return shown;
}

// Set refused what the dialog showed, and rightly: the last box names a row with a file
// whose range, as shown, ends before it starts (a night held by the file).
bool RefusedAShownNight() {
    if (sim::Boxes().empty()) return false;
    const std::string& text = sim::Boxes().back().text;
    const std::string head = "時刻の範囲（";
    if (text.rfind(head, 0) != 0 || text.size() <= head.size()) return false;
    const int k = text[head.size()] - '0';
    if (k < 1 || k > 8) return false;
    const auto spin = [k](int i) { return std::stoi(Text("Form3", "CSpinEdit" + std::to_string(4 * k - 4 + i))); };
    return !Text("Form3", "Edit" + std::to_string(k + 1)).empty() && spin(3) * 60 + spin(4) < spin(1) * 60 + spin(2);
}

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first run: start-up, a break, both dialogs set as shown, what they show then, exit.
// `saved` gets the records as the last save found them.
std::string FirstRun(const std::uint8_t* data, std::size_t size, std::string& shown, std::vector<std::uint8_t>& saved) {
    SetTimeOfDayFrom(data, size);
    StartProgram();
    if (!sim::LoopRunning()) return {};  // the program ended at start: nothing is written
    sim::Advance(2000);
    if ((MonitorMode == ManualWait || MonitorMode == AutoWait) && BreakSettings.breakIntervalMs != 0)
        sim::Advance(static_cast<std::uint32_t>(BreakSettings.breakIntervalMs));
    cl::Application->Dispatch([] { Form1->N1Click(nullptr); });
    sim::Click("Form3", "Button1");
    if (sim::FormNamed("Form3").visible) {
        if (!RefusedAShownNight()) return "the sound schedule dialog refused what it showed";
        sim::Click("Form3", "Button2");
    }
    cl::Application->Dispatch([] { Form1->Property1Click(nullptr); });
    sim::Click("Form2", "Button1");
    if (sim::FormNamed("Form2").visible) return "the break interval dialog stayed open";
    saved = RecordsInMemory();
    shown = DialogsAsShown();
    cl::Application->Dispatch([] { Form1->Exit1Click(nullptr); });
    if (sim::LoopRunning()) return "the program did not end";
    return {};
}

}  // namespace

std::string CheckSettingsRoundTrip(const std::uint8_t* data, std::size_t size, const std::filesystem::path& folder) {
    const std::filesystem::path exe = folder / "pauzaro.exe";
    const std::filesystem::path file = folder / "pauzaro.cnf";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    BeginProcess(exe.string());
    std::string shownBefore;
    std::vector<std::uint8_t> saved;
    std::string failure = FirstRun(data, size, shownBefore, saved);
    EndProcess();
    if (failure.empty() && !shownBefore.empty()) {
        const std::vector<std::uint8_t> written = ReadAll(file);
        if (written.size() != kSettingsFileSize)
            failure = "the file written back has " + std::to_string(written.size()) + " bytes";
        else if (const std::string differences = SettingsDifferences(saved, written); !differences.empty())
            failure = "the file written back differs from the records in memory: " + differences;
    }
    if (failure.empty() && !shownBefore.empty()) {
        BeginProcess(exe.string());
        StartProgram();
        sim::Advance(2000);
        const std::string shownAfter = sim::LoopRunning() ? DialogsAsShown() : "ended at start";
        EndProcess();
        if (shownAfter != shownBefore)
            failure = "the dialogs show other values after a restart:\nbefore\n" + shownBefore + "after\n" + shownAfter;
    }
    std::filesystem::remove(file);
    return failure;
}
