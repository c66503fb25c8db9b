// One running copy per key, as every backend that is not Windows keeps it: a key is held
// by the first claim until its process ends, a second claim is refused, and a call for a
// held key reaches the holder's loop; a key nobody holds answers no call.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "Events.h"
#include "Platform.h"
#include "core/Backend.h"

namespace {

namespace backend = cl::backend;

// A settings file's path of this test process alone (copies of the test may run at once).
std::string Key(const std::string& folder) {
    return "/tmp/contract-running-copy-" + std::to_string(::getpid()) + "/" + folder + "/pauzaro.cnf";
}

TEST(RunningCopy, TheFirstClaimHoldsTheKeyAndHearsTheCalls) {
    contract::Events sink;
    contract::Prepare();
    ASSERT_TRUE(backend::ClaimRunningCopy(Key("a")));
    EXPECT_FALSE(backend::ClaimRunningCopy(Key("a"))) << "a held key is claimed again";
    EXPECT_TRUE(backend::ClaimRunningCopy(Key("b"))) << "another key is free";
    EXPECT_FALSE(backend::CallRunningCopy(Key("c"))) << "a call for a key nobody holds is answered";

    ASSERT_TRUE(backend::CallRunningCopy(Key("a")));
    for (int waited = 0; waited < 5000 && sink.calls == 0; waited += 100) contract::Pass(100);
    EXPECT_EQ(sink.calls, 1);
    contract::Pass(300);
    EXPECT_EQ(sink.calls, 1) << "one call, heard once";
}

}  // namespace
