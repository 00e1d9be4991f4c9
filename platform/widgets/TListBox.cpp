/*
 * Shows items_ as rows of a one-column list store inside a scrolled frame, and refills the rows on
 * each change once the widget exists. OnClick is raised from the selection's changed signal and
 * from a left release over the row already selected. Three flags shared by the press, release and
 * change handlers keep one press from raising it twice.
 */
#include "platform/widgets/TListBox.h"

#include "platform/widgets/LayoutValueReaders.h"
#include "platform/widgets/ScrolledFrame.h"
#include "platform/widgets/Utf8Text.h"

TListBox::TListBox(TComponent* owner) : TControl(owner)
{
    // Before CreateWidget rows_ is null, so changes stay in items_ and CreateWidget fills the rows
    // from them.
    items_.OnChange = [this] {
        if (rows_)
            FillRows();
    };
}

int TListBox::ItemIndex() const
{
    if (!view_)
        return -1;
    GtkTreePath* path = nullptr;
    gtk_tree_view_get_cursor(view_, &path, nullptr);
    if (!path)
        return -1;
    // The store is flat, so the path's first index is the row number.
    const int index = gtk_tree_path_get_indices(path)[0];
    gtk_tree_path_free(path);
    return index;
}

void TListBox::SetProperty(const LayoutProperty& property)
{
    const std::string& name = property.Name;
    if (name == "Items") {
        items_.Assign(layout::TextList(property));
    } else if (name == "Columns") {
        if (layout::Integer(property) > 1)
            layout::WrongValue(property, "0 or 1 (one column)");
    } else if (name == "ItemHeight") {
        // Rows keep the toolkit's height in the standard drawing style.
        layout::Integer(property);
    } else {
        TControl::SetProperty(property);
    }
}

GtkWidget* TListBox::CreateWidget()
{
    rows_ = gtk_list_store_new(1, G_TYPE_STRING);
    GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(rows_));
    g_object_unref(rows_); // the view holds the store from here on
    view_ = GTK_TREE_VIEW(view);
    gtk_tree_view_set_headers_visible(view_, FALSE);
    gtk_tree_view_set_enable_search(view_, FALSE);
    gtk_tree_view_insert_column_with_attributes(view_, -1, "", gtk_cell_renderer_text_new(), "text", 0, nullptr);
    FillRows();

    GtkTreeSelection* selection = gtk_tree_view_get_selection(view_);
    gtk_tree_selection_set_mode(selection, GTK_SELECTION_SINGLE);
    g_signal_connect(selection, "changed", G_CALLBACK(SelectionChanged), this);
    g_signal_connect(view, "button-press-event", G_CALLBACK(ButtonPressed), this);
    g_signal_connect(view, "button-release-event", G_CALLBACK(ButtonReleased), this);

    // The frame, not the view, becomes the handle, which is why FocusWidget returns view_.
    return InScrolledFrame(view);
}

void TListBox::FillRows()
{
    // Rows are rebuilt from scratch; only the displayed copy of an item is mended to UTF-8, and
    // items_ keeps its bytes.
    gtk_list_store_clear(rows_);
    for (int i = 0; i < items_.Count(); ++i) {
        GtkTreeIter row;
        gtk_list_store_append(rows_, &row);
        gtk_list_store_set(rows_, &row, 0, ToValidUtf8(items_.Strings(i)).c_str(), -1);
    }
}

void TListBox::SelectionChanged(GtkTreeSelection*, gpointer self)
{
    auto* list = static_cast<TListBox*>(self);
    GdkEvent* event = gtk_get_current_event();
    list->lastChangeByKey_ = event && event->type == GDK_KEY_PRESS;
    if (event)
        gdk_event_free(event);
    // A selection moved by the press itself is noted, so ButtonReleased does not raise OnClick
    // again.
    if (list->pressing_)
        list->changedByPress_ = true;
    list->RaiseEvent(list->OnClick);
}

gboolean TListBox::ButtonPressed(GtkWidget*, GdkEventButton* event, gpointer self)
{
    auto* list = static_cast<TListBox*>(self);
    // Only a single left press starts tracking; a double-click's GDK_2BUTTON_PRESS leaves the
    // flags as they are.
    if (event->button == 1 && event->type == GDK_BUTTON_PRESS) {
        list->pressing_ = true;
        list->changedByPress_ = false;
    }
    return FALSE;
}

gboolean TListBox::ButtonReleased(GtkWidget*, GdkEventButton* event, gpointer self)
{
    auto* list = static_cast<TListBox*>(self);
    if (event->button != 1 || !list->pressing_)
        return FALSE;
    list->pressing_ = false;
    // Example: with row 2 selected, pressing row 5 raises OnClick from SelectionChanged and ends
    // here; pressing row 2 changes nothing, so the release below raises OnClick.
    if (list->changedByPress_)
        return FALSE; // the change has raised the event already

    // Only a release over a selected row of the list counts as a click on it.
    GdkWindow* bin = gtk_tree_view_get_bin_window(list->view_);
    if (event->window != bin)
        return FALSE;
    gint width = 0, height = 0;
    gdk_drawable_get_size(bin, &width, &height);
    if (event->x < 0 || event->y < 0 || event->x >= width || event->y >= height)
        return FALSE;
    GtkTreePath* path = nullptr;
    if (!gtk_tree_view_get_path_at_pos(list->view_, static_cast<gint>(event->x), static_cast<gint>(event->y), &path,
                                       nullptr, nullptr, nullptr))
        return FALSE;
    const bool onSelected = gtk_tree_selection_path_is_selected(gtk_tree_view_get_selection(list->view_), path);
    gtk_tree_path_free(path);
    if (!onSelected)
        return FALSE;
    // The first such click after a change made by keyboard only settles it.
    if (list->lastChangeByKey_) {
        list->lastChangeByKey_ = false;
        return FALSE;
    }
    list->RaiseEvent(list->OnClick);
    return FALSE;
}
