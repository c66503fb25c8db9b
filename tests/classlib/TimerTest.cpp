// The timer component on the virtual clock.
#include <classlib/ExtCtrls.h>
#include <classlib/Forms.h>

#include <gtest/gtest.h>

#include "sim/Sim.h"

namespace {

class TimerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sim::Reset();
        cl::CreateApplication();
        cl::backend::RunMessageLoop();
        timer = new cl::TTimer(cl::Application);
    }
    void TearDown() override {
        cl::DestroyApplication();
        sim::Reset();
    }
    void Count() {
        timer->SetOnTimer([this](cl::TObject*) { ticks.push_back(sim::Now()); });
    }

    cl::TTimer* timer = nullptr;
    std::vector<std::int64_t> ticks;
};

// Checks that a new timer is on at 1000 ms and starts once a handler is bound.
TEST_F(TimerTest, StartsItselfWhenItsHandlerIsBound) {
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 1000u);
    EXPECT_EQ(sim::RunningTimerCount(), 0);
    Count();
    sim::Advance(999);
    EXPECT_TRUE(ticks.empty());
    sim::Advance(1);
    sim::Advance(1000);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000, 2000}));
}

// Checks that switching on, and changing the interval while on, start a full interval.
TEST_F(TimerTest, EveryStartRunsAFullInterval) {
    Count();
    sim::Advance(600);
    timer->SetInterval(500);  // restarts at 600
    sim::Advance(499);
    EXPECT_TRUE(ticks.empty());
    sim::Advance(1);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1100}));
    timer->SetEnabled(false);
    sim::Advance(5000);
    EXPECT_EQ(ticks.size(), 1u);
    timer->SetEnabled(true);  // at 6100
    sim::Advance(500);
    EXPECT_EQ(ticks.back(), 6600);
}

// Checks that setting a value the timer already has leaves its countdown alone.
TEST_F(TimerTest, SettingTheSameValueChangesNothing) {
    Count();
    sim::Advance(700);
    timer->SetEnabled(true);
    timer->SetInterval(1000);
    sim::Advance(300);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000}));
}

TEST_F(TimerTest, IntervalZeroNeverTicks) {
    Count();
    timer->SetInterval(0);
    EXPECT_TRUE(timer->Enabled());
    sim::Advance(100000);
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(sim::RunningTimerCount(), 0);
}

TEST_F(TimerTest, NoSystemTimerLeftRaisesOutOfResources) {
    timer->SetEnabled(false);
    Count();
    sim::RefuseTimers(true);
    try {
        timer->SetEnabled(true);
        FAIL() << "no exception";
    } catch (const cl::EOutOfResources& error) {
        EXPECT_EQ(error.Message(), "タイマーを取得できません");
    }
    EXPECT_TRUE(timer->Enabled());  // the state is set; only the start failed
    sim::RefuseTimers(false);
    timer->SetInterval(10);  // a later change tries again
    sim::Advance(10);
    EXPECT_EQ(ticks.size(), 1u);
}

// Checks that an interval runs as Windows holds it: no shorter than 10 ms, no longer
// than 0x7FFFFFFF ms.
TEST_F(TimerTest, IntervalsRunWithinWindowsLimits) {
    Count();
    timer->SetInterval(1);
    sim::Advance(25);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{10, 20}));
    ticks.clear();
    timer->SetInterval(0xFFFFFFFF);  // at 25
    sim::Advance(0x7FFFFFFF);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{25 + 0x7FFFFFFFLL}));
}

// Checks that two timers due at the same moment tick in the order they were started.
TEST_F(TimerTest, TimersDueTogetherTickInStartOrder) {
    std::vector<std::string> order;
    auto* second = new cl::TTimer(cl::Application);
    timer->SetOnTimer([&](cl::TObject*) { order.push_back("first"); });
    second->SetOnTimer([&](cl::TObject*) { order.push_back("second"); });
    sim::Advance(1000);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
