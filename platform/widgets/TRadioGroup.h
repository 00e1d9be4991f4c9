#pragma once

#include <optional>
#include <vector>

#include "platform/widgets/TControl.h"
#include "platform/widgets/TStrings.h"

// A captioned group of radio items in one column, sharing the group's inner
// space equally. OnClick runs after the user has moved the selection, once
// ItemIndex holds the item now selected, and only when it differs from the
// index reported last time.
class TRadioGroup : public TControl {
public:
    explicit TRadioGroup(TComponent* owner);
    static constexpr std::string_view kClassName = "TRadioGroup";
    std::string_view ClassName() const noexcept override { return kClassName; }

    TStringList& Items() noexcept { return items_; }
    int ItemIndex() const noexcept { return itemIndex_; }
    // -1 or the index of an item; anything else is refused.
    void SetItemIndex(int index);

    TNotifyEvent OnClick;
    TNotifyEvent* EventSlot(std::string_view event) override { return event == "OnClick" ? &OnClick : nullptr; }
    void SetProperty(const LayoutProperty& property) override;
    GtkWidget* FocusWidget() const override;

protected:
    GtkWidget* CreateWidget() override;

private:
    static void Toggled(GtkToggleButton* button, gpointer self);
    void BuildButtons();

    TStringList items_;
    int itemIndex_ = -1;
    std::optional<int> reported_; // the index of the last OnClick; none before the first
    int leftRightSpacing_ = 0;
    int topBottomSpacing_ = 0;
    GtkWidget* column_ = nullptr; // the box holding the items, owned by the handle
    std::vector<GtkWidget*> buttons_;
    std::vector<gulong> toggledHandlers_;
};
