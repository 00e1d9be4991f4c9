#pragma once

#include "platform/widgets/TControl.h"
#include "platform/widgets/TStrings.h"

// A one-column list of text rows with single selection and scroll bars.
// ItemIndex is the row that carries the keyboard cursor (-1 while none does).
// OnClick runs after each selection change the user makes, and on releasing
// a left click on the row already selected.
class TListBox : public TControl {
public:
    explicit TListBox(TComponent* owner);
    static constexpr std::string_view kClassName = "TListBox";
    std::string_view ClassName() const noexcept override { return kClassName; }

    TStringList& Items() noexcept { return items_; }
    int ItemIndex() const;

    TNotifyEvent OnClick;
    TNotifyEvent* EventSlot(std::string_view event) override { return event == "OnClick" ? &OnClick : nullptr; }
    void SetProperty(const LayoutProperty& property) override;
    GtkWidget* FocusWidget() const override { return GTK_WIDGET(view_); }

protected:
    GtkWidget* CreateWidget() override;

private:
    void FillRows();
    static void SelectionChanged(GtkTreeSelection*, gpointer self);
    static gboolean ButtonPressed(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean ButtonReleased(GtkWidget*, GdkEventButton* event, gpointer self);

    TStringList items_;
    GtkTreeView* view_ = nullptr; // owned by the handle
    GtkListStore* rows_ = nullptr;
    bool pressing_ = false;        // a left button press on the list is in progress
    bool changedByPress_ = false;  // that press changed the selection
    bool lastChangeByKey_ = false; // the last selection change came from the keyboard
};
