// The simulated process among others of the user: the session that ends, and the other
// copies of the program, each the running copy for its key.
#include "World.h"

namespace cl::backend {

using namespace sim::detail;
using sim::OtherCopy;

bool ClaimRunningCopy(const std::string& keyAnsi) {
    World& world = TheWorld();
    const bool claimed = !world.otherCopies.count(keyAnsi) && world.claimedCopies.insert(keyAnsi).second;
    Record("ClaimRunningCopy " + keyAnsi + (claimed ? "" : " refused"));
    return claimed;
}

// A call for a key this process holds reaches its own loop, as it would from another one.
bool CallRunningCopy(const std::string& keyAnsi) {
    World& world = TheWorld();
    const auto other = world.otherCopies.find(keyAnsi);
    const bool answered = world.claimedCopies.count(keyAnsi) ||
                          (other != world.otherCopies.end() && other->second == OtherCopy::Answers);
    Record("CallRunningCopy " + keyAnsi + (answered ? "" : " unanswered"));
    if (world.claimedCopies.count(keyAnsi)) sim::StartAgain(keyAnsi);
    return answered;
}

}  // namespace cl::backend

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

void SetOtherCopy(const std::string& keyAnsi, OtherCopy copy) {
    if (copy == OtherCopy::None) TheWorld().otherCopies.erase(keyAnsi);
    else TheWorld().otherCopies[keyAnsi] = copy;
}

std::vector<std::string> ClaimedCopies() {
    return {TheWorld().claimedCopies.begin(), TheWorld().claimedCopies.end()};
}

bool StartAgain(const std::string& keyAnsi) {
    if (!TheWorld().claimedCopies.count(keyAnsi)) return false;
    Record("StartAgain " + keyAnsi);
    WhenTheLoopRuns([] { TheWorld().sink->CalledByAnotherStart(); });
    return true;
}

}  // namespace sim
