// The notification area as Shell_NotifyIcon keeps it: an icon is known by its window and
// id; it is added once, changed only in what a change's flags name, and deleted once; its
// tip reaches the user as text (code page 932 converted). Each case is a run of calls,
// each with the answer Windows gives and what the area then shows for its id, and what
// the area shows for ids 1 and 2 at the end.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Platform.h"
#include "classlib/WinApi.h"
#include "core/Backend.h"

namespace {

namespace backend = cl::backend;
using backend::NotifyIconMessage;
using Shown = std::optional<std::string>;  // the tip of the icon shown, or nothing

using namespace cl::winapi;

constexpr std::uint32_t kAllFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
constexpr unsigned kCallbackMessage = WM_USER + 1;

// A tip as the program hands it over (code page 932) and as the user reads it.
struct Tip {
    const char* ansi;
    const char* text;
};
const Tip kProgramTip{"\x83\x70\x83\x45\x83\x55\x83\x8D 2.0.0", "パウザロ 2.0.0"};
const Tip kBreakTip{"\x8B\x78\x8C\x65\x8E\x9E\x8A\xD4", "休憩時間"};

const Shown kNothing;
const Shown kProgram = kProgramTip.text, kBreak = kBreakTip.text;

struct Call {
    NotifyIconMessage message;
    std::uint32_t id;
    std::uint32_t flags;
    const Tip* tip;  // none: an empty szTip
    bool succeeds;
    Shown shows;  // what the area shows for the id afterwards
};

Call Add(std::uint32_t id, const Tip& tip, Shown shows) {
    return {NotifyIconMessage::Add, id, kAllFlags, &tip, true, std::move(shows)};
}
Call Add(std::uint32_t id, const Tip& tip) { return Add(id, tip, tip.text); }
Call Modify(std::uint32_t id, std::uint32_t flags, const Tip& tip, Shown shows) {
    return {NotifyIconMessage::Modify, id, flags, &tip, true, std::move(shows)};
}
Call Delete(std::uint32_t id, Shown shows = kNothing) { return {NotifyIconMessage::Delete, id, 0, nullptr, true, shows}; }
Call Refused(Call call) {
    call.succeeds = false;
    return call;
}

struct Case {
    const char* name;
    std::vector<Call> calls;
    Shown first;   // what the area shows at the end for id 1
    Shown second;  // and for id 2
};

void PrintTo(const Case& rules, std::ostream* out) { *out << rules.name; }

const Case kCases[] = {
    {"AddShowsTheIconWithItsTip", {Add(1, kProgramTip)}, kProgram, kNothing},
    {"AddWithoutTheTipFlagShowsNoTip",
     {{NotifyIconMessage::Add, 1, NIF_MESSAGE | NIF_ICON, &kProgramTip, true, ""}}, "", kNothing},
    {"AddOfAnIconThereFailsAndChangesNothing",
     {Add(1, kProgramTip), Refused(Add(1, kBreakTip, kProgram))}, kProgram, kNothing},
    {"AddAfterDeleteShowsTheIconAgain", {Add(1, kProgramTip), Delete(1), Add(1, kBreakTip)}, kBreak, kNothing},
    {"ModifyWithTheTipFlagChangesTheTip",
     {Add(1, kProgramTip), Modify(1, NIF_TIP, kBreakTip, kBreak)}, kBreak, kNothing},
    {"ModifyWithoutTheTipFlagKeepsTheTip",
     {Add(1, kProgramTip), Modify(1, NIF_MESSAGE | NIF_ICON, kBreakTip, kProgram)}, kProgram, kNothing},
    {"ModifyOfAnIconNeverAddedFails",
     {Add(1, kProgramTip), Refused(Modify(2, kAllFlags, kBreakTip, kNothing))}, kProgram, kNothing},
    {"DeleteRemovesTheIcon", {Add(1, kProgramTip), Delete(1)}, kNothing, kNothing},
    {"DeleteOfADeletedIconFails", {Add(1, kProgramTip), Delete(1), Refused(Delete(1))}, kNothing, kNothing},
    {"DeleteOfAnIconNeverAddedFails", {Add(1, kProgramTip), Refused(Delete(2))}, kProgram, kNothing},
    {"TwoIdsOnOneWindowAreTwoIcons", {Add(1, kProgramTip), Add(2, kBreakTip)}, kProgram, kBreak},
    {"ModifyChangesOnlyTheIconOfItsId",
     {Add(1, kProgramTip), Add(2, kProgramTip), Modify(2, NIF_TIP, kBreakTip, kBreak)}, kProgram, kBreak},
    {"DeleteRemovesOnlyTheIconOfItsId",
     {Add(1, kProgramTip), Add(2, kBreakTip), Delete(1)}, kNothing, kBreak},
};

class NotifyIconTest : public ::testing::TestWithParam<Case> {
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
        for (std::uint32_t id : {1u, 2u}) Send(Delete(id));
        backend::DestroyWindow(window_);
    }

    bool Send(const Call& call) const {
        backend::NotifyIconData data;
        data.cbSize = NOTIFYICONDATAA_V2_SIZE;
        data.hWnd = window_;
        data.uID = call.id;
        data.uFlags = call.flags;
        data.uCallbackMessage = kCallbackMessage;
        data.hIcon = backend::LoadMainIcon();
        if (call.tip) std::strncpy(data.szTip, call.tip->ansi, sizeof data.szTip - 1);
        return backend::ShellNotifyIcon(call.message, data);
    }

    backend::Handle window_ = 0;
};

const char* MessageName(NotifyIconMessage message) {
    switch (message) {
    case NotifyIconMessage::Add: return "Add";
    case NotifyIconMessage::Modify: return "Modify";
    case NotifyIconMessage::Delete: return "Delete";
    }
    return "?";
}

// Checks that each call succeeds or fails as on Windows, that the area then shows the
// call's icon with its tip, or none, and what it shows for both ids at the end.
TEST_P(NotifyIconTest, FollowsWindowsRules) {
    const Case& rules = GetParam();
    for (std::size_t step = 0; step < rules.calls.size(); ++step) {
        const Call& call = rules.calls[step];
        SCOPED_TRACE(testing::Message() << "call " << step + 1 << ": " << MessageName(call.message) << " of id "
                                        << call.id);
        EXPECT_EQ(Send(call), call.succeeds);
        EXPECT_EQ(contract::NotificationAreaShows(window_, call.id), call.shows);
    }
    EXPECT_EQ(contract::NotificationAreaShows(window_, 1), rules.first) << "id 1";
    EXPECT_EQ(contract::NotificationAreaShows(window_, 2), rules.second) << "id 2";
}

INSTANTIATE_TEST_SUITE_P(ShellNotifyIcon, NotifyIconTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
