#pragma once

#include <gtk/gtk.h>

#include <string>

#include "platform/widgets/GObjectRef.h"
#include "platform/widgets/TComponent.h"

// A visible part of a form, placed at Left, Top in its client area. Until the
// form creates the widgets, properties are only recorded; the widget is then
// built from them, so nothing set while loading can raise an event.
class TControl : public TComponent {
public:
    using TComponent::TComponent;
    ~TControl() override;

    std::string_view ClassName() const noexcept override { return "TControl"; }

    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool AutoSize = false; // take the size the content needs instead of Width x Height
    int TabOrder = -1;     // position in the form's Tab order; -1 when it takes no focus

    // Caption or text, UTF-8 for display (a label also shows other bytes).
    virtual std::string Text() const { return text_; }
    virtual void SetText(std::string text);

    void SetProperty(const LayoutProperty& property) override;

    bool HandleAllocated() const noexcept { return static_cast<bool>(handle_); }
    GtkWidget* Handle() const noexcept { return handle_.Get(); }
    // The widget that takes the keyboard focus when the form focuses this control.
    virtual GtkWidget* FocusWidget() const { return Handle(); }
    virtual bool TakesFocus() const { return true; }

    // Builds the widget from the recorded state and puts it into the form.
    void CreateHandle(GtkFixed* parent);

protected:
    virtual GtkWidget* CreateWidget() = 0;
    // Runs a bound handler through the application's one dispatch point.
    void RaiseEvent(const TNotifyEvent& event);
    // For a control that is its own top-level window rather than a child.
    void AdoptHandle(GtkWidget* widget) { handle_ = GObjectRef<GtkWidget>(widget); }

    std::string text_;

private:
    GObjectRef<GtkWidget> handle_;
};
