#include "World.h"

#include "../emulated/FileSystem.h"
#include "../emulated/Mci.h"
#include "../include/classlib/MPlayer.h"

#include <stdexcept>
#include <utility>

namespace sim::detail {

World& TheWorld() {
    static World world;
    return world;
}

// The log keeps a window of the latest lines, so that memory stays flat however long
// a simulation runs; a test reads what it needs long before a line drops out. Dropping
// half the window at a time keeps the cost per line constant.
void Record(std::string line) {
    std::vector<std::string>& log = TheWorld().log;
    if (log.size() >= 2 * kLogWindow) log.erase(log.begin(), log.begin() + kLogWindow);
    log.push_back(std::move(line));
}

Window& WindowOf(Handle handle) {
    auto found = TheWorld().windows.find(handle);
    if (found == TheWorld().windows.end()) throw std::logic_error("sim: no window " + std::to_string(handle));
    return found->second;
}

void UserInput() { TheWorld().foreground.InputArrived(TheWorld().now); }

}  // namespace sim::detail

namespace sim {

using namespace detail;

// What the last process left open ends with it, as the system ends it: its devices and
// files are closed and its icons leave the notification area.
void Reset() {
    cl::backend::EventSink* sink = TheWorld().sink;
    for (const std::uint32_t id : OpenDevices()) {
        cl::backend::MciParams params;
        cl::emulated::SendMciCommand(id, cl::mci::MCI_CLOSE, 0, params);
    }
    for (const cl::backend::FileHandle file : std::set(TheWorld().files.open)) cl::backend::CloseFile(file);
    ForgetTrayIcons();
    TheWorld() = World{};
    TheWorld().sink = sink;
}

void SetExecutablePath(const std::string& pathAnsi) { TheWorld().exePath = pathAnsi; }

void SetScreens(const Rect& primaryScreen, const Rect& desktop) {
    TheWorld().primaryScreen = primaryScreen;
    TheWorld().desktop = desktop;
}

const std::vector<std::string>& Log() { return TheWorld().log; }
void ClearLog() { TheWorld().log.clear(); }

std::vector<std::string> LogLines(const std::string& prefix) {
    std::vector<std::string> lines;
    for (const std::string& line : TheWorld().log)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

}  // namespace sim
