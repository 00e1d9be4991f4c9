/*
 * Checks the path from window to argument list. CommandFromWindow turns WindowValues into a
 * ConverterCommand of option fragments, and ConverterArguments turns that command into the
 * argument list. The first test pins the fragments themselves. ClassicEquivalence covers inputs
 * with no quote character: there the list must equal both a written-out list and SplitCommandLine
 * applied to the single joined text that ClassicCommandLine builds. MendedArguments covers inputs
 * with quotes or special characters in the path, where splitting the joined text gives other
 * words, so only the written-out list is checked.
 */
#include "ConverterCommand.h"

#include "platform/process/CommandLineSplit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"

namespace {

using Arguments = std::vector<std::string>;

using Window = WindowValues;

// Every fragment as the press builds it: the option and the text exactly as
// typed, untrimmed, or nothing at all; a switch's option only when ticked.
TEST(CommandFromWindow, FragmentsHoldTheOptionAndTheTextAsTyped)
{
    // The positional order of Window here is InputPath, Crop, Mode, Title, Author, Publisher,
    // Category, Subject, IgnoreErrors, Reverse, as the checks below confirm field by field.
    const ConverterCommand given = CommandFromWindow(
        Window{"/b.pdf", "-w off ", 1, "  Dune ", "Frank Herbert", " ", "Romance", "a\tb", true, true});
    EXPECT_EQ(given.InputPath, "/b.pdf");
    EXPECT_EQ(given.CropFragment, "-w off ");
    EXPECT_EQ(given.Mode, 1);
    // The fragment is "-t " followed by the title untrimmed, so "  Dune " gives three spaces after
    // the option.
    EXPECT_EQ(given.TitleFragment, "-t   Dune ");
    EXPECT_EQ(given.AuthorFragment, "-a Frank Herbert");
    // A publisher of a single space still yields a fragment, "-b" plus two spaces. Splitting then
    // leaves the option with no value, as SpacesAloneSendTheOptionAlone shows.
    EXPECT_EQ(given.PublisherFragment, "-b  ");
    EXPECT_EQ(given.Category, "Romance");
    EXPECT_EQ(given.SubjectFragment, "-s a\tb");
    // A ticked switch gives its option with a leading space, since ClassicCommandLine appends
    // these two fragments without a separator of its own.
    EXPECT_EQ(given.IgnoreErrorsFragment, " -e");
    EXPECT_EQ(given.ReverseFragment, " -r");

    // With every text empty and every switch unticked, each text fragment and each switch fragment
    // is empty. Crop and Category are not fragments and are not checked here.
    const ConverterCommand empty = CommandFromWindow(Window{});
    for (const std::string* fragment : {&empty.TitleFragment, &empty.AuthorFragment, &empty.PublisherFragment,
                                        &empty.SubjectFragment, &empty.IgnoreErrorsFragment, &empty.ReverseFragment})
        EXPECT_EQ(*fragment, "");
}

// The one joined text the front end used to hand to the process runner: the
// reference for every input that holds no quote character.
std::string ClassicCommandLine(const ConverterCommand& c)
{
    // The path is always wrapped in quotes, and the other pieces are joined by single spaces. Crop
    // carries its own trailing space, so it sits directly before "-m". For Window{} this gives
    // `vornu -i "" -m 0    -c  `. The splitter drops the empty quotes and the runs of spaces,
    // leaving {"vornu", "-i", "-m", "0", "-c"}, the NothingChosen case.
    return "vornu -i \"" + c.InputPath + "\" " + c.CropFragment + "-m " + std::to_string(c.Mode) + " " + c.TitleFragment
        + " " + c.AuthorFragment + " " + c.PublisherFragment + " -c " + c.Category + " " + c.SubjectFragment
        + c.IgnoreErrorsFragment + c.ReverseFragment;
}

// One window and the exact list ConverterArguments must give for it.
struct ArgumentsCase {
    const char* name;
    Window window;
    Arguments expected;
};

// Prints only the case name, so gtest labels each parameter by it rather than dumping the whole
// window.
void PrintTo(const ArgumentsCase& c, std::ostream* os)
{
    *os << c.name;
}

// Starts from a default WindowValues, with empty texts, mode 0 and no switches, and applies one
// edit. Captureless lambdas convert to this function pointer, so each case sets only the fields it
// is about.
Window With(void (*edit)(Window&))
{
    Window w;
    edit(w);
    return w;
}

// Inputs without any quote character: the list is the one the joined text
// always gave, and the one written out here.
class ClassicEquivalence : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(ClassicEquivalence, MatchesTheSplitOfTheJoinedText)
{
    const ArgumentsCase& c = GetParam();
    const ConverterCommand command = CommandFromWindow(c.window);
    const Arguments arguments = ConverterArguments(command);
    // This ties the list to what splitting the joined text gives. The check on the next line pins
    // the actual words, so a change to SplitCommandLine or to ClassicCommandLine cannot move both
    // sides together unnoticed.
    EXPECT_EQ(arguments, SplitCommandLine(ClassicCommandLine(command)));
    EXPECT_EQ(arguments, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassicEquivalence,
    testing::Values(
        ArgumentsCase{"NothingChosen", Window{}, {"vornu", "-i", "-m", "0", "-c"}},
        ArgumentsCase{"CropOneSpace", With([](Window& w) { w.Crop = " "; }), {"vornu", "-i", "-m", "0", "-c"}},
        ArgumentsCase{"CropOff",
                      With([](Window& w) { w.Crop = "-w off "; }),
                      {"vornu", "-i", "-w", "off", "-m", "0", "-c"}},
        ArgumentsCase{
            "EverythingGiven",
            Window{"/home/u/book.pdf", "-w off ", 2, "Dune", "Herbert", "Chilton", "Romance", "Desert", true, true},
            {"vornu", "-i", "/home/u/book.pdf", "-w", "off", "-m", "2", "-t", "Dune", "-a", "Herbert", "-b", "Chilton",
             "-c", "Romance", "-s", "Desert", "-e", "-r"}},
        ArgumentsCase{"TitleAndAuthor",
                      With([](Window& w) {
                          // Without quotes a value is not kept whole: "Frank Herbert" becomes the
                          // two arguments "Frank" and "Herbert" after "-a".
                          w.Title = "Dune";
                          w.Author = "Frank Herbert";
                      }),
                      {"vornu", "-i", "-m", "0", "-t", "Dune", "-a", "Frank", "Herbert", "-c"}},
        ArgumentsCase{"OnlyAuthor",
                      With([](Window& w) { w.Author = "Tolkien"; }),
                      {"vornu", "-i", "-m", "0", "-a", "Tolkien", "-c"}},
        ArgumentsCase{"WordsOfAValue",
                      With([](Window& w) { w.Title = "  War   and Peace "; }),
                      {"vornu", "-i", "-m", "0", "-t", "War", "and", "Peace", "-c"}},
        ArgumentsCase{"SpacesAloneSendTheOptionAlone",
                      With([](Window& w) {
                          // A title of spaces only still sends "-t", now with no value after it,
                          // and a single-space subject does the same for "-s".
                          w.Title = "   ";
                          w.Subject = " ";
                          w.IgnoreErrors = true;
                      }),
                      {"vornu", "-i", "-m", "0", "-t", "-c", "-s", "-e"}},
        ArgumentsCase{"CategoryOfThreeWords",
                      With([](Window& w) { w.Category = "Literature and Fiction"; }),
                      {"vornu", "-i", "-m", "0", "-c", "Literature", "and", "Fiction"}},
        ArgumentsCase{"CategoryWithAComma",
                      With([](Window& w) { w.Category = "Cooking, Food and Wine"; }),
                      {"vornu", "-i", "-m", "0", "-c", "Cooking,", "Food", "and", "Wine"}},
        ArgumentsCase{"NoCategoryBeforeTheSubject",
                      With([](Window& w) {
                          // Even with no category, "-c" is always sent, here directly before "-s".
                          w.Subject = "Sea";
                          w.Reverse = true;
                      }),
                      {"vornu", "-i", "-m", "0", "-c", "-s", "Sea", "-r"}},
        ArgumentsCase{"TabAndCarriageReturnStayInTheirWord",
                      With([](Window& w) {
                          // Tab and carriage return stay inside their word, but the space in "c\rd
                          // e" still splits it into "c\rd" and "e".
                          w.Title = "a\tb";
                          w.Publisher = "c\rd e";
                      }),
                      {"vornu", "-i", "-m", "0", "-t", "a\tb", "-b", "c\rd", "e", "-c"}},
        ArgumentsCase{"LineFeedAndBackspaceSeparate",
                      With([](Window& w) { w.Author = "a\nb\bc"; }),
                      {"vornu", "-i", "-m", "0", "-a", "a", "b", "c", "-c"}},
        ArgumentsCase{
            "BackslashIsOrdinary",
            With([](Window& w) {
                w.InputPath = "C:\\x y";
                w.Subject = "a\\ b";
            }),
            {"vornu", "-i", "C:\\x y", "-m", "0", "-c", "-s", "a\\", "b"}},
        ArgumentsCase{"PathWithSpacesAndAmpersand",
                      With([](Window& w) { w.InputPath = "/my docs/R&D  notes.pdf"; }),
                      {"vornu", "-i", "/my docs/R&D  notes.pdf", "-m", "0", "-c"}},
        ArgumentsCase{"PathOfSpacesAlone",
                      With([](Window& w) { w.InputPath = "  "; }),
                      {"vornu", "-i", "  ", "-m", "0", "-c"}},
        ArgumentsCase{"HighestMode", With([](Window& w) { w.Mode = 3; }), {"vornu", "-i", "-m", "3", "-c"}},
        ArgumentsCase{"NegativeMode",
                      With([](Window& w) { w.Mode = -2147483647 - 1; }),
                      {"vornu", "-i", "-m", "-2147483648", "-c"}}),
    CaseName());

// Inputs where the joined text went wrong: each value keeps to itself.
class MendedArguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(MendedArguments, KeepEachValueToItself)
{
    const ArgumentsCase& c = GetParam();
    // Only the written-out list is checked here, because splitting ClassicCommandLine gives other
    // words for these inputs.
    EXPECT_EQ(ConverterArguments(CommandFromWindow(c.window)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MendedArguments,
    testing::Values(ArgumentsCase{"ApostropheInCategory",
                                  With([](Window& w) {
                                      // In the joined text, the apostrophe opens a run to the end.
                                      // Splitting would give "-c" and then "Children's Books -s
                                      // Baking -e -r" as one word, as ApostropheOpensARunToTheEnd
                                      // in the split test shows. Here each value and switch stays
                                      // its own argument.
                                      w.Category = "Children's Books";
                                      w.Subject = "Baking";
                                      w.IgnoreErrors = true;
                                      w.Reverse = true;
                                  }),
                                  {"vornu", "-i", "-m", "0", "-c", "Children's Books", "-s", "Baking", "-e", "-r"}},
                    ArgumentsCase{"ApostropheInCategoryAtTheEnd",
                                  With([](Window& w) { w.Category = "Children's Books"; }),
                                  {"vornu", "-i", "-m", "0", "-c", "Children's Books"}},
                    ArgumentsCase{"ApostropheInTitle",
                                  With([](Window& w) {
                                      // A value holding an apostrophe is kept whole, unlike "Frank
                                      // Herbert" in the classic cases, and the fields after it
                                      // keep their own options.
                                      w.Title = "Alice's Adventures";
                                      w.Author = "Carroll";
                                      w.Publisher = "Macmillan";
                                      w.Category = "Romance";
                                  }),
                                  {"vornu", "-i", "-m", "0", "-t", "Alice's Adventures", "-a", "Carroll", "-b",
                                   "Macmillan", "-c", "Romance"}},
                    ArgumentsCase{"ValueInOnePairOfQuotes",
                                  With([](Window& w) {
                                      // A value enclosed in one pair of matching quotes loses them
                                      // and becomes one argument. The double space inside 'Long
                                      // ago' is kept.
                                      w.Title = "\"War and Peace\"";
                                      w.Subject = "'Long  ago'";
                                  }),
                                  {"vornu", "-i", "-m", "0", "-t", "War and Peace", "-c", "-s", "Long  ago"}},
                    ArgumentsCase{"QuotesInsideAWordStay",
                                  With([](Window& w) { w.Author = "a\"\"b"; }),
                                  {"vornu", "-i", "-m", "0", "-a", "a\"\"b", "-c"}},
                    ArgumentsCase{"SubjectOfOneQuote",
                                  With([](Window& w) { w.Subject = "\""; }),
                                  {"vornu", "-i", "-m", "0", "-c", "-s"}},
                    ArgumentsCase{"PathWithADoubleQuote",
                                  With([](Window& w) {
                                      // The path stays a single argument, so the " -e" inside it
                                      // is never taken as the ignore-errors switch.
                                      w.InputPath = "/tmp/a\"b -e.pdf";
                                      w.Reverse = true;
                                  }),
                                  {"vornu", "-i", "/tmp/a\"b -e.pdf", "-m", "0", "-c", "-r"}},
                    ArgumentsCase{"PathWithAnApostrophe",
                                  With([](Window& w) { w.InputPath = "/tmp/it's here.pdf"; }),
                                  {"vornu", "-i", "/tmp/it's here.pdf", "-m", "0", "-c"}},
                    ArgumentsCase{"PathWithALineFeed",
                                  With([](Window& w) { w.InputPath = "/tmp/a\nb.pdf"; }),
                                  {"vornu", "-i", "/tmp/a\nb.pdf", "-m", "0", "-c"}},
                    ArgumentsCase{"PathOfQuotesAlone",
                                  With([](Window& w) { w.InputPath = "\"\""; }),
                                  {"vornu", "-i", "\"\"", "-m", "0", "-c"}},
                    ArgumentsCase{"PathWithEverything",
                                  With([](Window& w) {
                                      // A path holding a double quote, apostrophes, a line feed,
                                      // an ampersand and a backspace still stays one argument,
                                      // with the crop words following it.
                                      w.InputPath = "/t/\" -r 'x\n&y\b\"z'";
                                      w.Crop = "-w off ";
                                  }),
                                  {"vornu", "-i", "/t/\" -r 'x\n&y\b\"z'", "-w", "off", "-m", "0", "-c"}}),
    CaseName());

} // namespace
