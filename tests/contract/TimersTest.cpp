// Timers as every backend that is not Windows runs them: a tick arrives at the timer's
// interval from its start, never before, and none once it is stopped.
#include <gtest/gtest.h>

#include <vector>

#include "Events.h"
#include "Platform.h"
#include "core/Backend.h"

namespace {

namespace backend = cl::backend;

TEST(Timers, TickAtTheirIntervalUntilStopped) {
    contract::Events sink;
    contract::Prepare();
    ASSERT_TRUE(backend::StartTimer(7, 400));
    contract::Pass(200);
    EXPECT_TRUE(sink.ticks.empty()) << "a tick came before the interval";
    for (int waited = 0; waited < 10000 && sink.ticks.size() < 2; waited += 100) contract::Pass(100);
    ASSERT_GE(sink.ticks.size(), 2u);
    EXPECT_EQ(sink.ticks, std::vector<unsigned>(sink.ticks.size(), 7u));
    backend::StopTimer(7);
    const std::size_t ticked = sink.ticks.size();
    contract::Pass(1000);
    EXPECT_EQ(sink.ticks.size(), ticked) << "a stopped timer ticked";
}

}  // namespace
