#include "World.h"

#include <stdexcept>

namespace sim::detail {

World& TheWorld() {
    static World world;
    return world;
}

void Record(const std::string& line) { TheWorld().log.push_back(line); }

Window& WindowOf(Handle handle) {
    auto found = TheWorld().windows.find(handle);
    if (found == TheWorld().windows.end()) throw std::logic_error("sim: no window " + std::to_string(handle));
    return found->second;
}

bool Dispatching() {
    const World& world = TheWorld();
    return world.modalDepth > 0 || (world.loopRunning && !world.quitPosted);
}

}  // namespace sim::detail

namespace sim {

using namespace detail;

void Reset() {
    cl::backend::EventSink* sink = TheWorld().sink;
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

bool LoopRunning() { return TheWorld().loopRunning && !TheWorld().quitPosted; }
bool QuitPosted() { return TheWorld().quitPosted; }

}  // namespace sim
