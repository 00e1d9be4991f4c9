#include "platform/widgets/TLabel.h"

GtkWidget* TLabel::CreateWidget()
{
    GtkWidget* label = CaptionLabel();
    gtk_misc_set_alignment(GTK_MISC(label), 0.0f, 0.0f);
    if (AutoSize)
        return label;
    // A label draws on its parent's window; an event box gives it a window of
    // its own, which is what clips a long text at the label's edge.
    GtkWidget* box = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(box), label);
    return box;
}
