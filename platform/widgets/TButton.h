#pragma once

#include "platform/widgets/TControl.h"

// A push button; OnClick runs when the user presses it.
class TButton : public TControl {
public:
    using TControl::TControl;
    static constexpr std::string_view kClassName = "TButton";
    std::string_view ClassName() const noexcept override { return kClassName; }

    TNotifyEvent OnClick;
    TNotifyEvent* EventSlot(std::string_view event) override { return event == "OnClick" ? &OnClick : nullptr; }
    void SetText(std::string text) override;

protected:
    GtkWidget* CreateWidget() override;

private:
    static void Clicked(GtkButton*, gpointer self);
    GtkLabel* label_ = nullptr;
};
