/*
 * Declares the single-line text field, with the class name that a form's field binding compares
 * with the layout's class.
 */
#pragma once

#include "platform/widgets/TControl.h"

// A single-line text field.
class TEdit : public TControl {
public:
    using TControl::TControl;
    static constexpr std::string_view kClassName = "TEdit";
    std::string_view ClassName() const noexcept override { return kClassName; }

    std::string Text() const override;
    void SetText(std::string text) override;

protected:
    GtkWidget* CreateWidget() override;
};
