// "Open" and its file chooser, driven as a user does: the chooser's shape,
// a path typed into it, every way of leaving it without a choice, and the
// paths that come back (links, odd characters, bytes that are not UTF-8).

#include <unistd.h>

#include <string>
#include <vector>

#include "FileChooserSession.h"
#include "MainWindowTest.h"
#include "TreeRows.h"
#include "WindowParts.h"
#include "tests/support/TestSupport.h"

namespace {

class FileChooser : public MainWindowTest {
protected:
    // One run of the chooser from the "Open" button.
    int RunChooser(const ChooserSteps& steps) { return RunFileChooser(Driver(), Form().Button1->Handle(), steps); }

    // A run that confirms a typed path.
    void Choose(const std::string& path)
    {
        const int response = RunChooser([&](GtkWidget* chooser) { TypeLocation(Driver(), chooser, path); });
        ASSERT_EQ(response, GTK_RESPONSE_ACCEPT);
    }

    std::string FileName() { return Form().OpenDialog1->FileName; }
    std::string InitialDir() { return Form().OpenDialog1->InitialDir; }
    std::string ShownPath() { return ShownCaption(Form().FileLoaded->Handle()); }

    // The input path, the start folder and the label all tell of this file.
    ::testing::AssertionResult HoldsChoice(const std::string& path, const std::string& shown)
    {
        const std::string folder = path.substr(0, path.rfind('/') + 1);
        if (FileName() != path)
            return ::testing::AssertionFailure() << "FileName is " << FileName();
        if (InitialDir() != folder)
            return ::testing::AssertionFailure() << "InitialDir is " << InitialDir();
        if (Form().FileLoaded->Text() != path)
            return ::testing::AssertionFailure() << "FileLoaded holds " << Form().FileLoaded->Text();
        if (ShownPath() != shown)
            return ::testing::AssertionFailure() << "FileLoaded shows " << ShownPath();
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult HoldsChoice(const std::string& path) { return HoldsChoice(path, path); }

    const std::string startDirectory_ = CurrentDirectory();
};

} // namespace

TEST_F(FileChooser, IsAModalOpenDialogOfTheMainWindowWithoutFilter)
{
    const int response = RunChooser([&](GtkWidget* chooser) {
        GtkWindow* window = GTK_WINDOW(chooser);
        EXPECT_STREQ(gtk_window_get_title(window), "Open existing file");
        EXPECT_TRUE(gtk_window_get_modal(window));
        EXPECT_EQ(gtk_window_get_transient_for(window), MainWindow());
        GtkFileChooser* files = GTK_FILE_CHOOSER(chooser);
        EXPECT_EQ(gtk_file_chooser_get_action(files), GTK_FILE_CHOOSER_ACTION_OPEN);
        EXPECT_FALSE(gtk_file_chooser_get_select_multiple(files));
        GSList* filters = gtk_file_chooser_list_filters(files);
        EXPECT_EQ(filters, nullptr) << "a choice of file kinds is offered";
        g_slist_free(filters);
        EXPECT_EQ(gtk_file_chooser_get_filter(files), nullptr);

        GtkDialog* dialog = GTK_DIALOG(chooser);
        GtkWidget* cancel = gtk_dialog_get_widget_for_response(dialog, GTK_RESPONSE_CANCEL);
        GtkWidget* open = gtk_dialog_get_widget_for_response(dialog, GTK_RESPONSE_ACCEPT);
        ASSERT_NE(cancel, nullptr);
        ASSERT_NE(open, nullptr);
        EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(cancel)), GTK_STOCK_CANCEL);
        EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(open)), GTK_STOCK_OPEN);
        EXPECT_EQ(gtk_dialog_get_widget_for_response(dialog, GTK_RESPONSE_HELP), nullptr);

        // Centred on the screen.
        GdkScreen* screen = gtk_widget_get_screen(chooser);
        const ScreenPoint centre = Driver().Centre(chooser);
        EXPECT_NEAR(centre.X, gdk_screen_get_width(screen) / 2, 1);
        EXPECT_NEAR(centre.Y, gdk_screen_get_height(screen) / 2, 1);

        // Modal: a click into the output area, where the chooser leaves it
        // uncovered, moves no focus in the main window.
        GtkWidget* memo = Form().OutputMemo->FocusWidget();
        const ScreenPoint memoTop = Driver().PointIn(memo, 20, 5);
        ASSERT_LT(memoTop.Y, Driver().Origin(chooser).Y) << "the chooser covers the output area";
        GtkWidget* focusedBefore = Focused();
        ASSERT_NE(focusedBefore, memo);
        Driver().ClickAt(memoTop);
        Driver().Settle();
        EXPECT_EQ(Focused(), focusedBefore);

        ClickResponseButton(Driver(), chooser, GTK_RESPONSE_CANCEL);
    });
    EXPECT_EQ(response, GTK_RESPONSE_CANCEL);
    // Cancel on the first run leaves everything empty.
    EXPECT_EQ(FileName(), "");
    EXPECT_EQ(InitialDir(), "");
    EXPECT_EQ(ShownPath(), "");
    EXPECT_EQ(CurrentDirectory(), startDirectory_);
}

