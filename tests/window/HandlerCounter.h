#pragma once

#include "platform/widgets/TObject.h"

// Counts the runs of the handler bound to an event, still running it, so a
// test sees how often the widget layer raised the event.
class HandlerCounter {
public:
    explicit HandlerCounter(TNotifyEvent& event) : event_(event), original_(event)
    {
        event_ = [this](TObject* sender) {
            ++runs_;
            if (original_)
                original_(sender);
        };
    }
    ~HandlerCounter() { event_ = original_; }
    HandlerCounter(const HandlerCounter&) = delete;
    HandlerCounter& operator=(const HandlerCounter&) = delete;

    int Runs() const noexcept { return runs_; }

private:
    TNotifyEvent& event_;
    TNotifyEvent original_;
    int runs_ = 0;
};
