// The notification area as Shell_NotifyIcon keeps it: an icon is known by its window and
// id; it is added once, changed only in what a change's flags name, and deleted once; its
// tip reaches the user as text (code page 932 converted). The cases are in
// NotifyIconCases.cpp.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "NotifyIconCases.h"
#include "Platform.h"
#include "core/Backend.h"

namespace contract {
void PrintTo(const NotifyIconCase& rules, std::ostream* out) { *out << rules.name; }
}  // namespace contract

namespace {

namespace backend = cl::backend;
using contract::NotifyIconCase;

class NotifyIconTest : public ::testing::TestWithParam<NotifyIconCase> {
  protected:
    void SetUp() override {
        contract::Prepare();
        backend::FormDesc desc;
        desc.name = "IconOwner";
        desc.caption = "IconOwner";
        desc.bounds = {100, 100, 300, 200};
        window_ = backend::CreateFormWindow(desc);
    }
    void TearDown() override {
        contract::DeleteIcons(window_);
        backend::DestroyWindow(window_);
    }

    backend::Handle window_ = 0;
};

// Checks that each call succeeds or fails as on Windows, that the area then shows the
// call's icon with its tip, or none, and what it shows for both ids at the end.
TEST_P(NotifyIconTest, FollowsWindowsRules) {
    const NotifyIconCase& rules = GetParam();
    for (std::size_t step = 0; step < rules.calls.size(); ++step) {
        const contract::NotifyIconCall& call = rules.calls[step];
        SCOPED_TRACE("call " + std::to_string(step + 1) + ": " + contract::Describe(call));
        EXPECT_EQ(contract::Send(window_, call), call.succeeds);
        EXPECT_EQ(contract::NotificationAreaShows(window_, call.id), call.shows);
    }
    EXPECT_EQ(contract::NotificationAreaShows(window_, 1), rules.first) << "id 1";
    EXPECT_EQ(contract::NotificationAreaShows(window_, 2), rules.second) << "id 2";
}

INSTANTIATE_TEST_SUITE_P(ShellNotifyIcon, NotifyIconTest, ::testing::ValuesIn(contract::NotifyIconCases()),
                         [](const ::testing::TestParamInfo<NotifyIconCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
