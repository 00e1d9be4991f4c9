#pragma once

#include <gtk/gtk.h>

#include "WindowDriver.h"

// Rows of a tree view as the pointer reaches them.

// True when the whole row lies inside the view's visible part.
bool RowFullyVisible(GtkTreeView* view, int row);
// True once the view has given the row its place and size.
bool RowLaidOut(GtkTreeView* view, int row);
// Turns the mouse wheel over the view until the row is fully visible.
void ScrollRowIntoView(WindowDriver& driver, GtkTreeView* view, int row);
// The centre of a row on the screen (the row must be visible).
ScreenPoint RowCentre(WindowDriver& driver, GtkTreeView* view, int row);
// Waits until the row is laid out, scrolls it into view with the wheel, then
// clicks its middle.
void ClickRow(WindowDriver& driver, GtkTreeView* view, int row, Modifier modifier = Modifier::Plain);
