// What the window shows when it first appears, before the user does anything.

#include <array>
#include <string>
#include <vector>

#include "MainWindowTest.h"
#include "WindowParts.h"

namespace {

using StartState = MainWindowTest;

// The categories as the layout stores them, in their stored order.
constexpr std::array<const char*, 32> kCategories = {
    "Literature and Fiction",
    "Romance",
    "Computers and Internet",
    "Poetry",
    "Professional and Technical",
    "Science Fiction and Fantasy",
    "Animals",
    "Art and Architecture",
    "Biographies and Memoirs",
    "Business and Finance",
    "Children's Books",
    "Cooking, Food and Wine",
    "Disability-Related",
    "Entertainment",
    "Health, Mind and Body",
    "History",
    "Home and Garden",
    "Horror",
    "Military",
    "Mystery and Thrillers",
    "Nonfiction",
    "Outdoors and Nature",
    "Parenting and Family",
    "Reference",
    "Religion and Spirituality",
    "Science",
    "Self-Help",
    "Sports",
    "Teens",
    "Textbooks and Educational Materials",
    "Travel",
    "Westerns",
};

// The rows the list shows, in order.
std::vector<std::string> ShownRows(GtkTreeView* view)
{
    std::vector<std::string> rows;
    GtkTreeModel* model = gtk_tree_view_get_model(view);
    GtkTreeIter row;
    for (gboolean more = gtk_tree_model_get_iter_first(model, &row); more;
         more = gtk_tree_model_iter_next(model, &row)) {
        gchar* text = nullptr;
        gtk_tree_model_get(model, &row, 0, &text, -1);
        rows.emplace_back(text ? text : "");
        g_free(text);
    }
    return rows;
}

} // namespace

TEST_F(StartState, ListHoldsTheCategoriesInStoredOrderWithNoneSelected)
{
    TListBox& list = *Form().CategoryList;
    ASSERT_EQ(list.Items().Count(), 32);
    GtkTreeView* view = CategoryView(Form());
    const std::vector<std::string> shown = ShownRows(view);
    ASSERT_EQ(shown.size(), kCategories.size());
    for (std::size_t i = 0; i < kCategories.size(); ++i) {
        EXPECT_EQ(list.Items().Strings(static_cast<int>(i)), kCategories[i]) << "item " << i;
        EXPECT_EQ(shown[i], kCategories[i]) << "row " << i;
    }

    EXPECT_EQ(SelectedRows(view), std::vector<int>{});
    GtkTreePath* cursor = nullptr;
    gtk_tree_view_get_cursor(view, &cursor, nullptr);
    EXPECT_EQ(cursor, nullptr) << "a row carries the cursor";
    if (cursor)
        gtk_tree_path_free(cursor);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(BookCategory, "");
}

TEST_F(StartState, OnlyTheFirstSwitchIsTickedAndCropIsStillEmpty)
{
    EXPECT_TRUE(Form().CheckBox1->Checked());
    EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Form().CheckBox1->Handle())));
    EXPECT_FALSE(Form().CheckBox2->Checked());
    EXPECT_FALSE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Form().CheckBox2->Handle())));
    EXPECT_FALSE(Form().CheckBox3->Checked());
    EXPECT_FALSE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Form().CheckBox3->Handle())));
    // Building and showing the window ran no handler of the box.
    EXPECT_EQ(Crop, "");
}

TEST_F(StartState, FirstOfTheFourModesIsSelectedAndModeIsZero)
{
    const std::vector<std::string> texts = {"Fit 2xWidth", "Fit 2xHeight", "Fit Width", "Fit Height"};
    const std::vector<GtkWidget*> items = ModeItems(Form());
    ASSERT_EQ(items.size(), texts.size());
    ASSERT_EQ(Form().RadioGroup1->Items().Count(), 4);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(Form().RadioGroup1->Items().Strings(static_cast<int>(i)), texts[i]);
        EXPECT_EQ(ShownCaption(items[i]), texts[i]);
        EXPECT_EQ(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(items[i])), i == 0) << texts[i];
    }
    EXPECT_EQ(Form().RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(Mode, 0);
}

TEST_F(StartState, FocusIsInTitleAndEveryTextIsEmpty)
{
    EXPECT_EQ(Focused(), Form().Title->Handle());
    EXPECT_TRUE(gtk_widget_has_focus(Form().Title->Handle()));

    for (TEdit* edit : {Form().Title, Form().Author, Form().Publisher, Form().Subject}) {
        EXPECT_EQ(edit->Text(), "") << edit->Name;
        EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(edit->Handle())), "") << edit->Name;
    }
    EXPECT_EQ(Form().OutputMemo->Text(), "");
    EXPECT_EQ(Form().OutputMemo->Lines().Count(), 0);
    EXPECT_EQ(Form().FileLoaded->Text(), "");
    EXPECT_EQ(ShownCaption(Form().FileLoaded->Handle()), "");
    EXPECT_EQ(Form().OpenDialog1->FileName, "");
    EXPECT_EQ(Form().OpenDialog1->InitialDir, "");
}

TEST_F(StartState, EveryCaptionIsShown)
{
    const std::vector<std::pair<TControl*, std::string>> captions = {
        {Form().Label3, "Title"},
        {Form().Label4, "Author"},
        {Form().Label5, "Publisher"},
        {Form().Label6, "Category"},
        {Form().Label7, "Subject"},
        {Form().Label1, "Vornu Output"},
        {Form().CheckBox1, "White Space Cropping"},
        {Form().CheckBox2, "Ignore Errors"},
        {Form().CheckBox3, "Reverse Landscape"},
        {Form().Convert, "Convert"},
        {Form().Button1, "Open"},
    };
    for (const auto& [control, caption] : captions)
        EXPECT_EQ(ShownCaption(control->Handle()), caption) << control->Name;
    EXPECT_STREQ(gtk_frame_get_label(GTK_FRAME(Form().RadioGroup1->Handle())), "Mode Of Operation");
}
