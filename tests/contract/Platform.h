// What differs between the backends for the contract's tests: how the program's loop
// is set up, how time passes, and how the notification area is seen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Backend.h"

namespace contract {

// Makes the program's loop ready to deliver events (timers, sounds' ends).
void Prepare();

// Lets `ms` milliseconds pass: on the virtual clock for the simulated platform, in real
// time (the program's loop running) for the others.
void Pass(int ms);

// The tip, as the user reads it, of the icon that the notification area shows for
// (window, id); nothing when it shows none. An icon just shown is given the time a real
// notification area takes to take it in.
std::optional<std::string> NotificationAreaShows(cl::backend::Handle window, std::uint32_t id);

// How many times the backend has asked the disk to keep a file's data (fsync on Linux).
int DiskSyncs();

}  // namespace contract
