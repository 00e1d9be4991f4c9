/*
 * Builds a framed single column of radio buttons from items_ and rebuilds them whenever the list
 * changes once the frame exists. itemIndex_ follows both SetItemIndex and the user's clicks.
 * Toggled raises OnClick only for a user's move, and reported_ keeps it from firing twice for the
 * same index.
 */
#include "platform/widgets/TRadioGroup.h"

#include <algorithm>

#include "platform/widgets/CaptionText.h"
#include "platform/widgets/LayoutValueReaders.h"
#include "platform/widgets/SignalBlock.h"

TRadioGroup::TRadioGroup(TComponent* owner) : TControl(owner)
{
    // Runs once per batch, such as Assign. An index past the new list is dropped: index 3 with two
    // items left becomes -1. Buttons are rebuilt only after CreateWidget has made column_; before
    // that, CreateWidget builds them itself.
    items_.OnChange = [this] {
        if (itemIndex_ >= items_.Count())
            itemIndex_ = -1;
        if (column_)
            BuildButtons();
    };
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index < -1 || index >= items_.Count())
        throw EStringListError("Radio group item index " + std::to_string(index) + " out of bounds");
    itemIndex_ = index;
    if (index >= 0 && static_cast<std::size_t>(index) < buttons_.size()) {
        // Blocking this button's handler keeps a set from code from raising OnClick. The button
        // that goes inactive still signals, but Toggled ignores inactive buttons.
        SignalBlock quiet(buttons_[static_cast<std::size_t>(index)], toggledHandlers_[static_cast<std::size_t>(index)]);
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(buttons_[static_cast<std::size_t>(index)]), TRUE);
    }
}

void TRadioGroup::SetProperty(const LayoutProperty& property)
{
    const std::string& name = property.Name;
    if (name == "Items") {
        items_.Assign(layout::TextList(property));
    } else if (name == "ItemIndex") {
        SetItemIndex(layout::Integer(property));
    } else if (name == "AutoFill") {
        // Items always share the group's space; only the stored value is checked.
        layout::Boolean(property);
    } else if (name == "ChildSizing.LeftRightSpacing") {
        // A negative spacing becomes 0, e.g. -4 gives 0. Both spacings are read only by
        // CreateWidget, as the frame's padding.
        leftRightSpacing_ = std::max(0, layout::Integer(property));
    } else if (name == "ChildSizing.TopBottomSpacing") {
        topBottomSpacing_ = std::max(0, layout::Integer(property));
    } else if (name == "ChildSizing.EnlargeHorizontal" || name == "ChildSizing.EnlargeVertical") {
        // These ChildSizing values are accepted only as the one behaviour the group has.
        layout::Choice(property, {"crsHomogenousChildResize"});
    } else if (name == "ChildSizing.ShrinkHorizontal" || name == "ChildSizing.ShrinkVertical") {
        layout::Choice(property, {"crsScaleChilds"});
    } else if (name == "ChildSizing.Layout") {
        layout::Choice(property, {"cclLeftToRightThenTopToBottom"});
    } else if (name == "ChildSizing.ControlsPerLine") {
        if (layout::Integer(property) != 1)
            layout::WrongValue(property, "1 (one column)");
    } else {
        TControl::SetProperty(property);
    }
}

GtkWidget* TRadioGroup::FocusWidget() const
{
    if (itemIndex_ >= 0 && static_cast<std::size_t>(itemIndex_) < buttons_.size())
        return buttons_[static_cast<std::size_t>(itemIndex_)];
    // With no items there is no button, so the frame itself takes the focus.
    return buttons_.empty() ? Handle() : buttons_.front();
}

GtkWidget* TRadioGroup::CreateWidget()
{
    GtkWidget* frame = gtk_frame_new(nullptr);
    GtkWidget* caption = gtk_label_new(nullptr);
    ShowCaption(GTK_LABEL(caption), text_);
    gtk_frame_set_label_widget(GTK_FRAME(frame), caption);
    GtkWidget* padding = gtk_alignment_new(0, 0, 1, 1);
    gtk_alignment_set_padding(GTK_ALIGNMENT(padding), topBottomSpacing_, topBottomSpacing_, leftRightSpacing_,
                              leftRightSpacing_);
    // A homogeneous box gives every item the same height, which is how items share the space.
    column_ = gtk_vbox_new(TRUE, 0);
    gtk_container_add(GTK_CONTAINER(padding), column_);
    gtk_container_add(GTK_CONTAINER(frame), padding);
    BuildButtons();
    return frame;
}

void TRadioGroup::BuildButtons()
{
    // The old handler ids belonged to the destroyed buttons, so both lists start empty.
    for (GtkWidget* button : buttons_)
        gtk_widget_destroy(button);
    buttons_.clear();
    toggledHandlers_.clear();

    GSList* group = nullptr;
    for (int i = 0; i < items_.Count(); ++i) {
        // The first button, with no group yet, starts one; each later button joins the list taken
        // from the one before.
        GtkWidget* button = gtk_radio_button_new(group);
        group = gtk_radio_button_get_group(GTK_RADIO_BUTTON(button));
        AddCaptionLabel(button, items_.Strings(i));
        gtk_box_pack_start(GTK_BOX(column_), button, TRUE, TRUE, 0);
        buttons_.push_back(button);
    }
    // The recorded selection goes in before any handler is connected.
    if (itemIndex_ >= 0)
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(buttons_[static_cast<std::size_t>(itemIndex_)]), TRUE);
    for (GtkWidget* button : buttons_)
        toggledHandlers_.push_back(g_signal_connect(button, "toggled", G_CALLBACK(Toggled), this));
    gtk_widget_show_all(column_);
}

void TRadioGroup::Toggled(GtkToggleButton* button, gpointer self)
{
    auto* group = static_cast<TRadioGroup*>(self);
    // Each change toggles two items; the one that became active speaks for it.
    if (!gtk_toggle_button_get_active(button))
        return;
    const auto found = std::find(group->buttons_.begin(), group->buttons_.end(), GTK_WIDGET(button));
    if (found == group->buttons_.end())
        return;
    // ItemIndex is updated even when OnClick is then skipped.
    group->itemIndex_ = static_cast<int>(found - group->buttons_.begin());
    // reported_ is empty until the first OnClick, so the first move always reports. If the user
    // picks 2, code sets 0 and the user picks 2 again, reported_ is still 2, so no OnClick runs.
    if (group->reported_ == group->itemIndex_)
        return;
    group->reported_ = group->itemIndex_;
    group->RaiseEvent(group->OnClick);
}
