// The state of the simulated platform, shared by its source files.
#pragma once

#include <map>
#include <set>
#include <optional>
#include <set>

#include "../emulated/Foreground.h"
#include "Sim.h"

namespace sim::detail {

struct Timer {
    unsigned interval = 0;
    std::int64_t due = 0;
    std::uint64_t order = 0;  // start order breaks ties between timers due together
};

// A sound that plays: when it ends on the virtual clock, and what happens then.
struct PlayingSound {
    std::int64_t endsAt = 0;
    std::uint64_t order = 0;  // play order breaks ties between sounds ending together
    std::function<void()> end;
};

struct FileSystem {
    std::map<FileStep, int> failAt;                // countdown to the operation that fails
    std::map<std::string, bool> heldElsewhere;     // path -> whether the holder shares reading
    std::optional<std::uintmax_t> freeSpace;       // none: unlimited
    int syncs = 0;                                 // files brought onto the disk
    std::set<cl::backend::FileHandle> open;        // what the program holds open
};

struct World {
    cl::backend::EventSink* sink = nullptr;
    std::map<Handle, Window> windows;
    Handle nextHandle = 0x100;
    Handle applicationWindow = 0;
    std::map<Handle, Handle> focus;  // form -> focused control
    Handle active = 0;               // the form that has the keyboard, if any
    bool otherProgramActive = false;  // another program has the keyboard
    cl::emulated::Foreground foreground;
    std::vector<Handle> stacking;    // forms, from back to front

    std::int64_t now = 0;
    std::map<unsigned, Timer> timers;
    std::uint64_t timerStarts = 0;
    bool refuseTimers = false;
    int allowedTimerStarts = 0;

    std::vector<std::string> log;
    std::function<int(const ModalBox&)> modalHandler;
    std::vector<ModalBox> boxes;
    int modalDepth = 0;

    bool loopRunning = false;
    bool quitPosted = false;

    std::set<std::pair<Handle, std::uint32_t>> trayIcons;  // shown, by window and id
    cl::backend::Point cursor;
    Handle openMenu = 0;
    cl::backend::Point menuAt;

    std::map<std::uint32_t, std::string> mciDevices;  // open devices and their files
    std::map<const void*, PlayingSound> playingSounds;  // by sound
    std::uint64_t soundPlays = 0;
    std::vector<std::function<void()>> posted;          // calls waiting for the loop (MCI notifications)
    std::int64_t timeOfDayAtZero = 9 * 3600 * 1000;  // the virtual day starts at 09:00

    std::vector<std::optional<std::string>> openDialogAnswers;
    std::vector<cl::backend::OpenFileDialogDesc> openDialogs;  // as each was shown
    std::string musicFolder, homeFolder;

    std::string exePath = "C:\\Program Files\\pauzaro\\pauzaro.exe";
    std::set<std::string> claimedCopies;  // keys this process holds as the running copy
    std::map<std::string, OtherCopy> otherCopies;  // keys that other processes hold
    FileSystem files;
    std::map<int, std::uint32_t> systemColors{{8, 0x00000000}, {15, 0x00F0F0F0}};
    Rect primaryScreen = kDesktop;
    Rect desktop = kDesktop;
};

World& TheWorld();
// True when the test asked for this attempt of the step to fail (FailFileStep).
bool Fails(FileStep step);
void Record(std::string line);
Window& WindowOf(Handle handle);
// Paints a window with the colours it was given, system colours looked up now.
void Paint(Window& window);
// Gives a form's focus to one of its controls; the control that had it hears it lost it.
void MoveFocus(Handle form, Handle control);
// Events reach the program only while its message loop (or a modal box's) runs.
bool Dispatching();
// Runs what was posted to the loop while it runs, in order; what it posts runs too.
void RunPosted();
// The user's input to the program, at this moment: a click, a key, a menu choice.
void UserInput();
// The shell forgets every icon, as when it restarts or the program's process has gone.
void ForgetTrayIcons();

}  // namespace sim::detail
