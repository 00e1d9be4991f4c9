/*
 * Builds the GTK button around the caption label and turns each click into OnClick through
 * RaiseEvent.
 */
#include "platform/widgets/TButton.h"

GtkWidget* TButton::CreateWidget()
{
    GtkWidget* button = gtk_button_new();
    gtk_container_add(GTK_CONTAINER(button), CaptionLabel());
    g_signal_connect(button, "clicked", G_CALLBACK(Clicked), this);
    return button;
}

void TButton::Clicked(GtkButton*, gpointer self)
{
    auto* button = static_cast<TButton*>(self);
    button->RaiseEvent(button->OnClick);
}
