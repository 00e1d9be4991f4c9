#include "platform/widgets/TLabel.h"

#include "platform/widgets/CaptionText.h"

void TLabel::SetText(std::string text)
{
    TControl::SetText(std::move(text));
    if (label_)
        ShowCaption(label_, text_);
}

GtkWidget* TLabel::CreateWidget()
{
    GtkWidget* label = gtk_label_new(nullptr);
    label_ = GTK_LABEL(label);
    gtk_misc_set_alignment(GTK_MISC(label), 0.0f, 0.0f);
    ShowCaption(label_, text_);
    if (AutoSize)
        return label;
    // A label draws on its parent's window; an event box gives it a window of
    // its own, which is what clips a long text at the label's edge.
    GtkWidget* box = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(box), label);
    return box;
}
