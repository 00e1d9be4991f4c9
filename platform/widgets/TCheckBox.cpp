/*
 * Keeps checked_ and the GTK toggle in step. Layout and code go through SetChecked, whose changes
 * raise no event. The toggled callback records the user's change before OnClick runs.
 */
#include "platform/widgets/TCheckBox.h"

#include "platform/widgets/LayoutValueReaders.h"
#include "platform/widgets/SignalBlock.h"

void TCheckBox::SetChecked(bool checked)
{
    checked_ = checked;
    if (HandleAllocated()) {
        // Without the block, the toggled callback would run OnClick for a change made in code.
        SignalBlock quiet(Handle(), toggledHandler_);
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Handle()), checked);
    }
}

void TCheckBox::SetProperty(const LayoutProperty& property)
{
    if (property.Name == "Checked")
        SetChecked(layout::Boolean(property));
    else if (property.Name == "State")
        SetChecked(layout::Choice(property, {"cbUnchecked", "cbChecked"}) == "cbChecked");
    else
        TControl::SetProperty(property);
}

GtkWidget* TCheckBox::CreateWidget()
{
    GtkWidget* box = gtk_check_button_new();
    gtk_container_add(GTK_CONTAINER(box), CaptionLabel());
    // The recorded state goes in before the handler is connected.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(box), checked_);
    // SetChecked blocks this id for its own changes.
    toggledHandler_ = g_signal_connect(box, "toggled", G_CALLBACK(Toggled), this);
    return box;
}

void TCheckBox::Toggled(GtkToggleButton* button, gpointer self)
{
    auto* box = static_cast<TCheckBox*>(self);
    // Updated before the event, so OnClick reads the new state.
    box->checked_ = gtk_toggle_button_get_active(button);
    box->RaiseEvent(box->OnClick);
}
