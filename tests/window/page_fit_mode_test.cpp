// The mode group under the mouse and the arrow keys: Mode follows the
// selected item, and the handler runs once for each change and never else.

#include <X11/keysym.h>

#include <vector>

#include "HandlerCounter.h"
#include "MainWindowTest.h"
#include "WindowParts.h"

namespace {

using PageFitMode = MainWindowTest;

// Exactly one item is shown selected: this one.
::testing::AssertionResult OnlySelected(const std::vector<GtkWidget*>& items, int index)
{
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(items[static_cast<std::size_t>(i)])) != (i == index))
            return ::testing::AssertionFailure() << "item " << i << " is shown " << (i == index ? "clear" : "selected");
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(PageFitMode, ClickingAnItemStoresItsIndexAndTheSelectedOneChangesNothing)
{
    const std::vector<GtkWidget*> items = ModeItems(Form());
    ASSERT_EQ(items.size(), 4u);
    HandlerCounter clicks(Form().RadioGroup1->OnClick);

    struct Step {
        int Clicked;
        int Mode;
        int Runs; // handler runs so far
    };
    const std::vector<Step> steps = {
        {0, 0, 0}, // "Fit 2xWidth", selected from the start
        {3, 3, 1}, // "Fit Height"
        {3, 3, 1}, // the selected one again
        {2, 2, 2}, // "Fit Width" ...
        {0, 0, 3}, // ... then "Fit 2xWidth": only the last one counts
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << "click on item " << step.Clicked);
        Driver().Click(items[static_cast<std::size_t>(step.Clicked)]);
        Driver().Settle();
        EXPECT_EQ(Mode, step.Mode);
        EXPECT_EQ(Form().RadioGroup1->ItemIndex(), step.Mode);
        EXPECT_TRUE(OnlySelected(items, step.Mode));
        EXPECT_EQ(clicks.Runs(), step.Runs);
    }
}

TEST_F(PageFitMode, ArrowKeysMoveTheSelectionAndTheFocusAndWrapAround)
{
    const std::vector<GtkWidget*> items = ModeItems(Form());
    ASSERT_EQ(items.size(), 4u);
    HandlerCounter clicks(Form().RadioGroup1->OnClick);

    struct Case {
        int From;
        unsigned long Key;
        const char* KeyName;
        int To;
    };
    const std::vector<Case> cases = {
        {3, XK_Down, "Down", 0}, {3, XK_Right, "Right", 0}, {0, XK_Up, "Up", 3},
        {0, XK_Left, "Left", 3}, {1, XK_Up, "Up", 0},       {1, XK_Down, "Down", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.KeyName << " from item " << c.From);
        // A click selects the item and gives it the focus.
        Driver().Click(items[static_cast<std::size_t>(c.From)]);
        Driver().Settle();
        ASSERT_EQ(Mode, c.From);
        ASSERT_EQ(Focused(), items[static_cast<std::size_t>(c.From)]);
        const int runsBefore = clicks.Runs();

        Driver().PressKey(c.Key);
        Driver().Settle();
        EXPECT_EQ(Mode, c.To);
        EXPECT_EQ(Form().RadioGroup1->ItemIndex(), c.To);
        EXPECT_TRUE(OnlySelected(items, c.To));
        EXPECT_EQ(Focused(), items[static_cast<std::size_t>(c.To)]) << "the focus stayed behind";
        EXPECT_EQ(clicks.Runs(), runsBefore + 1);
    }
}
