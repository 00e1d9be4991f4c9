/*
 * Reads the GTK widgets behind the form's controls as GTK reports them at call time, keeping no
 * state: it walks single-child containers down to a label, lists a radio group oldest item first,
 * and turns a tree view's selection into row numbers.
 */
#include "WindowParts.h"

GtkLabel* ShownLabel(GtkWidget* widget)
{
    // Descends only through single-child containers, so a widget whose label sits inside a box or
    // other non-bin yields nullptr.
    while (!GTK_IS_LABEL(widget) && GTK_IS_BIN(widget))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    return GTK_IS_LABEL(widget) ? GTK_LABEL(widget) : nullptr;
}

std::string ShownCaption(GtkWidget* widget)
{
    GtkLabel* label = ShownLabel(widget);
    return label ? gtk_label_get_text(label) : "<no label>";
}

std::vector<GtkWidget*> ModeItems(TFormMain& form)
{
    std::vector<GtkWidget*> items;
    GtkWidget* any = form.RadioGroup1->FocusWidget();
    if (!GTK_IS_RADIO_BUTTON(any))
        return items;
    // The group's list runs from the last item made to the first.
    for (GSList* l = gtk_radio_button_get_group(GTK_RADIO_BUTTON(any)); l; l = l->next)
        items.insert(items.begin(), GTK_WIDGET(l->data));
    return items;
}

GtkTreeView* CategoryView(TFormMain& form)
{
    return GTK_TREE_VIEW(gtk_bin_get_child(GTK_BIN(form.CategoryList->Handle())));
}

std::vector<int> SelectedRows(GtkTreeView* view)
{
    std::vector<int> rows;
    GList* paths = gtk_tree_selection_get_selected_rows(gtk_tree_view_get_selection(view), nullptr);
    for (GList* p = paths; p; p = p->next) {
        auto* path = static_cast<GtkTreePath*>(p->data);
        rows.push_back(gtk_tree_path_get_indices(path)[0]);
        // The selection hands the caller both the list and its paths, so each path is freed here
        // and the list after the loop.
        gtk_tree_path_free(path);
    }
    g_list_free(paths);
    return rows;
}
