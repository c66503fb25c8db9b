// An event sink for the contract's tests: it keeps the timer ticks, the messages to
// windows and the calls from later starts that the backend delivers, and nothing else.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Backend.h"

namespace contract {

struct Message {
    cl::backend::Handle window = 0;
    unsigned message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    friend bool operator==(const Message&, const Message&) = default;
};

class Events : public cl::backend::EventSink {
  public:
    Events() { cl::backend::SetEventSink(this); }
    ~Events() override { cl::backend::SetEventSink(nullptr); }
    Events(const Events&) = delete;
    Events& operator=(const Events&) = delete;

    void TimerTick(unsigned timerId) override { ticks.push_back(timerId); }
    bool FormMessage(cl::backend::Handle window, unsigned message, std::uintptr_t wParam,
                     std::intptr_t lParam) override {
        messages.push_back({window, message, wParam, lParam});
        return true;
    }
    void ControlClicked(cl::backend::Handle) override {}
    void CloseRequested(cl::backend::Handle) override {}
    void MenuItemChosen(cl::backend::Handle, int) override {}
    void FocusLost(cl::backend::Handle) override {}
    void SpinClicked(cl::backend::Handle, int) override {}
    void DialogKeyPressed(cl::backend::Handle, cl::backend::DialogKey) override {}
    void EndRequested() override {}
    void CalledByAnotherStart() override { ++calls; }

    std::vector<unsigned> ticks;
    std::vector<Message> messages;
    int calls = 0;  // calls from later starts
};

}  // namespace contract
