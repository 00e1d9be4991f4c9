// What the user sets in the window reaches the converter as exactly this
// argument list: typed into the edits, ticked, picked and chosen with real
// input events, recorded by the converter that "Convert" starts.

#include <gtest/gtest.h>

#include "AppSession.h"
#include "E2eSupport.h"
#include "tests/support/CaseName.h"

namespace {

// The real path exists only once the test's scratch folder has been made, so expected lists carry
// this marker and the test swaps it for the path just before comparing.
constexpr const char* kChosenPath = "<chosen file>"; // stands for the canonical path in expectations

// Every field has a default, so each case names only what it changes, and SetUpWindow skips any
// field left at its default.
struct ArgumentsCase {
    const char* name = "";
    std::string file = {}; // chosen with "Open", in a folder of its own; empty: none
    // Per the cases, one click adds no option, while two clicks add "-w" "off".
    int cropClicks = 0;    // clicks on "White Space Cropping"
    // Zero leaves the mode as opened, which sends "-m" "0". Mode 3 sends "-m" "3".
    int mode = 0;          // the mode item picked, when not the first
    std::string title = {}, author = {}, publisher = {}, subject = {};
    // Per the cases, row 0 sends "Literature and Fiction" split into words and row 1 sends
    // "Romance".
    int categoryRow = -1;  // the visible row of the list clicked; -1: none
    // Counted from the clicked row. Row 0 followed by 10 presses gives "Children's Books".
    int categoryDowns = 0; // then Down presses, for rows further down
    bool ignoreErrors = false, reverse = false;
    std::vector<std::string> expected = {};
};

// Does the steps in a fixed order: file, cropping, mode, title, author, publisher, category,
// subject, then the two last ticks. Each step runs only when its case field is set.
void SetUpWindow(AppSession& app, const ArgumentsCase& c, const std::filesystem::path& chosen)
{
    using namespace mainwindow;
    app.MainWindow();
    if (!c.file.empty())
        app.ChooseFile(chosen);
    for (int i = 0; i < c.cropClicks; ++i)
        app.ClickMain(kCheckBox1);
    if (c.mode != 0)
        app.ClickMain(ModeItem(c.mode));
    if (!c.title.empty())
        app.TypeInto(kTitle, c.title);
    if (!c.author.empty())
        app.TypeInto(kAuthor, c.author);
    if (!c.publisher.empty())
        app.TypeInto(kPublisher, c.publisher);
    // The Down presses come after the click, so they move the selection on from the clicked row,
    // and they happen only when some row was clicked.
    if (c.categoryRow >= 0) {
        app.ClickMain(CategoryRow(c.categoryRow));
        for (int i = 0; i < c.categoryDowns; ++i)
            app.Key("Down");
    }
    if (!c.subject.empty())
        app.TypeInto(kSubject, c.subject);
    if (c.ignoreErrors)
        app.ClickMain(kCheckBox2);
    if (c.reverse)
        app.ClickMain(kCheckBox3);
}

void PrintTo(const ArgumentsCase& c, std::ostream* out)
{
    *out << c.name;
}

class ConverterArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ConverterArgumentsTest, ConvertSendsExactlyTheseArguments)
{
    const ArgumentsCase& c = GetParam();
    const ScratchFolder folder;
    // The file goes in a "docs" subfolder of the scratch folder. When the case has no file, this
    // stays empty and is never used, because SetUpWindow then does not open the chooser.
    const std::string chosen = c.file.empty() ? std::string() : folder.Write("docs/" + c.file, "%PDF-1.4\n");
    AppSession app({.directory = folder.Path(),
                    .path = kFixtureDir.string(),
                    .environment = {"VORNU_RECORD=" + folder.PathOf("run"), "VORNU_STDOUT_TEXT=converted\n"}});

    SetUpWindow(app, c, chosen);
    app.ClickMain(mainwindow::kConvert);
    // Asserted before reading the record, because until the memo shows the output the converter
    // may not have written its arguments.
    ASSERT_EQ(app.MemoText(), "converted"); // the run has ended and shown its output