// Started with --lcl-no-transient, the program makes its modal windows
// transient for none of its windows; the chooser is modal all the same.
class FileChooserWithoutTransient : public FileChooser {
protected:
    std::vector<std::string> ExtraArguments() const override { return {"--lcl-no-transient"}; }
};

TEST_F(FileChooserWithoutTransient, IsModalButTransientForNoWindow)
{
    const int response = RunChooser([&](GtkWidget* chooser) {
        EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(chooser)), nullptr);
        EXPECT_TRUE(gtk_window_get_modal(GTK_WINDOW(chooser)));
        PressEscape(Driver(), chooser);
    });
    EXPECT_EQ(response, GTK_RESPONSE_DELETE_EVENT);
    EXPECT_EQ(FileName(), "");
}

TEST_F(FileChooser, TypedPathIsTheChoiceAndTheNextRunStartsThere)
{
    ScratchFolder scratch;
    const std::string first = scratch.Write("first/book one.txt");
    const std::string second = scratch.Write("second/other book.txt");

    Choose(first);
    EXPECT_TRUE(HoldsChoice(first));
    EXPECT_EQ(CurrentDirectory(), startDirectory_);

    const int response = RunChooser([&](GtkWidget* chooser) {
        Driver().WaitUntil([&] { return ChooserFilename(chooser) == first; }, "the last choice to be selected");
        gchar* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser));
        EXPECT_STREQ(folder, scratch.PathOf("first").c_str());
        g_free(folder);
        // While the chooser is open the process works in its start folder.
        EXPECT_EQ(CurrentDirectory(), scratch.PathOf("first"));
        TypeLocation(Driver(), chooser, second);
    });
    ASSERT_EQ(response, GTK_RESPONSE_ACCEPT);
    EXPECT_TRUE(HoldsChoice(second));
    EXPECT_EQ(CurrentDirectory(), startDirectory_);
}

TEST_F(FileChooser, EndingWithoutConfirmingKeepsTheLastChoice)
{
    ScratchFolder scratch;
    const std::string chosen = scratch.Write("chosen.txt");
    scratch.Write("selected then dropped.txt");
    Choose(chosen);
    ASSERT_TRUE(HoldsChoice(chosen));

    struct Way {
        const char* Name;
        void (*End)(WindowDriver&, GtkWidget*);
        int Response;
    };
    const std::vector<Way> ways = {
        {"Cancel button", [](WindowDriver& d, GtkWidget* c) { ClickResponseButton(d, c, GTK_RESPONSE_CANCEL); },
         GTK_RESPONSE_CANCEL},
        {"Escape key", PressEscape, GTK_RESPONSE_DELETE_EVENT},
        {"window close", SendWindowClose, GTK_RESPONSE_DELETE_EVENT},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        const int response = RunChooser([&](GtkWidget* chooser) {
            // Each run starts as the one before: the last choice selected.
            Driver().WaitUntil([&] { return ChooserFilename(chooser) == chosen; }, "the last choice to be selected");
            GtkTreeView* files = ChooserFileList(chooser);
            ClickRow(Driver(), files, WaitForFileRow(Driver(), chooser, "selected then dropped.txt"));
            Driver().WaitUntil([&] { return ChooserFilename(chooser) == scratch.PathOf("selected then dropped.txt"); },
                               "the other file to be selected");
            way.End(Driver(), chooser);
        });
        EXPECT_EQ(response, way.Response);
        EXPECT_TRUE(HoldsChoice(chosen));
        EXPECT_EQ(CurrentDirectory(), startDirectory_);
    }
}

TEST_F(FileChooser, LinksAreFollowedToTheirFileOrKeptWhenTheyLeadNowhere)
{
    ScratchFolder scratch;
    const std::string target = scratch.Write("x/b");
    struct Case {
        const char* Name;
        std::string Chosen;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"link to ../b", scratch.MakeLink("x/y/to-b", "../b"), target},
        {"dangling link", scratch.MakeLink("x/y/dangling", "missing"), scratch.PathOf("x/y/dangling")},
        {"loop of two links", scratch.MakeLink("x/y/loop-one", "loop-two"), scratch.PathOf("x/y/loop-one")},
    };
    scratch.MakeLink("x/y/loop-two", "loop-one");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Choose(c.Chosen);
        EXPECT_TRUE(HoldsChoice(c.Expected));
        EXPECT_EQ(CurrentDirectory(), startDirectory_);
    }
}

