#pragma once

#include "platform/widgets/TCaptionedControl.h"

// A caption. Auto-sized it takes its text's size; fixed, it keeps its box and
// clips what does not fit, drawing from the top-left corner.
class TLabel : public TCaptionedControl {
public:
    explicit TLabel(TComponent* owner) : TCaptionedControl(owner) { AutoSize = true; }
    static constexpr std::string_view kClassName = "TLabel";
    std::string_view ClassName() const noexcept override { return kClassName; }

    bool TakesFocus() const override { return false; }

protected:
    GtkWidget* CreateWidget() override;
};
