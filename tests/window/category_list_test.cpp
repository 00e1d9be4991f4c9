// The category list under the mouse and the keyboard: BookCategory takes the
// text of the row the user picked, byte for byte, and the handler runs once
// for each pick.

#include <X11/keysym.h>

#include <string>
#include <vector>

#include "HandlerCounter.h"
#include "MainWindowTest.h"
#include "TreeRows.h"
#include "WindowParts.h"
#include "tests/support/MainWindowReference.h"

namespace {

// Rows of the list, and the texts the layout gives them.
constexpr int kRomance = 1, kComputers = 2, kPoetry = 3, kProfessional = 4, kChildrens = 10, kCooking = 11,
              kDisability = 12, kTextbooks = 29, kWesterns = 31;

// Reads the expected text from the reference layout, not from the list under test; at() throws for
// a row past its end.
std::string Category(int row)
{
    return std::string(mainwindow::kCategories.at(static_cast<std::size_t>(row)));
}

class CategoryList : public MainWindowTest {
protected:
    GtkTreeView* View() { return CategoryView(Form()); }
    void ClickCategory(int row, Modifier modifier = Modifier::Plain) { ClickRow(Driver(), View(), row, modifier); }
    // What the list widget itself holds for a row, checked against the reference text from
    // Category.
    std::string Item(int row) { return Form().CategoryList->Items().Strings(row); }
};

} // namespace

TEST_F(CategoryList, ClickPicksTheRowAndOnlyTheLastPickCounts)
{
    // Counting starts before any click, so Runs should read 1 after Romance and 2 after Poetry.
    HandlerCounter clicks(Form().CategoryList->OnClick);
    ClickCategory(kRomance);
    EXPECT_EQ(BookCategory, Category(kRomance));
    EXPECT_EQ(SelectedRows(View()), std::vector<int>{kRomance});
    EXPECT_EQ(clicks.Runs(), 1);

    ClickCategory(kPoetry);
    EXPECT_EQ(BookCategory, Category(kPoetry));
    EXPECT_EQ(SelectedRows(View()), std::vector<int>{kPoetry});
    EXPECT_EQ(Form().CategoryList->ItemIndex(), kPoetry);
    EXPECT_EQ(clicks.Runs(), 2);
}

TEST_F(CategoryList, DownArrowPicksEachRowItMovesTo)
{
    ClickCategory(kRomance);
    // Made after the first click so that click's run is not counted; each Down press should then
    // add one, making Runs equal the press number.
    HandlerCounter clicks(Form().CategoryList->OnClick);
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(::testing::Message() << "Down press " << press);
        Driver().PressKey(XK_Down);
        Driver().Settle();
        // Press 1 reaches Computers (row 2) and press 3 reaches Professional (row 4), which the
        // checks after the loop confirm.
        EXPECT_EQ(BookCategory, Item(kRomance + press));
        EXPECT_EQ(SelectedRows(View()), std::vector<int>{kRomance + press});
        EXPECT_EQ(clicks.Runs(), press);
    }
    EXPECT_EQ(BookCategory, Category(kProfessional));
    EXPECT_EQ(Form().CategoryList->ItemIndex(), kProfessional);
}

TEST_F(CategoryList, ClickOnTheSelectedRowRunsTheHandlerAndKeepsThePick)
{
    ClickCategory(kPoetry);
    HandlerCounter clicks(Form().CategoryList->OnClick);
    ClickCategory(kPoetry);
    EXPECT_EQ(clicks.Runs(), 1);
    EXPECT_EQ(BookCategory, Category(kPoetry));
    EXPECT_EQ(SelectedRows(View()), std::vector<int>{kPoetry});
}

TEST_F(CategoryList, FirstClickOnARowPickedByKeyboardOnlySettlesIt)
{
    ClickCategory(kRomance);
    Driver().PressKey(XK_Down);
    Driver().Settle();
    ASSERT_EQ(BookCategory, Category(kComputers));
    HandlerCounter clicks(Form().CategoryList->OnClick);
    // Down has already selected this row, so this first click raises no event; only the second
    // click on it adds a run.
    ClickCategory(kComputers);
    EXPECT_EQ(clicks.Runs(), 0);
    ClickCategory(kComputers);
    EXPECT_EQ(clicks.Runs(), 1);
    EXPECT_EQ(BookCategory, Category(kComputers));
}

TEST_F(CategoryList, ControlClickUnselectsTheRowAndKeepsItsText)
{
    ClickCategory(kPoetry);
    HandlerCounter clicks(Form().CategoryList->OnClick);
    // Control-click clears the selection and still runs the handler once, but BookCategory keeps
    // Poetry's text.
    ClickCategory(kPoetry, Modifier::Control);
    EXPECT_EQ(SelectedRows(View()), std::vector<int>{});
    EXPECT_EQ(clicks.Runs(), 1);
    EXPECT_EQ(BookCategory, Category(kPoetry));
    EXPECT_EQ(Form().CategoryList->ItemIndex(), kPoetry) << "the unselected row is no longer the current one";
}

TEST_F(CategoryList, PunctuatedCategoriesAreStoredByteForByte)
{
    // An apostrophe (the ASCII one), a comma, a hyphen, many spaces.
    for (const int row : {kChildrens, kCooking, kDisability, kTextbooks}) {
        const std::string text = Category(row);
        SCOPED_TRACE(text);
        ClickCategory(row);
        EXPECT_EQ(BookCategory, text);
        // The length is checked as well, so a text that differs only in its size is reported on
        // its own.
        EXPECT_EQ(BookCategory.size(), text.size());
    }
}

TEST_F(CategoryList, EndScrollsToWesternsWhichCanBePicked)
{
    ClickCategory(kRomance);
    GtkWidget* scroller = Form().CategoryList->Handle();
    // Rows must overflow the list for the End test to mean anything, so the scroll bar has to be
    // visible.
    EXPECT_TRUE(gtk_widget_get_visible(gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(scroller))))
        << "32 rows fit the list without a scroll bar";
    // Westerns must start out of view, so the check after End shows that End scrolled the list.
    ASSERT_FALSE(RowFullyVisible(View(), kWesterns));

    Driver().PressKey(XK_End);
    Driver().Settle();
    EXPECT_TRUE(RowFullyVisible(View(), kWesterns));
    EXPECT_EQ(BookCategory, Category(kWesterns));
    EXPECT_EQ(SelectedRows(View()), std::vector<int>{kWesterns});

    // A click on the row that End already picked keeps the same text and selection.
    ClickCategory(kWesterns);
    EXPECT_EQ(BookCategory, Category(kWesterns));
    EXPECT_EQ(SelectedRows(View()), std::vector<int>{kWesterns});
}

TEST_F(CategoryList, FirstKeyAfterTabbingInPicksOnlyWhatTheKeyReaches)
{
    // Title, Author, Publisher, then the list, which has no cursor row yet.
    for (int i = 0; i < 3; ++i)
        Driver().PressKey(XK_Tab);
    // If the view lacks focus, the End press goes to another widget, so the test stops here.
    ASSERT_EQ(Focused(), GTK_WIDGET(View()));
    HandlerCounter clicks(Form().CategoryList->OnClick);
    // With no cursor row yet, End goes straight to row 31; only that row may raise the event, so
    // Runs must be exactly 1.
    Driver().PressKey(XK_End);
    Driver().Settle();
    EXPECT_EQ(BookCategory, Category(kWesterns));
    EXPECT_EQ(SelectedRows(View()), std::vector<int>{kWesterns});
    EXPECT_EQ(clicks.Runs(), 1) << "a row the user never picked raised the event";
}
