/*
 * Wraps the view in a new scrolled window with automatic scroll bars and an inset shadow; the
 * returned scroller holds the view.
 */
#include "platform/widgets/ScrolledFrame.h"

GtkWidget* InScrolledFrame(GtkWidget* view)
{
    GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(scroller), view);
    return scroller;
}
