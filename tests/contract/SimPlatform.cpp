/*
 * Maps the contract tests' platform calls onto the simulator; Pass starts the message loop if none
 * runs, then advances time.
 */
#include "Platform.h"
#include "core/Backend.h"
#include "sim/Sim.h"

void contract::Prepare() {
    if (!sim::LoopRunning()) cl::backend::RunMessageLoop();
}

void contract::Pass(int ms) {
    Prepare();
    sim::Advance(ms);
}

int contract::DiskSyncs() { return sim::FileSyncs(); }

std::optional<std::string> contract::NotificationAreaShows(cl::backend::Handle window, std::uint32_t id) {
    return sim::TrayTip(window, id);
}
