// The simulated program's message loop. It runs from RunMessageLoop until Quit and never
// blocks: the test pumps it by moving the virtual clock on (sim::Advance), which runs
// first what was posted to it. A message box runs a loop of its own, answered by the test.
#include "../emulated/Messages.h"
#include "World.h"
#include "../include/classlib/WinConstants.h"

namespace sim::detail {

bool Dispatching() {
    const World& world = TheWorld();
    return world.modalDepth > 0 || (world.loopRunning && !world.quitPosted);
}

void RunPosted() {
    World& world = TheWorld();
    while (Dispatching() && !world.posted.empty()) {
        std::function<void()> call = std::move(world.posted.front());
        world.posted.erase(world.posted.begin());
        call();
    }
}

}  // namespace sim::detail

namespace cl::backend {

using namespace sim::detail;

void RunMessageLoop() {
    TheWorld().loopRunning = true;
    Record("RunMessageLoop");
}

void Quit() {
    TheWorld().quitPosted = true;
    Record("Quit");
}

int MessageBox(Handle, const std::string& text, const std::string& caption, unsigned flags) {
    World& world = TheWorld();
    sim::ModalBox box{text, caption, flags, world.now};
    world.boxes.push_back(box);
    Record("MessageBox " + caption + " | " + text + " | " + std::to_string(flags));
    ++world.modalDepth;
    int answer = winapi::IDOK;
    try {
        if (world.modalHandler) answer = world.modalHandler(box);
    } catch (...) {
        --world.modalDepth;
        throw;
    }
    --world.modalDepth;
    Record("MessageBox closed");
    return answer;
}

}  // namespace cl::backend

namespace cl::emulated {

using namespace sim::detail;

void PostFormMessage(backend::Handle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    TheWorld().posted.push_back([window, message, wParam, lParam] {
        if (TheWorld().windows.contains(window)) TheWorld().sink->FormMessage(window, message, wParam, lParam);
    });
}

}  // namespace cl::emulated

namespace sim {

using namespace detail;

bool LoopRunning() { return TheWorld().loopRunning && !TheWorld().quitPosted; }
bool QuitPosted() { return TheWorld().quitPosted; }

void OnModalBox(std::function<int(const ModalBox&)> handler) { TheWorld().modalHandler = std::move(handler); }
const std::vector<ModalBox>& Boxes() { return TheWorld().boxes; }
int ModalDepth() { return TheWorld().modalDepth; }

}  // namespace sim
