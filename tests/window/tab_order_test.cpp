// The Tab key from Title on, with real key presses: where the focus goes,
// where typing lands, and that passing a control by Tab changes nothing.
// Shift+Tab walks the same stops backwards.

#include <X11/keysym.h>

#include <vector>

#include "HandlerCounter.h"
#include "MainWindowTest.h"
#include "WindowParts.h"

namespace {

using TabOrder = MainWindowTest;

// Where one Tab press must land: the control, and what kind of widget inside
// it takes the focus.
struct TabStop {
    TControl* Control;
    GType FocusType;
    const char* Typed; // typed there after the Tab; nullptr for no typing
};

// Checks that the focus is in the control, in a widget of the kind expected.
void ExpectFocusIn(GtkWidget* focused, const TabStop& stop)
{
    ASSERT_NE(focused, nullptr);
    ASSERT_TRUE(focused == stop.Control->Handle() || gtk_widget_is_ancestor(focused, stop.Control->Handle()))
        << "the focus is in " << G_OBJECT_TYPE_NAME(focused) << " of another control";
    EXPECT_TRUE(G_TYPE_CHECK_INSTANCE_TYPE(focused, stop.FocusType)) << G_OBJECT_TYPE_NAME(focused);
    EXPECT_TRUE(gtk_widget_has_focus(focused));
    if (stop.FocusType == GTK_TYPE_RADIO_BUTTON) {
        EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(focused))) << "not the selected item";
    }
}

} // namespace

TEST_F(TabOrder, TabVisitsTheControlsInStoredOrderAndTypingLandsInEachEdit)
{
    TFormMain& form = Form();
    const std::vector<TabStop> stops = {
        {form.Author, GTK_TYPE_ENTRY, "a"},
        {form.Publisher, GTK_TYPE_ENTRY, "p"},
        {form.CategoryList, GTK_TYPE_TREE_VIEW, nullptr},
        {form.Subject, GTK_TYPE_ENTRY, "s"},
        {form.CheckBox1, GTK_TYPE_CHECK_BUTTON, nullptr},
        {form.RadioGroup1, GTK_TYPE_RADIO_BUTTON, nullptr},
        {form.CheckBox2, GTK_TYPE_CHECK_BUTTON, nullptr},
        {form.CheckBox3, GTK_TYPE_CHECK_BUTTON, nullptr},
        {form.Convert, GTK_TYPE_BUTTON, nullptr},
        {form.OutputMemo, GTK_TYPE_TEXT_VIEW, "m"}, // the user may type there too
        {form.Button1, GTK_TYPE_BUTTON, nullptr},
    };
    HandlerCounter categoryClicks(form.CategoryList->OnClick);
    HandlerCounter cropClicks(form.CheckBox1->OnClick);
    HandlerCounter modeClicks(form.RadioGroup1->OnClick);

    Driver().Type("t");
    for (const TabStop& stop : stops) {
        SCOPED_TRACE(stop.Control->Name);
        Driver().PressKey(XK_Tab);
        ExpectFocusIn(Focused(), stop);
        if (stop.Typed)
            Driver().Type(stop.Typed);
    }

    EXPECT_EQ(form.Title->Text(), "t");
    EXPECT_EQ(form.Author->Text(), "a");
    EXPECT_EQ(form.Publisher->Text(), "p");
    EXPECT_EQ(form.Subject->Text(), "s");

    // Passing through changed no choice and ran no handler.
    EXPECT_EQ(SelectedRows(CategoryView(form)), std::vector<int>{});
    EXPECT_EQ(categoryClicks.Runs(), 0);
    EXPECT_EQ(BookCategory, "");
    EXPECT_TRUE(form.CheckBox1->Checked());
    EXPECT_FALSE(form.CheckBox2->Checked());
    EXPECT_FALSE(form.CheckBox3->Checked());
    EXPECT_EQ(cropClicks.Runs(), 0);
    EXPECT_EQ(Crop, "");
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(modeClicks.Runs(), 0);
    EXPECT_EQ(Mode, 0);
    // The memo took the letter, and the Tab after it moved on without
    // inserting a tab.
    EXPECT_EQ(form.OutputMemo->Text(), "m");
}

TEST_F(TabOrder, ShiftTabWalksTheSameStopsBackwards)
{
    TFormMain& form = Form();
    // From Title backwards: round to "Open" and down the order to Title again.
    const std::vector<TabStop> stops = {
        {form.Button1, GTK_TYPE_BUTTON, nullptr},         {form.OutputMemo, GTK_TYPE_TEXT_VIEW, nullptr},
        {form.Convert, GTK_TYPE_BUTTON, nullptr},         {form.CheckBox3, GTK_TYPE_CHECK_BUTTON, nullptr},
        {form.CheckBox2, GTK_TYPE_CHECK_BUTTON, nullptr}, {form.RadioGroup1, GTK_TYPE_RADIO_BUTTON, nullptr},
        {form.CheckBox1, GTK_TYPE_CHECK_BUTTON, nullptr}, {form.Subject, GTK_TYPE_ENTRY, nullptr},
        {form.CategoryList, GTK_TYPE_TREE_VIEW, nullptr}, {form.Publisher, GTK_TYPE_ENTRY, nullptr},
        {form.Author, GTK_TYPE_ENTRY, nullptr},           {form.Title, GTK_TYPE_ENTRY, nullptr},
    };
    for (const TabStop& stop : stops) {
        SCOPED_TRACE(stop.Control->Name);
        Driver().PressKey(XK_Tab, Modifier::Shift);
        ExpectFocusIn(Focused(), stop);
    }
    EXPECT_EQ(SelectedRows(CategoryView(form)), std::vector<int>{});
    EXPECT_EQ(BookCategory, "");
}
