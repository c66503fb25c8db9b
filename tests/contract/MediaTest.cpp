// The media device (MCI) as every backend that is not Windows answers it: the codes and
// Japanese texts of Windows for a missing, an unplayable and an unnamed file, and a good
// file that opens, plays, stops and plays to its end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Events.h"
#include "Platform.h"
#include "classlib/MPlayer.h"
#include "core/Backend.h"

namespace {

namespace backend = cl::backend;
namespace fs = std::filesystem;
using namespace cl::mci;

class MediaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/pauzaro-contract.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A silent WAV file (8 kHz, 16-bit mono) of `ms` milliseconds.
    std::string Wave(const std::string& name, std::uint32_t ms) const {
        const std::uint32_t dataSize = ms * 16, size = 36 + dataSize;
        std::ofstream out(folder_ + "/" + name, std::ios::binary);
        const auto le = [&](std::uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
        };
        out << "RIFF";
        le(size, 4);
        out << "WAVEfmt ";
        le(16, 4), le(1, 2), le(1, 2), le(8000, 4), le(16000, 4), le(2, 2), le(16, 2);
        out << "data";
        le(dataSize, 4);
        out << std::string(dataSize, '\0');
        return folder_ + "/" + name;
    }
    static std::uint32_t Open(const std::string& path, backend::MciParams& params) {
        params.elementAnsi = path;
        return backend::MciSendCommand(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_ELEMENT, params);
    }
    static std::uint32_t Status(std::uint32_t device, std::uint32_t item) {
        backend::MciParams params;
        params.item = item;
        EXPECT_EQ(backend::MciSendCommand(device, MCI_STATUS, MCI_WAIT | MCI_STATUS_ITEM, params), 0u);
        return params.returnValue;
    }
    static std::uint32_t Send(std::uint32_t device, unsigned message, std::uint32_t flags) {
        backend::MciParams params;
        return backend::MciSendCommand(device, message, flags, params);
    }

    std::string folder_;
};

struct Refusal {
    const char* name;
    std::uint32_t error;
    const char* text;
};

constexpr const char* kNotFound = "指定されたファイルは見つかりません。ファイル名とパスを確認して下さい。";
constexpr const char* kUnplayable =
    "指定されたファイルは指定された MCI デバイスでは再生できません。ファイルが破損しているか、フォーマットが不正です。";
constexpr const char* kNoDevice = "指定されたファイルの拡張子からデバイスの種類を特定できません。";

