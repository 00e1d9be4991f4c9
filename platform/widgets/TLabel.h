#pragma once

#include "platform/widgets/TControl.h"

// A caption. Auto-sized it takes its text's size; fixed, it keeps its box and
// clips what does not fit, drawing from the top-left corner.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner) : TControl(owner) { AutoSize = true; }
    static constexpr std::string_view kClassName = "TLabel";
    std::string_view ClassName() const noexcept override { return kClassName; }

    void SetText(std::string text) override;
    bool TakesFocus() const override { return false; }

protected:
    GtkWidget* CreateWidget() override;

private:
    GtkLabel* label_ = nullptr; // owned by the handle
};
