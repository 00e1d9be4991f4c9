#pragma once

#include <functional>
#include <string_view>

// Root of the widget layer's classes. The class name is data here: the
// layout names components by it, and the start-up report prints it.
class TObject {
public:
    virtual ~TObject() = default;
    virtual std::string_view ClassName() const noexcept { return "TObject"; }
};

// An event handler: what the layout binds to OnClick, OnCreate.
using TNotifyEvent = std::function<void(TObject* Sender)>;
