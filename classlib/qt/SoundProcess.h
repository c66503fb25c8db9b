// A sound plays in a process of its own, forked from the program: GStreamer (its
// libraries, threads and sound stream) lives there and goes with the process when the
// sound ends, so the program itself stays as small and as quiet as before any sound.
//
// The two talk over a socket, one line each way:
//   sound process -> program: "R <length ms>" ready (paused at the start position),
//                             "E <MCI error>" could not open, "Q <position ms>" position,
//                             "D" the sound has ended, "F" it failed while playing;
//   program -> sound process: "P" play, "Q" where are you. Closing the socket ends it.
#pragma once

#include <cstdint>
#include <string>

namespace cl::backend::qt {

// Runs in the forked child; never returns.
[[noreturn]] void RunSoundProcess(const std::string& uri, std::uint32_t startMs, int socket);

// The MCI error codes both sides use.
constexpr std::uint32_t kMciHardware = 262;
constexpr std::uint32_t kMciCannotLoadDriver = 266;
constexpr std::uint32_t kMciFileNotFound = 275;
constexpr std::uint32_t kMciInvalidFile = 296;

}  // namespace cl::backend::qt
