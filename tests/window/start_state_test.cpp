// What the window shows when it first appears, before the user does anything.

#include <string>
#include <vector>

#include "MainWindowTest.h"
#include "WindowParts.h"
#include "tests/support/MainWindowReference.h"

namespace {

using StartState = MainWindowTest;
using mainwindow::kCategories;
using mainwindow::kModes;

// The rows the list shows, in order.
std::vector<std::string> ShownRows(GtkTreeView* view)
{
    // Collects column 0 of every row in model order; a model with no rows gives an empty vector,
    // because gtk_tree_model_get_iter_first then returns FALSE and the loop never runs.
    std::vector<std::string> rows;
    GtkTreeModel* model = gtk_tree_view_get_model(view);
    GtkTreeIter row;
    for (gboolean more = gtk_tree_model_get_iter_first(model, &row); more;
         more = gtk_tree_model_iter_next(model, &row)) {
        gchar* text = nullptr;
        // With a gchar** target, gtk_tree_model_get hands back a newly allocated copy, so g_free
        // below is needed. A null cell becomes an empty row rather than constructing a std::string
        // from null.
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
    // The control's own item list and the rows the GTK model holds are checked separately, so the
    // two cannot drift apart unnoticed.
    ASSERT_EQ(list.Items().Count(), 32);
    GtkTreeView* view = CategoryView(Form());
    const std::vector<std::string> shown = ShownRows(view);
    ASSERT_EQ(shown.size(), kCategories.size());
    for (std::size_t i = 0; i < kCategories.size(); ++i) {
        EXPECT_EQ(list.Items().Strings(static_cast<int>(i)), kCategories[i]) << "item " << i;
        EXPECT_EQ(shown[i], kCategories[i]) << "row " << i;
    }

    // Neither a selected row nor a cursor is allowed. The cursor path returned belongs to the
    // caller and is freed only when one was set.
    EXPECT_EQ(SelectedRows(view), std::vector<int>{});
    GtkTreePath* cursor = nullptr;
    gtk_tree_view_get_cursor(view, &cursor, nullptr);
    EXPECT_EQ(cursor, nullptr) << "a row carries the cursor";
    if (cursor)
        gtk_tree_path_free(cursor);
    // ItemIndex -1 means no item is chosen. The empty BookCategory shows that no click handler
    // stored a category while the window was built.
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(BookCategory, "");
}

TEST_F(StartState, OnlyTheFirstSwitchIsTickedAndCropIsStillEmpty)
{
    // Each box is read twice, from the control's Checked state and from the GTK toggle of its
    // handle, so a mismatch between them also fails.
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
    const std::vector<GtkWidget*> items = ModeItems(Form());
    ASSERT_EQ(items.size(), kModes.size());
    ASSERT_EQ(Form().RadioGroup1->Items().Count(), 4);
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        EXPECT_EQ(Form().RadioGroup1->Items().Strings(static_cast<int>(i)), kModes[i]);
        EXPECT_EQ(ShownCaption(items[i]), kModes[i]);
        // Exactly item 0 may be active, and every other item must be clear.
        EXPECT_EQ(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(items[i])), i == 0) << kModes[i];
    }
    EXPECT_EQ(Form().RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(Mode, 0);
}

TEST_F(StartState, FocusIsInTitleAndEveryTextIsEmpty)
{
    // Both the window's focus widget and the widget's own has-focus flag must point at Title.
    EXPECT_EQ(Focused(), Form().Title->Handle());
    EXPECT_TRUE(gtk_widget_has_focus(Form().Title->Handle()));

    // Every edit is read both as the control's Text and as the GtkEntry's buffer. The control's
    // Name labels the one that fails.
    for (TEdit* edit : {Form().Title, Form().Author, Form().Publisher, Form().Subject}) {
        EXPECT_EQ(edit->Text(), "") << edit->Name;
        EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(edit->Handle())), "") << edit->Name;
    }
    EXPECT_EQ(Form().OutputMemo->Text(), "");
    // An empty memo must hold no lines at all, not one empty line.
    EXPECT_EQ(Form().OutputMemo->Lines().Count(), 0);
    EXPECT_EQ(Form().FileLoaded->Text(), "");
    EXPECT_EQ(ShownCaption(Form().FileLoaded->Handle()), "");
    EXPECT_EQ(Form().OpenDialog1->FileName, "");
    EXPECT_EQ(Form().OpenDialog1->InitialDir, "");
}

TEST_F(StartState, EveryCaptionIsShown)
{
    // The counts must match before each control's stored caption is looked up by name. Controls
    // whose stored caption is empty are skipped.
    ASSERT_EQ(Form().Controls().size(), mainwindow::kControls.size());
    for (TControl* control : Form().Controls()) {
        const std::string_view caption = mainwindow::Place(control->Name).Caption;
        if (caption.empty())
            continue;
        SCOPED_TRACE(control->Name);
        if (control == Form().RadioGroup1) {
            // The group's caption is the label of its frame.
            const gchar* label = gtk_frame_get_label(GTK_FRAME(control->Handle()));
            // A null frame label is turned into a readable text so the comparison fails plainly
            // instead of building a string from null.
            EXPECT_EQ(std::string(label ? label : "<no label>"), caption);
        } else {
            EXPECT_EQ(ShownCaption(control->Handle()), caption);
        }
    }
}
