#pragma once

#include "platform/widgets/TCaptionedControl.h"

// A two-state switch. OnClick runs after each change the user makes, with
// Checked already holding the new state; changes made in code raise nothing.
class TCheckBox : public TCaptionedControl {
public:
    explicit TCheckBox(TComponent* owner) : TCaptionedControl(owner) { AutoSize = true; }
    static constexpr std::string_view kClassName = "TCheckBox";
    std::string_view ClassName() const noexcept override { return kClassName; }

    bool Checked() const noexcept { return checked_; }
    void SetChecked(bool checked);

    TNotifyEvent OnClick;
    TNotifyEvent* EventSlot(std::string_view event) override { return event == "OnClick" ? &OnClick : nullptr; }
    void SetProperty(const LayoutProperty& property) override;

protected:
    GtkWidget* CreateWidget() override;

private:
    static void Toggled(GtkToggleButton* button, gpointer self);
    bool checked_ = false;
    gulong toggledHandler_ = 0;
};
