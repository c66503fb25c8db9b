// A sound plays in a process of its own: the program started afresh (posix_spawn of its
// own executable, not a fork of a program with threads) with a private first argument,
// which it recognises before main and never reaches Qt. GStreamer (its libraries,
// threads and sound stream) lives there and goes with the process when the sound ends,
// so the program itself stays as small and as quiet as before any sound.
//
//   <executable> --pauzaro-sound-process <uri> <start ms>     the socket is descriptor 3
//
// The two talk over the socket, one line each way:
//   sound process -> program: "R <length ms>" ready (paused at the start position),
//                             "E <SoundFailure>" could not open, "Q <position ms>" position,
//                             "D" the sound has ended, "F" it failed while playing;
//   program -> sound process: "P" play, "Q" where are you. Closing the socket ends it.
#pragma once

namespace cl::backend::qt {

inline constexpr char kSoundProcessArgument[] = "--pauzaro-sound-process";
inline constexpr int kSoundProcessSocket = 3;

}  // namespace cl::backend::qt
