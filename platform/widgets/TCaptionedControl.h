#pragma once

#include "platform/widgets/TControl.h"

// A control that shows its caption on a label of its own (a button, a check
// box, a label). The caption is only recorded until the widget exists; from
// then on each change of it is shown on that label too.
class TCaptionedControl : public TControl {
public:
    using TControl::TControl;

    void SetText(std::string text) override;

protected:
    // A new label showing the recorded caption, which later captions go to.
    // For CreateWidget; the widget it goes into owns it.
    GtkWidget* CaptionLabel();

private:
    GtkLabel* captionLabel_ = nullptr; // owned by the handle
};
