/*
 * Declares the push button control. It adds one event, which EventSlot finds under the layout name
 * "OnClick", and it builds its widget in CreateWidget with a static click callback.
 */
#pragma once

#include "platform/widgets/TCaptionedControl.h"

// A push button; OnClick runs when the user presses it.
class TButton : public TCaptionedControl {
public:
    using TCaptionedControl::TCaptionedControl;
    static constexpr std::string_view kClassName = "TButton";
    std::string_view ClassName() const noexcept override { return kClassName; }

    TNotifyEvent OnClick;
    TNotifyEvent* EventSlot(std::string_view event) override { return event == "OnClick" ? &OnClick : nullptr; }

protected:
    GtkWidget* CreateWidget() override;

private:
    static void Clicked(GtkButton*, gpointer self);
};