    // The case's list is copied so that the marker can be replaced without changing the shared
    // parameter. Each marker becomes the path written above.
    std::vector<std::string> expected = c.expected;
    for (std::string& argument : expected)
        if (argument == kChosenPath)
            argument = chosen;
    // The recorded list starts with argv[0], which is why every expected list begins with "vornu".
    EXPECT_EQ(RecordedArguments(folder.PathOf("run")), expected);
}

// The first case is the window as it opens; each other case changes what its
// name says.
INSTANTIATE_TEST_SUITE_P(
    Window, ConverterArgumentsTest,
    ::testing::Values(
        ArgumentsCase{.name = "AsOpened", .expected = {"vornu", "-i", "-m", "0", "-c"}},
        ArgumentsCase{.name = "EverythingSet",
                      .file = "book.pdf",
                      .cropClicks = 2,
                      .mode = 3,
                      .title = "Dune",
                      .author = "Herbert",
                      .publisher = "Chilton",
                      .subject = "Scifi",
                      .categoryRow = 1,
                      .ignoreErrors = true,
                      .reverse = true,
                      .expected = {"vornu", "-i", kChosenPath, "-w", "off", "-m", "3", "-t", "Dune", "-a", "Herbert",
                                   "-b", "Chilton", "-c", "Romance", "-s", "Scifi", "-e", "-r"}},
        ArgumentsCase{.name = "CroppingUntickedAddsNothing",
                      .cropClicks = 1,
                      .expected = {"vornu", "-i", "-m", "0", "-c"}},
        ArgumentsCase{.name = "MultiWordValuesSplitIntoWords",
                      .title = "The Long Way",
                      .author = "Becky  Chambers",
                      .publisher = " Hodder ",
                      .categoryRow = 0,
                      .expected = {"vornu", "-i", "-m", "0", "-t", "The", "Long", "Way", "-a", "Becky", "Chambers",
                                   "-b", "Hodder", "-c", "Literature", "and", "Fiction"}},
        ArgumentsCase{.name = "SpacesAloneSendTheOptionAlone",
                      .title = "   ",
                      .subject = "  ",
                      .expected = {"vornu", "-i", "-m", "0", "-t", "-c", "-s"}},
        ArgumentsCase{.name = "ApostropheKeepsLaterOptionsApart",
                      .title = "Alice's Adventures",
                      .author = "Carroll",
                      .publisher = "Macmillan",
                      .ignoreErrors = true,
                      .expected = {"vornu", "-i", "-m", "0", "-t", "Alice's Adventures", "-a", "Carroll", "-b",
                                   "Macmillan", "-c", "-e"}},
        ArgumentsCase{.name = "ValueInDoubleQuotesIsOneArgument",
                      .title = "\"War and Peace\"",
                      .author = "Tolstoy",
                      .expected = {"vornu", "-i", "-m", "0", "-t", "War and Peace", "-a", "Tolstoy", "-c"}},
        ArgumentsCase{.name = "ChildrensBooksKeepsLaterOptionsApart",
                      .subject = "Kids",
                      .categoryRow = 0,
                      .categoryDowns = 10,
                      .ignoreErrors = true,
                      .reverse = true,
                      .expected = {"vornu", "-i", "-m", "0", "-c", "Children's Books", "-s", "Kids", "-e", "-r"}},
        ArgumentsCase{.name = "LoneDoubleQuoteSubjectIsDropped",
                      .subject = "\"",
                      .ignoreErrors = true,
                      .expected = {"vornu", "-i", "-m", "0", "-c", "-s", "-e"}},
        ArgumentsCase{.name = "PathWithQuotesAndSpacesIsOneArgument",
                      .file = "my \"odd\" book's -e.pdf",
                      .reverse = true,
                      .expected = {"vornu", "-i", kChosenPath, "-m", "0", "-c", "-r"}}),
    CaseName());

} // namespace
