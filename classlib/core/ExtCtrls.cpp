/*
 * Runs a platform timer for as long as the component is enabled, has an interval above zero and
 * has a handler. Each setter stores its value and lets UpdateTimer decide afresh, so a layout may
 * give these in any order. The id ties the platform timer to its entry in the handle table.
 */
#include "classlib/ExtCtrls.h"

#include "Backend.h"
#include "HandleTable.h"
#include "classlib/Layout.h"
#include "classlib/SysUtils.h"

namespace cl {
namespace {
// One counter serves all timers, starting at 1.
unsigned NextTimerId() {
    static unsigned next = 0;
    return ++next;
}
}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner), id_(NextTimerId()) {
    handle_table::AddTimer(id_, this);
}

TTimer::~TTimer() {
    if (running_) backend::StopTimer(id_);
    handle_table::RemoveTimer(id_);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned intervalMs) {
    if (intervalMs == interval_) return;
    interval_ = intervalMs;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    UpdateTimer();
}

// Every change stops the platform timer and starts a fresh one, so each start runs a
// whole interval.
void TTimer::UpdateTimer() {
    if (running_) {
        backend::StopTimer(id_);
        running_ = false;
    }
    if (!enabled_ || interval_ == 0 || !onTimer_) return;
    // If this throws, running_ is still false, so the destructor won't stop a timer that never
    // started.
    if (!backend::StartTimer(id_, interval_)) throw EOutOfResources("タイマーを取得できません");
    running_ = true;
}

void TTimer::Tick() {
    if (onTimer_) onTimer_(this);
}

void TTimer::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "Enabled") SetEnabled(value.AsBool());
    else if (property == "Interval") SetInterval(static_cast<unsigned>(value.AsInt()));
    else UnknownProperty(property);
}

void TTimer::BindEvent(const std::string& event, const std::any& handler) {
    // UnknownEvent throws, so the cast below sees only handlers meant for OnTimer.
    if (event != "OnTimer") UnknownEvent(event);
    SetOnTimer(std::any_cast<TNotifyEvent>(handler));
}

}  // namespace cl