// Checks that what cannot be played is refused with Windows' code and text, and that no
// device is left open (the next good file gets the first id).
TEST_F(MediaTest, RefusesWhatCannotBePlayed) {
    std::ofstream(folder_ + "/notes.wav") << "this is no sound at all, only some text that says so\n";
    fs::create_directory(folder_ + "/folder.wav");
    const struct {
        std::string path;
        std::uint32_t error;
        const char* text;
    } cases[] = {
        {folder_ + "/missing.wav", 275, kNotFound},
        {folder_ + "/folder.wav", 275, kNotFound},
        {folder_ + "/notes.wav", 296, kUnplayable},
        {"", 281, kNoDevice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        backend::MciParams params;
        EXPECT_EQ(Open(backend::Utf8ToAnsi(c.path).value(), params), c.error);
        EXPECT_EQ(params.deviceId, 0u);
        std::string text;
        ASSERT_TRUE(backend::MciGetErrorString(c.error, text, 4096));
        EXPECT_EQ(backend::AnsiToUtf8(text), c.text);
    }
    backend::MciParams params;
    ASSERT_EQ(Open(Wave("good.wav", 300), params), 0u);
    EXPECT_EQ(params.deviceId, 1u);
    EXPECT_EQ(Send(1, MCI_CLOSE, MCI_WAIT), 0u);
}

// Checks the answers for a device that is not open, a text cut to its buffer, and a code
// without a text.
TEST_F(MediaTest, AnswersForDevicesThatAreNotOpen) {
    EXPECT_EQ(Send(7, MCI_PLAY, 0), 257u);
    EXPECT_EQ(Send(7, MCI_CLOSE, MCI_WAIT), 257u);
    std::string text;
    ASSERT_TRUE(backend::MciGetErrorString(257, text, 4096));
    EXPECT_EQ(backend::AnsiToUtf8(text), "無効なMCIデバイスIDです。MCIデバイスをオープンしたときに返されたIDを使用して下さい。");
    ASSERT_TRUE(backend::MciGetErrorString(275, text, 5));
    EXPECT_EQ(text.size(), 4u);
    EXPECT_FALSE(backend::MciGetErrorString(12345, text, 4096));
}

// Checks a good file: its length, stopped once open; playing, stopped where it stood;
// played to its end, stopped at the end; no door to open; closed, its id free again.
TEST_F(MediaTest, PlaysAGoodFile) {
    backend::MciParams params;
    ASSERT_EQ(Open(Wave("good.wav", 500), params), 0u);
    const std::uint32_t device = params.deviceId;
    EXPECT_EQ(Status(device, MCI_STATUS_LENGTH), 500u);
    EXPECT_EQ(Status(device, MCI_STATUS_MODE), MCI_MODE_STOP);
    EXPECT_EQ(Status(device, MCI_STATUS_POSITION), 0u);

    EXPECT_EQ(Send(device, MCI_PLAY, 0), 0u);
    EXPECT_EQ(Status(device, MCI_STATUS_MODE), MCI_MODE_PLAY);
    EXPECT_EQ(Send(device, MCI_STOP, MCI_WAIT), 0u);
    EXPECT_EQ(Status(device, MCI_STATUS_MODE), MCI_MODE_STOP);
    EXPECT_LT(Status(device, MCI_STATUS_POSITION), 500u);

    EXPECT_EQ(Send(device, MCI_PLAY, 0), 0u);
    for (int waited = 0; waited < 10000 && Status(device, MCI_STATUS_MODE) == MCI_MODE_PLAY; waited += 100)
        contract::Pass(100);
    EXPECT_EQ(Status(device, MCI_STATUS_MODE), MCI_MODE_STOP);
    EXPECT_EQ(Status(device, MCI_STATUS_POSITION), 500u);

    params = {};
    params.item = MCI_GETDEVCAPS_CAN_EJECT;
    EXPECT_EQ(backend::MciSendCommand(device, MCI_GETDEVCAPS, MCI_WAIT | MCI_GETDEVCAPS_ITEM, params), 0u);
    EXPECT_EQ(params.returnValue, 0u);
    EXPECT_EQ(Send(device, MCI_SET, MCI_WAIT | MCI_SET_DOOR_OPEN), 274u);

    EXPECT_EQ(Send(device, MCI_CLOSE, MCI_WAIT), 0u);
    EXPECT_EQ(Send(device, MCI_STATUS, MCI_WAIT), 257u);
    params = {};
    ASSERT_EQ(Open(Wave("again.wav", 100), params), 0u);
    EXPECT_EQ(params.deviceId, device);
    EXPECT_EQ(Send(params.deviceId, MCI_CLOSE, MCI_WAIT), 0u);
}

// Checks the notifications a play asks for: "successful" when its sound has ended, at
// once when nothing is left to play, "aborted" when a stop cuts it short.
TEST_F(MediaTest, NotifiesTheEndOfAPlay) {
    contract::Events events;
    contract::Prepare();
    const backend::Handle window = backend::CreateApplicationWindow("contract");
    backend::MciParams params;
    ASSERT_EQ(Open(Wave("short.wav", 300), params), 0u);
    const std::uint32_t device = params.deviceId;
    const auto notification = [&](std::uintptr_t result) {
        return contract::Message{window, MM_MCINOTIFY, result, static_cast<std::intptr_t>(device)};
    };
    const auto playNotifying = [&] {
        backend::MciParams play;
        play.callback = window;
        return backend::MciSendCommand(device, MCI_PLAY, MCI_NOTIFY, play);
    };
    constexpr std::uintptr_t kSuccessful = 1, kAborted = 4;

    ASSERT_EQ(playNotifying(), 0u);
    contract::Pass(100);
    EXPECT_TRUE(events.messages.empty()) << "notified before the end";
    for (int waited = 0; waited < 10000 && events.messages.empty(); waited += 100) contract::Pass(100);
    EXPECT_EQ(events.messages, std::vector<contract::Message>{notification(kSuccessful)});

    events.messages.clear();
    ASSERT_EQ(playNotifying(), 0u);  // at the end: nothing left to play
    contract::Pass(100);
    EXPECT_EQ(events.messages, std::vector<contract::Message>{notification(kSuccessful)});

    events.messages.clear();
    ASSERT_EQ(Send(device, MCI_SEEK, MCI_WAIT | MCI_SEEK_TO_START), 0u);
    ASSERT_EQ(playNotifying(), 0u);
    ASSERT_EQ(Send(device, MCI_STOP, MCI_WAIT), 0u);
    contract::Pass(100);
    EXPECT_EQ(events.messages, std::vector<contract::Message>{notification(kAborted)});

    EXPECT_EQ(Send(device, MCI_CLOSE, MCI_WAIT), 0u);
    backend::DestroyWindow(window);
}

}  // namespace
