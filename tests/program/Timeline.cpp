/*
 * Turns the program's visible state into comparable snapshots and checks them against a schedule
 * on the virtual clock. Expect and At only queue entries; nothing runs until Verify sorts them and
 * advances the clock. Offsets count from the clock reading taken in the constructor, so the
 * timeline must be made before the clock moves on.
 */
#include "Timeline.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Unit1.h"
#include "sim/Sim.h"

Scene LookAtTheProgram() {
    Scene scene;
    scene.shown = sim::FormNamed("Form1").visible;
    scene.taskbarEntry = sim::TaskbarEntryShown();
    // While the window is hidden the texts stay empty, so a caption changed out of sight does not
    // make two scenes differ.
    if (scene.shown) {
        scene.heading = sim::ControlNamed("Form1", "Label1").text;
        scene.line = sim::ControlNamed("Form1", "Label2").text;
        scene.button = sim::ControlNamed("Form1", "Button1").text;
    }
    scene.breaks = totalCount;
    return scene;
}

std::ostream& operator<<(std::ostream& out, const Scene& scene) {
    return out << (scene.shown ? "shown" : "hidden") << (scene.taskbarEntry ? " with" : " without")
               << " taskbar entry, '" << scene.heading << "' / '" << scene.line << "' / [" << scene.button << "], "
               << scene.breaks << " breaks";
}

Event BreakWindowShows(int count, const std::string& button) {
    return {"the break window shows 'Total count : " + std::to_string(count) + "' and [" + button + "]",
            [count, button](const Scene& scene) {
                return scene.shown && scene.taskbarEntry && scene.heading == "休憩時間" &&
                       scene.line == "Total count : " + std::to_string(count) && scene.button == button &&
                       scene.breaks == count;
            }};
}

Event WindowHides() {
    return {"the window hides", [](const Scene& scene) { return !scene.shown && !scene.taskbarEntry; }};
}

Timeline::Timeline() : origin_(sim::Now()) {}

Timeline& Timeline::Expect(std::int64_t at, Event event) {
    // The null action is what marks this entry as an event in Verify.
    entries_.push_back({at, std::move(event), nullptr});
    return *this;
}

Timeline& Timeline::At(std::int64_t at, std::function<void()> action) {
    entries_.push_back({at, {}, std::move(action)});
    return *this;
}

void Timeline::Verify() {
    // Stable, so entries for the same moment keep the order in which they were added.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.at < b.at; });
    Scene settled = LookAtTheProgram();  // since the last moment on the timeline
    Scene beforeThisMoment = settled;
    for (const Entry& entry : entries_) {
        const std::int64_t moment = origin_ + entry.at;
        SCOPED_TRACE("at " + std::to_string(entry.at) + " ms: " + (entry.action ? "an action" : entry.event.name));
        ASSERT_GE(moment, sim::Now()) << "the timeline's moments run forward";
        if (moment > sim::Now()) {
            // For a moment 2000 ms ahead this advances 1999, compares, then advances the last 1.
            sim::Advance(moment - 1 - sim::Now());
            EXPECT_EQ(LookAtTheProgram(), settled) << "a millisecond before, the user saw a change";
            sim::Advance(1);
            // Updated only when the clock moves, so an event sharing its moment with an earlier
            // action is still compared with the scene before that action.
            beforeThisMoment = settled;
        }
        if (entry.action) {
            entry.action();
        } else {
            const Scene seen = LookAtTheProgram();
            EXPECT_TRUE(entry.event.seen(seen)) << "the user sees: " << seen;
            EXPECT_NE(seen, beforeThisMoment) << "nothing changed at this moment";
        }
        settled = LookAtTheProgram();
    }
}
