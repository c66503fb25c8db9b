// Replays the fuzzer's seed corpus and every input that once made it fail, on every
// build, so a fixed fault cannot come back where no fuzzer runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "SettingsRoundTrip.h"

namespace {

namespace fs = std::filesystem;

class FuzzCorpusTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FuzzCorpusTest, EveryInputRoundTrips) {
    const fs::path folder = fs::temp_directory_path() / ("pauzaro-replay-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(PAUZARO_FUZZ_DIR) / GetParam())) {
        if (!entry.is_regular_file() || entry.path().filename() == "README") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(CheckSettingsRoundTrip(bytes.data(), bytes.size(), folder), "");
        ++inputs;
    }
    fs::remove_all(folder);
    EXPECT_GT(inputs, 0) << "the folder holds inputs";
}

INSTANTIATE_TEST_SUITE_P(Folders, FuzzCorpusTest, ::testing::Values("corpus", "regressions"),
                         [](const ::testing::TestParamInfo<const char*>& test) { return std::string(test.param); });

}  // namespace
