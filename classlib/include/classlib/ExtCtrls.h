// The timer component.
#pragma once

#include "classlib/Classes.h"

namespace cl {

// Ticks every Interval milliseconds while Enabled, once a tick handler is bound.
// Switching it on, or changing the interval while on, starts a full interval afresh;
// setting a value it already has changes nothing; an interval of 0 never ticks.
// Starting it when the system has no timer left raises EOutOfResources.
class TTimer : public TComponent {
  public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned intervalMs);
    const TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent handler);

    // One tick from the platform.
    void Tick();

    void SetProperty(const std::string& property, const LayoutValue& value) override;
    void BindEvent(const std::string& event, const std::any& handler) override;

  private:
    void UpdateTimer();

    bool enabled_ = true;
    unsigned interval_ = 1000;
    TNotifyEvent onTimer_;
    unsigned id_;
    bool running_ = false;
};

}  // namespace cl
