// Windows' rule for the foreground, for the backends that are not Windows: a program
// takes the keyboard from another one only while the user works with it.
#pragma once

#include <cstdint>
#include <optional>

namespace cl::emulated {

// The user's input to a program lets it take the foreground for this long: the menu
// item it picked runs at once, but a busy machine may take a moment.
constexpr std::int64_t kForegroundGrantMs = 2000;

// One per program. Times are milliseconds of a clock that never goes back.
class Foreground {
  public:
    // Input to the program: a click or a key in its windows, a choice in its menus.
    void InputArrived(std::int64_t nowMs) { lastInputMs_ = nowMs; }
    // The program has shown a window.
    void WindowShown() { windowShown_ = true; }
    // Whether a window it shows or brings forward may take the keyboard now: while it
    // has not shown a window yet (the user has just started it), while one of its
    // windows is active, within the grant after the user's input to it, and while no
    // program has the keyboard (asked last, as it may cost a round trip to the system).
    // A window shown otherwise, such as a break announced by its timer, comes up
    // without taking the keyboard from the program the user types in.
    bool MayTake(std::int64_t nowMs, bool programActive, bool (*noWindowHasTheKeyboard)()) const {
        if (!windowShown_ || programActive) return true;
        if (lastInputMs_ && nowMs - *lastInputMs_ < kForegroundGrantMs) return true;
        return noWindowHasTheKeyboard();
    }

  private:
    std::optional<std::int64_t> lastInputMs_;
    bool windowShown_ = false;
};

}  // namespace cl::emulated
