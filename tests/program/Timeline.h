// The break cycle as the user lives it: what they see at which moment of the virtual clock,
// written as a timeline of expected events and checked by running the clock from one to
// the next. An event must come at its moment, not a millisecond before, and nothing the
// user sees changes between two events.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// What the user sees of the main window at one moment, and how many breaks have come.
struct Scene {
    bool shown = false;
    bool taskbarEntry = false;
    // Label1, Label2 and Button1 while the window shows; a hidden window's are not seen.
    std::string heading;
    std::string line;
    std::string button;
    int breaks = 0;
    bool operator==(const Scene&) const = default;
};
Scene LookAtTheProgram();
std::ostream& operator<<(std::ostream& out, const Scene& scene);

struct Event {
    std::string name;
    std::function<bool(const Scene&)> seen;
};
// The break window shows: 休憩時間 over the break's count, this caption on its button, and
// its taskbar entry.
Event BreakWindowShows(int count, const std::string& button);
// The window and its taskbar entry go.
Event WindowHides();

class Timeline {
  public:
    // Moments count in milliseconds from the timeline's making.
    Timeline();
    // The user sees the event at that moment.
    Timeline& Expect(std::int64_t at, Event event);
    // Something happens at that moment: the user acts, or the test looks at what the user
    // cannot see. What it changes is the scene the next event starts from.
    Timeline& At(std::int64_t at, std::function<void()> action);
    // Runs the clock through the timeline in order; a failure names the moment.
    void Verify();

  private:
    struct Entry {
        std::int64_t at;
        Event event;                  // unless an action
        std::function<void()> action;
    };
    std::int64_t origin_;
    std::vector<Entry> entries_;
};
