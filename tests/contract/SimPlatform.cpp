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
