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

namespace {

constexpr int kRomance = 1, kPoetry = 3, kProfessional = 4, kChildrens = 10, kWesterns = 31;

class CategoryList : public MainWindowTest {
protected:
    GtkTreeView* View() { return CategoryView(Form()); }
    void ClickCategory(int row, Modifier modifier = Modifier::Plain) { ClickRow(Driver(), View(), row, modifier); }
    std::string Item(int row) { return Form().CategoryList->Items().Strings(row); }
};

} // namespace

TEST_F(CategoryList, ClickPicksTheRowAndOnlyTheLastPickCounts)
{
    HandlerCounter clicks(Form().CategoryList->OnClick);
    ClickCategory(kRomance);
    EXPECT_EQ(BookCategory, "Romance");
    EXPECT_EQ(SelectedRows(View()), std::vector<int>{kRomance});
    EXPECT_EQ(clicks.Runs(), 1);

    ClickCategory(kPoetry);
    EXPECT_EQ(BookCategory, "Poetry");
    EXPECT_EQ(SelectedRows(View()), std::vector<int>{kPoetry});
    EXPECT_EQ(Form().CategoryList->ItemIndex(), kPoetry);
    EXPECT_EQ(clicks.Runs(), 2);
}

TEST_F(CategoryList, DownArrowPicksEachRowItMovesTo)
{
    ClickCategory(kRomance);
    HandlerCounter clicks(Form().CategoryList->OnClick);
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(::testing::Message() << "Down press " << press);
        Driver().PressKey(XK_Down);
        Driver().Settle();
        EXPECT_EQ(BookCategory, Item(kRomance + press));
        EXPECT_EQ(SelectedRows(View()), std::vector<int>{kRomance + press});
        EXPECT_EQ(clicks.Runs(), press);
    }
    EXPECT_EQ(BookCategory, "Professional and Technical");
    EXPECT_EQ(Form().CategoryList->ItemIndex(), kProfessional);
}

TEST_F(CategoryList, ClickOnTheSelectedRowRunsTheHandlerAndKeepsThePick)
{
    ClickCategory(kPoetry);
    HandlerCounter clicks(Form().CategoryList->OnClick);
    ClickCategory(kPoetry);
    EXPECT_EQ(clicks.Runs(), 1);
    EXPECT_EQ(BookCategory, "Poetry");
    EXPECT_EQ(SelectedRows(View()), std::vector<int>{kPoetry});
}

TEST_F(CategoryList, FirstClickOnARowPickedByKeyboardOnlySettlesIt)
{
    ClickCategory(kRomance);
    Driver().PressKey(XK_Down);
    Driver().Settle();
    ASSERT_EQ(BookCategory, "Computers and Internet");
    HandlerCounter clicks(Form().CategoryList->OnClick);
    ClickCategory(kRomance + 1);
    EXPECT_EQ(clicks.Runs(), 0);
    ClickCategory(kRomance + 1);
    EXPECT_EQ(clicks.Runs(), 1);
    EXPECT_EQ(BookCategory, "Computers and Internet");
}

TEST_F(CategoryList, ControlClickUnselectsTheRowAndKeepsItsText)
{
    ClickCategory(kPoetry);
    HandlerCounter clicks(Form().CategoryList->OnClick);
    ClickCategory(kPoetry, Modifier::Control);
    EXPECT_EQ(SelectedRows(View()), std::vector<int>{});
    EXPECT_EQ(clicks.Runs(), 1);
    EXPECT_EQ(BookCategory, "Poetry");
    EXPECT_EQ(Form().CategoryList->ItemIndex(), kPoetry) << "the unselected row is no longer the current one";
}

TEST_F(CategoryList, PunctuatedCategoriesAreStoredByteForByte)
{
    struct Case {
        int Row;
        std::string Text;
    };
    const std::vector<Case> cases = {
        {kChildrens, std::string("Children") + '\x27' + "s Books"}, // the ASCII apostrophe
        {11, "Cooking, Food and Wine"},
        {12, "Disability-Related"},
        {29, "Textbooks and Educational Materials"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        ClickCategory(c.Row);
        EXPECT_EQ(BookCategory, c.Text);
        EXPECT_EQ(BookCategory.size(), c.Text.size());
    }
}

TEST_F(CategoryList, EndScrollsToWesternsWhichCanBePicked)
{
    ClickCategory(kRomance);
    GtkWidget* scroller = Form().CategoryList->Handle();
    EXPECT_TRUE(gtk_widget_get_visible(gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(scroller))))
        << "32 rows fit the list without a scroll bar";
    ASSERT_FALSE(RowFullyVisible(View(), kWesterns));

    Driver().PressKey(XK_End);
    Driver().Settle();
    EXPECT_TRUE(RowFullyVisible(View(), kWesterns));
    EXPECT_EQ(BookCategory, "Westerns");
    EXPECT_EQ(SelectedRows(View()), std::vector<int>{kWesterns});

    ClickCategory(kWesterns);
    EXPECT_EQ(BookCategory, "Westerns");
    EXPECT_EQ(SelectedRows(View()), std::vector<int>{kWesterns});
}

TEST_F(CategoryList, FirstKeyAfterTabbingInPicksOnlyWhatTheKeyReaches)
{
    // Title, Author, Publisher, then the list, which has no cursor row yet.
    for (int i = 0; i < 3; ++i)
        Driver().PressKey(XK_Tab);
    ASSERT_EQ(Focused(), GTK_WIDGET(View()));
    HandlerCounter clicks(Form().CategoryList->OnClick);
    Driver().PressKey(XK_End);
    Driver().Settle();
    EXPECT_EQ(BookCategory, "Westerns");
    EXPECT_EQ(SelectedRows(View()), std::vector<int>{kWesterns});
    EXPECT_EQ(clicks.Runs(), 1) << "a row the user never picked raised the event";
}
