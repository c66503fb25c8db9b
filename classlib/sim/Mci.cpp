// Sounds of the simulated platform: a file plays for its length on the virtual clock (a
// WAV file's from its header, any other type a fixed 3 s). The device rules around them
// are the emulated MCI's (emulated/Mci.h); this file adds the log of commands.
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include "../emulated/Mci.h"
#include "../emulated/Sound.h"
#include "../include/classlib/MPlayer.h"
#include "World.h"

namespace cl::emulated {

using namespace sim::detail;

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Extension(const std::string& path) {
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.find_last_of("\\/");
    // A dot before the last slash belongs to a folder: "a.b/track" has no extension, while
    // "a.b/track.WAV" gives "wav".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return Lower(path.substr(dot + 1));
}

std::uint32_t ReadLE32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Starts at the highest byte, so 10 27 00 00 (hex) reads as 0x2710, 10000. The caller makes
    // sure that four bytes remain at this offset.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The length of a WAV file in milliseconds from its "fmt " and "data" chunks; 0 when
// the header is not one.
std::int64_t WaveLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so its position is the file's size. A file that did not
    // open counts as -1 and fails the test below, as does one too short for the 12-byte RIFF
    // header.
    const std::streamoff fileSize = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (fileSize < 12) return 0;
    std::string bytes(static_cast<std::size_t>(fileSize), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), fileSize)) return 0;
    if (bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return 0;
    std::uint32_t byteRate = 0, dataSize = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = ReadLE32(bytes, at + 4);
        // The byte rate lies 8 bytes into the chunk's body, 16 from its start, so 20 bytes must be
        // there before it is read.
        if (bytes.compare(at, 4, "fmt ") == 0 && at + 20 <= bytes.size()) byteRate = ReadLE32(bytes, at + 16);
        if (bytes.compare(at, 4, "data") == 0) dataSize = size;
        // Chunks are padded to an even length that their size field leaves out: a body of 5 bytes
        // moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    // Without a usable "fmt " chunk the rate is still 0, and the division below must not be
    // reached.
    if (byteRate == 0) return 0;
    // Widened before multiplying, since dataSize * 1000 can exceed 32 bits. 88200 bytes at 44100 a
    // second give 2000 ms.
    return static_cast<std::int64_t>(dataSize) * 1000 / byteRate;
}

// A playing sound is an entry in the world's playingSounds, keyed by its address and holding a
// callback to this object. The entry must therefore go whenever the sound stops, ends or is
// destroyed.
class SimulatedSound final : public Sound {
  public:
    SimulatedSound(std::int64_t lengthMs, SoundEnded ended) : lengthMs_(lengthMs), ended_(std::move(ended)) {}
    ~SimulatedSound() override { TheWorld().playingSounds.erase(this); }

    SoundFailure Play(std::uint32_t fromMs) override {
        position_ = fromMs;
        startedAt_ = TheWorld().now;
        playing_ = true;
        // The entry holds the clock time of the end: 3000 ms played from 1000 at clock 5000 end at
        // 7000. Playing again replaces the entry, and with it the earlier end.
        TheWorld().playingSounds[this] = {startedAt_ + lengthMs_ - fromMs, ++TheWorld().soundPlays, [this] { Finish(); }};
        return SoundFailure::None;
    }
    void Stop() override {
        // Taken while playing_ is still true; afterwards PositionMs would return the place where
        // playing began.
        position_ = PositionMs();
        playing_ = false;
        TheWorld().playingSounds.erase(this);
    }
    std::uint32_t PositionMs() override {
        // Computed from the clock while playing, and capped because the clock may already stand
        // past the end before Finish runs.
        const std::int64_t at = playing_ ? std::min(lengthMs_, position_ + (TheWorld().now - startedAt_)) : position_;
        return static_cast<std::uint32_t>(at);
    }

  private:
    void Finish() {
        position_ = lengthMs_;
        playing_ = false;
        TheWorld().playingSounds.erase(this);
        // Called last, so that the receiver finds the sound stopped, at its end and no longer
        // among those playing.
        ended_(false);
    }

    std::int64_t lengthMs_;
    SoundEnded ended_;
    std::int64_t position_ = 0;
    std::int64_t startedAt_ = 0;
    bool playing_ = false;
};

}  // namespace

