// The simulated platform's call log over a long run: it keeps a window of the latest
// lines, so memory stays flat, and what a test reads after ClearLog is all there.
#include "ProgramFixture.h"
#include "Tracking.h"
#include "Unit1.h"

namespace {

constexpr std::int64_t kMinute = 60000;

class SimLogTest : public ProgramTest {
  protected:
    // One-minute breaks, each answered with the button as soon as it shows.
    void LiveThroughBreaks(int breaks) {
        for (int n = 0; n < breaks; ++n) {
            sim::Advance(kMinute);
            ASSERT_TRUE(sim::Click("Form1", "Button1"));
        }
    }
};

TEST_F(SimLogTest, AWeekOfOneMinuteBreaksKeepsOnlyTheLatestWindow) {
    WriteBytes(SettingsFile(), SettingsBytes().Break(60000, 300000, 0).bytes());
    StartAndPassStartup();
    LiveThroughBreaks(7 * 24 * 60);
    EXPECT_EQ(totalCount, 7 * 24 * 60);
    EXPECT_GE(sim::Log().size(), sim::kLogWindow);
    EXPECT_LE(sim::Log().size(), 2 * sim::kLogWindow);
    EXPECT_TRUE(sim::LogLines("RunMessageLoop").empty()) << "the start-up lines have dropped out";
    EXPECT_EQ(sim::Log().back(), "StartTimer 1 60000") << "the latest line is the click's re-arm";
}

// A window never drops what was recorded since the last ClearLog, up to its size.
TEST_F(SimLogTest, LinesSinceClearLogStayInOrder) {
    WriteBytes(SettingsFile(), SettingsBytes().Break(60000, 300000, 0).bytes());
    StartAndPassStartup();
    LiveThroughBreaks(1000);
    sim::ClearLog();
    const int breaks = static_cast<int>(sim::kLogWindow / 8);
    LiveThroughBreaks(breaks);
    const auto clicks = sim::LogLines("Click Form1.Button1");
    EXPECT_EQ(clicks.size(), static_cast<std::size_t>(breaks));
    EXPECT_EQ(sim::LogLines("StartTimer 1 60000").size(), static_cast<std::size_t>(breaks));
}

}  // namespace
