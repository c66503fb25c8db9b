// What a backend that is not Windows gives the emulated media device (Mci.h): one sound
// file opened, played from a position, stopped, asked where it stands, and heard of when
// it has ended or failed. Windows' device rules, codes and texts stay in Mci.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "../core/Backend.h"

namespace cl::emulated {

// Why a sound cannot be opened or played.
enum class SoundFailure {
    None,
    FileNotFound,     // no file of that name (a folder is none)
    NoDeviceForType,  // no device plays files of this type
    Unplayable,       // the file is damaged or of a form the device cannot play
    NoSoundOutput,    // the system's sound output cannot be used
    NoPlayer,         // the system's sound player cannot be loaded
};

// One opened sound file.
class Sound {
  public:
    virtual ~Sound() = default;
    // Plays from `fromMs` on, without waiting; an end of its own comes as `ended`.
    virtual SoundFailure Play(std::uint32_t fromMs) = 0;
    // Stops at once; no `ended` follows.
    virtual void Stop() = 0;
    // Where the sound stands while it plays; its length once it has ended.
    virtual std::uint32_t PositionMs() = 0;
};

struct OpenedSound {
    std::unique_ptr<Sound> sound;
    std::uint32_t lengthMs = 0;
    bool hasDoor = false;  // a disc drive's track, whose door can be opened
};

// Called from the program's loop when a play ends by itself: at the sound's end, or
// because it failed while playing.
using SoundEnded = std::function<void(bool failed)>;

// --- Filled by the backend ------------------------------------------------------------
// Opens a sound file by its ANSI path.
SoundFailure OpenSound(const std::string& pathAnsi, SoundEnded ended, OpenedSound& opened);

}  // namespace cl::emulated
