#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "Frontend.h"

// The GTK widgets inside the main window's controls, as the tests look at
// them: what a user sees, read from the toolkit rather than from the layer.

// The label a control shows: the widget itself, its child, or the label in
// the event box that clips it.
GtkLabel* ShownLabel(GtkWidget* widget);
std::string ShownCaption(GtkWidget* widget);

// The mode group's radio items, top to bottom.
std::vector<GtkWidget*> ModeItems(TFormMain& form);

// The category list's view and the rows it has selected.
GtkTreeView* CategoryView(TFormMain& form);
std::vector<int> SelectedRows(GtkTreeView* view);