// The simulated system has devices for these types; a disc track's drive has a door.
SoundFailure OpenSound(const std::string& pathAnsi, SoundEnded ended, OpenedSound& opened) {
    const std::string extension = Extension(pathAnsi);
    if (extension != "wav" && extension != "mid" && extension != "mp3" && extension != "wma" && extension != "cda")
        return SoundFailure::NoDeviceForType;
    std::error_code error;
    if (!std::filesystem::is_regular_file(pathAnsi, error)) return SoundFailure::FileNotFound;  // a folder is none
    const std::int64_t length = extension == "wav" ? WaveLength(pathAnsi) : 3000;
    // Only a WAV file can get here with 0: its header is unusable, its data is empty or it lasts
    // less than a millisecond.
    if (length == 0) return SoundFailure::Unplayable;
    opened.sound = std::make_unique<SimulatedSound>(length, std::move(ended));
    opened.lengthMs = static_cast<std::uint32_t>(length);
    opened.hasDoor = extension == "cda";
    return SoundFailure::None;
}

}  // namespace cl::emulated

namespace cl::backend {

using namespace sim::detail;
using namespace cl::mci;

namespace {

const char* CommandName(unsigned message) {
    switch (message) {
        case MCI_OPEN: return "MCI_OPEN";
        case MCI_CLOSE: return "MCI_CLOSE";
        case MCI_PLAY: return "MCI_PLAY";
        case MCI_SEEK: return "MCI_SEEK";
        case MCI_STOP: return "MCI_STOP";
        case MCI_GETDEVCAPS: return "MCI_GETDEVCAPS";
        case MCI_SET: return "MCI_SET";
        case MCI_STATUS: return "MCI_STATUS";
    }
    return "MCI_?";
}

}  // namespace

// The seam's call, not emulated/SeamCalls.cpp's: the device's answer, written into the log,
// and the devices open kept for the tests.
std::uint32_t MciSendCommand(std::uint32_t deviceId, unsigned message, std::uint32_t flags, MciParams& params) {
    // Runs before the line is composed, because an open returns its new device id in params.
    const std::uint32_t error = emulated::SendMciCommand(deviceId, message, flags, params);
    char line[96];
    std::snprintf(line, sizeof line, "mci %s device=%u flags=%#x", CommandName(message), deviceId, flags);
    std::string text = line;
    if (message == MCI_OPEN) text += " element=" + params.elementAnsi;
    if (message == MCI_STATUS || message == MCI_GETDEVCAPS) text += " item=" + std::to_string(params.item);
    if (error) text += " error=" + std::to_string(error);
    else if (message == MCI_OPEN) text += " -> " + std::to_string(params.deviceId);
    Record(std::move(text));
    // The new device is known by the id in params, whereas a close names its device by the
    // deviceId argument. Failed commands leave the table alone.
    if (!error && message == MCI_OPEN) TheWorld().mciDevices[params.deviceId] = params.elementAnsi;
    if (!error && message == MCI_CLOSE) TheWorld().mciDevices.erase(deviceId);
    return error;
}

LocalTime GetLocalTime() {
    const World& world = TheWorld();
    // Wraps at midnight: an offset of 86399000 (23:59:59) and a clock of 2000 give 1000, which is
    // 00:00:01.
    std::int64_t ms = (world.timeOfDayAtZero + world.now) % (24 * 3600 * 1000);
    return {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60),
            static_cast<int>(ms % 1000)};
}

}  // namespace cl::backend

namespace sim {

using namespace detail;

void SetTimeOfDay(int hour, int minute, int second, int millisecond) {
    std::int64_t wanted = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    const std::int64_t day = 24 * 3600 * 1000;
    // Stores the offset that makes the present moment read as wanted, leaving the clock alone. The
    // second remainder keeps it from being negative: wanted 1000 at clock 5000 gives -4000, stored
    // as 86396000.
    TheWorld().timeOfDayAtZero = ((wanted - TheWorld().now) % day + day) % day;
}

std::vector<std::uint32_t> OpenDevices() {
    std::vector<std::uint32_t> ids;
    for (const auto& [id, path] : TheWorld().mciDevices) ids.push_back(id);
    return ids;
}

// An id that is not open throws instead of giving an empty path.
std::string DevicePath(std::uint32_t id) { return TheWorld().mciDevices.at(id); }

// Asked as the program would ask, without a line in the log.
bool DevicePlaying(std::uint32_t id) {
    cl::backend::MciParams params;
    params.item = cl::mci::MCI_STATUS_MODE;
    // The mode is looked at only when the command succeeded, so a closed or unknown device counts
    // as not playing.
    return cl::emulated::SendMciCommand(id, cl::mci::MCI_STATUS, cl::mci::MCI_STATUS_ITEM, params) == 0 &&
           params.returnValue == cl::mci::MCI_MODE_PLAY;
}

void OpenDoor(std::uint32_t id) {
    cl::backend::MciParams params;
    cl::emulated::SendMciCommand(id, cl::mci::MCI_SET, cl::mci::MCI_SET_DOOR_OPEN, params);
}

}  // namespace sim
