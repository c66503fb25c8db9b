/*
 * Builds the table of notification icon cases and turns each call in it into a ShellNotifyIcon
 * request. Small builders fill in calls expected to succeed, and Refused flips that expectation,
 * so a case reads as a script. A runner sends a case's calls in order on one window and compares
 * each answer with the call's succeeds. The table uses ids 1 and 2 alone, which DeleteIcons relies
 * on to clear a window.
 */
#include "NotifyIconCases.h"

#include <cstring>
#include <utility>

#include "classlib/WinApi.h"

namespace contract {

namespace {

using namespace cl::winapi;

constexpr std::uint32_t kAllFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
constexpr unsigned kCallbackMessage = WM_USER + 1;

// The calls keep pointers to these tips, so they must live as long as the table. Both spellings of
// a tip must stay the same text.
const NotifyIconTip kProgramTip{"\x83\x70\x83\x45\x83\x55\x83\x8D 2.0.0", "パウザロ 2.0.0"};
const NotifyIconTip kBreakTip{"\x8B\x78\x8C\x65\x8E\x9E\x8A\xD4", "休憩時間"};

NotifyIconCall Add(std::uint32_t id, const NotifyIconTip& tip, Shown shows) {
    return {NIM_ADD, id, kAllFlags, &tip, true, std::move(shows)};
}
NotifyIconCall Add(std::uint32_t id, const NotifyIconTip& tip) { return Add(id, tip, tip.text); }
NotifyIconCall Modify(std::uint32_t id, std::uint32_t flags, const NotifyIconTip& tip, Shown shows) {
    return {NIM_MODIFY, id, flags, &tip, true, std::move(shows)};
}
NotifyIconCall Delete(std::uint32_t id) { return {NIM_DELETE, id, 0, nullptr, true, std::nullopt}; }
// Leaves shows as it was given, so the caller passes what the area still shows after the failure:
// the second add of id 1 carries kBreakTip but expects the program's tip.
NotifyIconCall Refused(NotifyIconCall call) {
    call.succeeds = false;
    return call;
}

const char* MessageName(std::uint32_t message) {
    switch (message) {
    case NIM_ADD: return "Add";
    case NIM_MODIFY: return "Modify";
    case NIM_DELETE: return "Delete";
    }
    return "?";
}

}  // namespace

const std::vector<NotifyIconCase>& NotifyIconCases() {
    // An empty optional means no icon, while "" in a call means an icon without a tip.
    const Shown nothing, program = kProgramTip.text, onBreak = kBreakTip.text;
    static const std::vector<NotifyIconCase> cases = {
        {"AddShowsTheIconWithItsTip", {Add(1, kProgramTip)}, program, nothing},
        {"AddWithoutTheTipFlagShowsNoTip",
         {{NIM_ADD, 1, NIF_MESSAGE | NIF_ICON, &kProgramTip, true, ""}}, "", nothing},
        {"AddOfAnIconThereFailsAndChangesNothing",
         {Add(1, kProgramTip), Refused(Add(1, kBreakTip, program))}, program, nothing},
        {"AddAfterDeleteShowsTheIconAgain", {Add(1, kProgramTip), Delete(1), Add(1, kBreakTip)}, onBreak, nothing},
        {"ModifyWithTheTipFlagChangesTheTip",
         {Add(1, kProgramTip), Modify(1, NIF_TIP, kBreakTip, onBreak)}, onBreak, nothing},
        {"ModifyWithoutTheTipFlagKeepsTheTip",
         {Add(1, kProgramTip), Modify(1, NIF_MESSAGE | NIF_ICON, kBreakTip, program)}, program, nothing},
        {"ModifyOfAnIconNeverAddedFails",
         {Add(1, kProgramTip), Refused(Modify(2, kAllFlags, kBreakTip, nothing))}, program, nothing},
        {"DeleteRemovesTheIcon", {Add(1, kProgramTip), Delete(1)}, nothing, nothing},
        {"DeleteOfADeletedIconFails", {Add(1, kProgramTip), Delete(1), Refused(Delete(1))}, nothing, nothing},
        {"DeleteOfAnIconNeverAddedFails", {Add(1, kProgramTip), Refused(Delete(2))}, program, nothing},
        {"TwoIdsOnOneWindowAreTwoIcons", {Add(1, kProgramTip), Add(2, kBreakTip)}, program, onBreak},
        {"ModifyChangesOnlyTheIconOfItsId",
         {Add(1, kProgramTip), Add(2, kProgramTip), Modify(2, NIF_TIP, kBreakTip, onBreak)}, program, onBreak},
        {"DeleteRemovesOnlyTheIconOfItsId",
         {Add(1, kProgramTip), Add(2, kBreakTip), Delete(1)}, nothing, onBreak},
    };
    return cases;
}

bool Send(cl::backend::Handle window, const NotifyIconCall& call) {
    NOTIFYICONDATAA data;
    data.cbSize = NOTIFYICONDATAA_V2_SIZE;
    data.hWnd = window;
    data.uID = call.id;
    data.uFlags = call.flags;
    data.uCallbackMessage = kCallbackMessage;
    data.hIcon = cl::backend::LoadMainIcon();
    // Copied even when the flags lack NIF_TIP, so a case can prove that the flag decides, not the
    // text. The bound keeps the copy off szTip's last byte.
    if (call.tip) std::strncpy(data.szTip, call.tip->ansi, sizeof data.szTip - 1);
    return cl::backend::ShellNotifyIcon(call.message, data);
}

void DeleteIcons(cl::backend::Handle window) {
    // The answers are ignored, since a case may have deleted or never added either icon.
    for (std::uint32_t id : {1u, 2u}) Send(window, Delete(id));
}

std::string Describe(const NotifyIconCall& call) {
    return std::string(MessageName(call.message)) + " of id " + std::to_string(call.id);
}

}  // namespace contract