TEST_F(FileChooser, QuotesSpacesAndAmpersandsStayInThePathAndTheLabelShowsAMnemonic)
{
    ScratchFolder scratch;
    const std::string path = scratch.Write("it's \"my\" book_one &Notes && more.txt");
    // The label leaves out the single '&', underlines what follows it and
    // draws "&&" as one '&'; an underscore is only an underscore.
    const std::string shown = scratch.PathOf("it's \"my\" book_one Notes & more.txt");
    Choose(path);
    EXPECT_TRUE(HoldsChoice(path, shown));

    GtkLabel* label = ShownLabel(Form().FileLoaded->Handle());
    ASSERT_NE(label, nullptr);
    std::vector<std::pair<guint, guint>> underlined;
    if (PangoAttrList* attributes = gtk_label_get_attributes(label)) {
        PangoAttrIterator* at = pango_attr_list_get_iterator(attributes);
        do {
            auto* underline = reinterpret_cast<PangoAttrInt*>(pango_attr_iterator_get(at, PANGO_ATTR_UNDERLINE));
            if (underline && underline->value != PANGO_UNDERLINE_NONE)
                underlined.emplace_back(underline->attr.start_index, underline->attr.end_index);
        } while (pango_attr_iterator_next(at));
        pango_attr_iterator_destroy(at);
    }
    const auto n = static_cast<guint>(shown.find("Notes"));
    EXPECT_EQ(underlined, (std::vector<std::pair<guint, guint>>{{n, n + 1}})) << "the 'N' after the '&' is underlined";
}

TEST_F(FileChooser, NameThatIsNotUtf8IsKeptAsBytesAndShownWithReplacement)
{
    ScratchFolder scratch;
    const std::string path = scratch.Write("raw/book\xff.txt");
    // A second name keeps the location entry from completing the folder's
    // only name by itself, a completion that would make a path of the
    // shown name rather than of its bytes.
    scratch.Write("raw/another.txt");
    const int response = RunChooser([&](GtkWidget* chooser) {
        // Such a name cannot be typed: go to its folder and click it.
        TypeLocation(Driver(), chooser, scratch.PathOf("raw") + "/");
        GtkTreeView* files = ChooserFileList(chooser);
        ClickRow(Driver(), files, WaitForFileRow(Driver(), chooser, "book"));
        Driver().WaitUntil([&] { return ChooserFilename(chooser) == path; }, "the file to be selected");
        ClickResponseButton(Driver(), chooser, GTK_RESPONSE_ACCEPT);
    });
    ASSERT_EQ(response, GTK_RESPONSE_ACCEPT);
    EXPECT_EQ(FileName(), path);
    EXPECT_EQ(InitialDir(), scratch.PathOf("raw/"));
    EXPECT_EQ(ShownPath(), scratch.PathOf("raw/book\xef\xbf\xbd.txt"));
}

TEST_F(FileChooser, LongPathIsClippedByTheLabelAndKeptWhole)
{
    ScratchFolder scratch;
    const std::string path = scratch.Write(std::string(150, 'n') + "/a book with a long name.txt");
    Choose(path);
    EXPECT_TRUE(HoldsChoice(path));

    GtkWidget* box = Form().FileLoaded->Handle();
    GtkAllocation allocation;
    gtk_widget_get_allocation(box, &allocation);
    EXPECT_EQ(allocation.width, 500);
    EXPECT_EQ(allocation.height, 14);
    // The text is wider than the box, which has a window of its own of the
    // box's size: that window is what cuts the text off.
    GtkRequisition text;
    gtk_widget_size_request(GTK_WIDGET(ShownLabel(box)), &text);
    EXPECT_GT(text.width, 500);
    ASSERT_TRUE(gtk_widget_get_has_window(box));
    gint width = 0, height = 0;
    gdk_drawable_get_size(gtk_widget_get_window(box), &width, &height);
    EXPECT_EQ(width, 500);
    EXPECT_EQ(height, 14);
    // Drawn from the top-left corner.
    gfloat xalign = 1, yalign = 1;
    gtk_misc_get_alignment(GTK_MISC(ShownLabel(box)), &xalign, &yalign);
    EXPECT_EQ(xalign, 0.0f);
    EXPECT_EQ(yalign, 0.0f);
}
