// The simulated process among others of the user: the session that ends.
#include "World.h"

namespace sim {

using namespace detail;

namespace {
// Runs the call now while the program's loop runs, else once it does.
void WhenTheLoopRuns(std::function<void()> call) {
    if (Dispatching()) call();
    else TheWorld().posted.push_back(std::move(call));
}
}  // namespace

void EndSession() {
    Record("EndSession");
    WhenTheLoopRuns([] { TheWorld().sink->EndRequested(); });
}

}  // namespace sim
