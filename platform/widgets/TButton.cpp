#include "platform/widgets/TButton.h"

#include "platform/widgets/CaptionText.h"

void TButton::SetText(std::string text)
{
    TControl::SetText(std::move(text));
    if (label_)
        ShowCaption(label_, text_);
}

GtkWidget* TButton::CreateWidget()
{
    GtkWidget* button = gtk_button_new();
    label_ = AddCaptionLabel(button, text_);
    g_signal_connect(button, "clicked", G_CALLBACK(Clicked), this);
    return button;
}

void TButton::Clicked(GtkButton*, gpointer self)
{
    auto* button = static_cast<TButton*>(self);
    button->RaiseEvent(button->OnClick);
}
