#pragma once

#include <glib-object.h>

// Blocks one signal connection for a scope. The layer raises events only for
// changes the user makes; every change the layer makes itself runs inside one
// of these, so that rule is one mechanism rather than a flag per control.
class SignalBlock {
public:
    SignalBlock(gpointer instance, gulong handlerId) : instance_(instance), handlerId_(handlerId)
    {
        if (instance_ && handlerId_)
            g_signal_handler_block(instance_, handlerId_);
    }
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;
    ~SignalBlock()
    {
        if (instance_ && handlerId_)
            g_signal_handler_unblock(instance_, handlerId_);
    }

private:
    gpointer instance_;
    gulong handlerId_;
};
