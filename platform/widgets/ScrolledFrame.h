#pragma once

#include <gtk/gtk.h>

// Puts a list or text view into a sunken frame that shows scroll bars only
// when its content does not fit; returns the frame, which holds the view.
GtkWidget* InScrolledFrame(GtkWidget* view);
