/*
 * Finds and clicks tree view rows from their background rectangles: a row is laid out once it has
 * a size, scrolled with the wheel until it lies inside the bin window's height, and then clicked
 * at its centre, converted to screen coordinates.
 */
#include "TreeRows.h"

#include <string>

namespace {

// The row's rectangle in its first column, in the coordinates of the view's
// row area.
GdkRectangle RowArea(GtkTreeView* view, int row)
{
    GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
    GdkRectangle area;
    gtk_tree_view_get_background_area(view, path, gtk_tree_view_get_column(view, 0), &area);
    gtk_tree_path_free(path);
    return area;
}

int RowAreaHeight(GtkTreeView* view)
{
    gint width = 0, height = 0;
    // Height of the bin window, the part where rows are drawn, against which a row's bottom edge
    // is checked.
    gdk_drawable_get_size(gtk_tree_view_get_bin_window(view), &width, &height);
    return height;
}

} // namespace

bool RowFullyVisible(GtkTreeView* view, int row)
{
    const GdkRectangle area = RowArea(view, row);
    return area.height > 0 && area.y >= 0 && area.y + area.height <= RowAreaHeight(view);
}

bool RowLaidOut(GtkTreeView* view, int row)
{
    const GdkRectangle area = RowArea(view, row);
    return area.width > 0 && area.height > 0;
}

void ScrollRowIntoView(WindowDriver& driver, GtkTreeView* view, int row)
{
    for (int turns = 0; !RowFullyVisible(view, row); ++turns) {
        // Gives up after 101 turns instead of looping forever on a list the wheel cannot move.
        if (turns > 100)
            throw Exception("The wheel does not bring row " + std::to_string(row) + " into view");
        const GdkRectangle area = RowArea(view, row);
        // A row at or below the top but not fully visible lies further down, so the wheel turns
        // down; a negative y means the row is above, so it turns up.
        driver.ScrollAt(driver.Centre(GTK_WIDGET(view)), area.y >= 0);
        driver.Settle();
    }
}

ScreenPoint RowCentre(WindowDriver& driver, GtkTreeView* view, int row)
{
    const GdkRectangle area = RowArea(view, row);
    gint x = 0, y = 0;
    // The rectangle is in bin-window coordinates, while PointIn takes widget coordinates, so its
    // centre is converted first.
    gtk_tree_view_convert_bin_window_to_widget_coords(view, area.x + area.width / 2, area.y + area.height / 2, &x, &y);
    return driver.PointIn(GTK_WIDGET(view), x, y);
}

void ClickRow(WindowDriver& driver, GtkTreeView* view, int row, Modifier modifier)
{
    // A list that has just been filled sizes its columns a moment later.
    driver.WaitUntil([&] { return RowLaidOut(view, row); }, "row " + std::to_string(row) + " to be laid out");
    ScrollRowIntoView(driver, view, row);
    driver.ClickAt(RowCentre(driver, view, row), modifier);
    driver.Settle();
}
