#pragma once

#include <gtk/gtk.h>

#include <string_view>

// Shows a caption on a GTK label the way captions read here: any bytes are
// shown (what is not UTF-8 as U+FFFD), "&x" underlines x, "&&" is one "&",
// and underscores are plain underscores.
void ShowCaption(GtkLabel* label, std::string_view caption);

// A new label showing the caption; whoever it is put into owns it.
GtkLabel* NewCaptionLabel(std::string_view caption);

// Puts a caption label into a button-like container and returns it.
GtkLabel* AddCaptionLabel(GtkWidget* container, std::string_view caption);
