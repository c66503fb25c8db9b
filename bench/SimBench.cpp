// The whole program on the simulated platform for a simulated hour, day and week, in
// the scenarios a user meets: the defaults, 1-minute breaks dismissed with the button,
// automatic 1-minute breaks; each with and without a break sound. Every case runs in a
// fresh child process, so the program's state and the peak memory are its own. Times
// are CPU time, the median of three runs.
//
// Usage: sim_bench [--short] [--only TEXT] [--dir DIR]
//   --short  the hour and the day only (a quick check that the benchmark still runs)
//   --only   the cases whose name holds TEXT
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <classlib/Entry.h>
#include <classlib/Forms.h>

#include "Settings.h"
#include "Unit1.h"
#include "sim/Sim.h"

namespace {

constexpr std::int64_t kMinute = 60000;
constexpr std::int64_t kHour = 60 * kMinute;

struct Scenario {
    const char* name;
    std::int32_t breakMs;
    std::int32_t recheckMs;
    bool automatic;
    bool sound;
};

const Scenario kScenarios[] = {
    {"defaults (60 min, manual)", kDefaultBreakIntervalMs, kDefaultRecheckIntervalMs, false, false},
    {"defaults + sound", kDefaultBreakIntervalMs, kDefaultRecheckIntervalMs, false, true},
    {"1 min, manual, button pressed", 60000, kDefaultRecheckIntervalMs, false, false},
    {"1 min, manual + sound, button", 60000, kDefaultRecheckIntervalMs, false, true},
    {"1 min, automatic (1 min recheck)", 60000, 60000, true, false},
    {"1 min, automatic + sound", 60000, 60000, true, true},
};

struct Span {
    const char* name;
    std::int64_t ms;
};

struct Result {
    std::int32_t breaks = 0;
    double totalMs = 0;         // the simulated span, start-up excluded
    double startMs = 0;         // start-up to the message loop and the first tick
    long heapKiB = 0;           // heap in use at the end
    std::size_t logLines = 0;   // lines the platform's call log holds at the end
};

// A mono 8 kHz 8-bit WAV file of one second.
void WriteWave(const std::filesystem::path& file) {
    const std::uint32_t data = 8000;
    std::vector<char> bytes;
    auto text = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<char>(v));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    text("RIFF"), u32(36 + data), text("WAVE"), text("fmt "), u32(16), u16(1), u16(1), u32(8000), u32(8000), u16(1),
        u16(8), text("data"), u32(data);
    bytes.resize(bytes.size() + data, static_cast<char>(0x80));
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteSettings(const std::filesystem::path& dir, const Scenario& scenario) {
    BreakSettingsRecord breaks{};
    breaks.breakIntervalMs = scenario.breakMs;
    breaks.recheckIntervalMs = scenario.recheckMs;
    breaks.autoRecheck = scenario.automatic ? 1 : 0;
    SoundScheduleRecord sounds{};
    if (scenario.sound) {
        const std::string wave = (dir / "chime.wav").string();
        WriteWave(wave);
        sounds.configured = 1;
        SoundEntry& allDay = sounds.entries[1];
        allDay.startSecond = 0;
        allDay.endSecond = 24 * 3600 - 1;
        std::snprintf(allDay.path, sizeof allDay.path, "%s", wave.c_str());
        allDay.enabled = 1;
    }
    std::ofstream out(dir / "pauzaro.cnf", std::ios::binary);
    out.write(reinterpret_cast<const char*>(&breaks), sizeof breaks);
    out.write(reinterpret_cast<const char*>(&sounds), sizeof sounds);
}

// CPU time of this process: unlike the wall clock it does not count the time other
// processes on a busy machine hold the processor.
double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs in the child: start the program, pass start-up, then live through the span,
// pressing the break window's button as soon as a manual break shows.
Result Run(const Scenario& scenario, std::int64_t spanMs, const std::filesystem::path& dir) {
    WriteSettings(dir, scenario);
    sim::Reset();
    sim::SetExecutablePath((dir / "pauzaro.exe").string());
    Result result;
    double start = CpuMs();
    cl::CreateApplication();
    ProgramEntry();
    sim::Advance(2000);
    result.startMs = CpuMs() - start;

    start = CpuMs();
    const std::int64_t end = sim::Now() + spanMs;
    if (scenario.automatic) {
        sim::Advance(spanMs);
    } else {
        std::int32_t answered = 0;
        while (sim::Now() < end) {
            sim::Advance(std::min<std::int64_t>(scenario.breakMs, end - sim::Now()));
            if (totalCount != answered) {
                answered = totalCount;
                sim::Click("Form1", "Button1");
            }
        }
    }
    result.totalMs = CpuMs() - start;
    result.breaks = totalCount;
    result.logLines = sim::Log().size();
    result.heapKiB = static_cast<long>(mallinfo2().uordblks / 1024);
    return result;
}

struct Measured {
    Result result;
    long peakRssKiB = 0;
    bool ok = false;
};

Measured RunInChild(const Scenario& scenario, std::int64_t spanMs, const std::filesystem::path& dir) {
    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        Result result = Run(scenario, spanMs, dir);
        ssize_t written = write(channel[1], &result, sizeof result);
        _exit(written == static_cast<ssize_t>(sizeof result) ? 0 : 1);
    }
    close(channel[1]);
    Measured measured;
    ssize_t got = read(channel[0], &measured.result, sizeof measured.result);
    close(channel[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    measured.peakRssKiB = usage.ru_maxrss;
    measured.ok = got == static_cast<ssize_t>(sizeof measured.result) && WIFEXITED(status) &&
                  WEXITSTATUS(status) == 0;
    return measured;
}

}  // namespace

int main(int argc, char** argv) {
    bool quick = false;
    std::string only;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pauzaro-bench-" + std::to_string(getpid()));
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0) quick = true;
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) only = argv[++i];
        else if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) dir = argv[++i];
        else {
            std::fprintf(stderr, "usage: sim_bench [--short] [--only TEXT] [--dir DIR]\n");
            return 2;
        }
    }
    std::vector<Span> spans = {{"1 h", kHour}, {"24 h", 24 * kHour}};
    if (!quick) spans.push_back({"7 days", 7 * 24 * kHour});

    std::printf("Simulated time (sim backend, release build; CPU time, median of %d run(s) per case)\n", quick ? 1 : 3);
    std::printf("| %-33s | %-6s | %6s | %10s | %9s | %8s | %9s | %9s | %9s |\n", "case", "span", "breaks",
                "total ms", "us/break", "start ms", "peak RSS", "heap KiB", "log lines");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|%s|\n", std::string(35, '-').c_str(), std::string(8, '-').c_str(),
                std::string(8, '-').c_str(), std::string(12, '-').c_str(), std::string(11, '-').c_str(),
                std::string(10, '-').c_str(), std::string(11, '-').c_str(), std::string(11, '-').c_str(),
                std::string(11, '-').c_str());
    int failures = 0;
    for (const Scenario& scenario : kScenarios) {
        if (std::string(scenario.name).find(only) == std::string::npos) continue;
        for (const Span& span : spans) {
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            // The median of three runs by total time (one with --short): a busy machine
            // slows a single run by half as much again.
            std::vector<Measured> runs;
            for (int run = 0; run < (quick ? 1 : 3); ++run) runs.push_back(RunInChild(scenario, span.ms, dir));
            std::sort(runs.begin(), runs.end(),
                      [](const Measured& a, const Measured& b) { return a.result.totalMs < b.result.totalMs; });
            Measured m = runs[runs.size() / 2];
            for (const Measured& run : runs) m.ok = m.ok && run.ok;
            if (!m.ok) {
                std::printf("| %-33s | %-6s | failed |\n", scenario.name, span.name);
                ++failures;
                continue;
            }
            const Result& r = m.result;
            std::printf("| %-33s | %-6s | %6d | %10.2f | %9.3f | %8.2f | %5.1f MiB | %9ld | %9zu |\n", scenario.name,
                        span.name, r.breaks, r.totalMs, r.breaks ? 1000.0 * r.totalMs / r.breaks : 0.0, r.startMs,
                        m.peakRssKiB / 1024.0, r.heapKiB, r.logLines);
            std::fflush(stdout);
        }
    }
    std::filesystem::remove_all(dir);
    return failures == 0 ? 0 : 1;
}
