#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "classlib/MPlayer.h"
#include "core/Backend.h"

namespace {

namespace backend = cl::backend;
using namespace cl::mci;

std::uint32_t Open(const std::string& pathAnsi, backend::MciParams& params) {
    params.elementAnsi = pathAnsi;
    return backend::MciSendCommand(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_ELEMENT, params);
}

std::string ErrorText(std::uint32_t error) {
    std::string ansi;
    EXPECT_TRUE(backend::MciGetErrorString(error, ansi, 4096));
    return backend::AnsiToUtf8(ansi);
}

// Checks that files the device cannot open are refused with MCI's codes and Japanese
// texts of their own, and that no device is left open.
TEST(MciTest, RefusesFilesItCannotOpen) {
    char pattern[] = "/tmp/pauzaro-mci-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    std::ofstream(folder + "/notes.wav") << "this is no sound at all, only some text that says so\n";

    struct Case {
        std::string path;
        std::uint32_t error;
        const char* text;
    };
    const Case cases[] = {
        {folder + "/missing.wav", 275, "指定されたファイルが見つかりません。"},
        {folder, 275, "指定されたファイルが見つかりません。"},  // a folder is no file
        {"", 304, "ファイル名を指定してください。"},
        {folder + "/notes.wav", 296, "このファイルは再生できません。形式が正しくないか、対応していない種類のファイルです。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        backend::MciParams params;
        EXPECT_EQ(Open(c.path, params), c.error);
        EXPECT_EQ(params.deviceId, 0u);
        EXPECT_EQ(ErrorText(c.error), c.text);
    }
    std::remove((folder + "/notes.wav").c_str());
    rmdir(folder.c_str());
}

// Checks that commands to a device that is not open fail as MCI's do, and that a code
// without a text of ours gets none (the player then says the cause is unknown).
TEST(MciTest, AnswersForDevicesThatAreNotOpen) {
    backend::MciParams params;
    EXPECT_EQ(backend::MciSendCommand(7, MCI_PLAY, 0, params), 257u);
    EXPECT_EQ(backend::MciSendCommand(7, MCI_CLOSE, MCI_WAIT, params), 257u);
    std::string text;
    EXPECT_FALSE(backend::MciGetErrorString(12345, text, 4096));
    ASSERT_TRUE(backend::MciGetErrorString(275, text, 5));
    EXPECT_EQ(text.size(), 4u);  // cut to the buffer, with room for its terminator
}

}  // namespace
