/*
 * Checks SplitCommandLine against a table of texts and the words each must give, one parameterized
 * test over three groups of cases: separators, quotes, and whole command lines of the converter's
 * shape. The cases pin the rules. Space, line feed and backspace separate words, while tab,
 * carriage return, backslash and other control characters belong to a word. A word that begins and
 * ends with the same quote loses those two quotes. A quote opens a run that holds separators until
 * the same quote closes it, or until the end of the text.
 */
#include "platform/process/CommandLineSplit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/CaseName.h"

namespace {

using Words = std::vector<std::string>;

// One row of the table. An empty `expected` is right when the text holds only separators or quotes
// that are dropped.
struct SplitCase {
    const char* name;
    std::string text;
    Words expected;
};

// gtest finds this overload by argument-dependent lookup and prints only the case name, so a
// failing parameter is reported by its label rather than by the raw bytes of its text and words.
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture has no state; it only binds the parameter type for the three suites below.
class CommandLineSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(CommandLineSplit, GivesTheWords)
{
    const SplitCase& c = GetParam();
    // The brackets make leading and trailing separators visible in a failure. For example, "  a
    // b  " shows as [  a   b  ], and its expected words are {"a", "b"}.
    EXPECT_EQ(SplitCommandLine(c.text), c.expected) << "text: [" << c.text << "]";
}

// Separators and what is not one.
INSTANTIATE_TEST_SUITE_P(Separators, CommandLineSplit,
                         testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"OnlySeparators", " \n\b  \b\n ", {}},
                                         SplitCase{"OneWord", "vornu", {"vornu"}},
                                         SplitCase{"Spaces", "  a   b  ", {"a", "b"}},
                                         SplitCase{"LineFeed", "a\nb\n", {"a", "b"}},
                                         SplitCase{"Backspace", "a\bb", {"a", "b"}},
                                         SplitCase{"TabIsAWordCharacter", "a\tb \t", {"a\tb", "\t"}},
                                         SplitCase{"CarriageReturnIsAWordCharacter", "a\rb \r\n", {"a\rb", "\r"}},
                                         SplitCase{"BackslashIsOrdinary", "a\\ b\\", {"a\\", "b\\"}},
                                         SplitCase{"OtherControlCharactersStay",
                                                   "a\x01"
                                                   "b \x7f",
                                                   {"a\x01"
                                                    "b",
                                                    "\x7f"}}),
                         CaseName());

// Runs of quotes and the removal of enclosing quotes.
INSTANTIATE_TEST_SUITE_P(
    Quotes, CommandLineSplit,
    testing::Values(
        SplitCase{"DoubleQuotedWordLosesItsQuotes", "\"a b\" c", {"a b", "c"}},
        SplitCase{"SingleQuotedWordLosesItsQuotes", "'a b' c", {"a b", "c"}},
        SplitCase{"SeparatorsInsideARunBelong", "'a\nb\bc'", {"a\nb\bc"}},
        SplitCase{"OtherQuoteInsideARunBelongs", "\"it's\" 'say \"hi\"'", {"it's", "say \"hi\""}},
        SplitCase{"RunDoesNotEndTheWord", "a\"b c\"d e", {"a\"b c\"d", "e"}},
        SplitCase{"QuoteAtOneEndOnlyStays", "\"a b\"c x'y z'", {"\"a b\"c", "x'y z'"}},
        SplitCase{"DifferentQuotesAtTheEndsStay", "x \"a'", {"x", "\"a'"}},
        SplitCase{"InnerQuotesStayWhenTheEndsAreRemoved", "\"a\"\"b\"", {"a\"\"b"}},
        SplitCase{"UnclosedRunRunsToTheEnd", "a 'b c  ", {"a", "'b c  "}},
        SplitCase{"UnclosedRunAtTheVeryEnd", "abc\"", {"abc\""}},
        SplitCase{"LoneQuoteInsideTextOpensARun", "x \" y", {"x", "\" y"}},
        SplitCase{"LoneQuoteAtTheEndIsDropped", "-s \"", {"-s"}},
        SplitCase{"LoneApostropheAtTheEndIsDropped", "-s '", {"-s"}},
        SplitCase{"EmptyQuotesAreDropped", "x \"\" '' y", {"x", "y"}},
        SplitCase{"QuoteNeverEscapesItsOwnRun", "\"a\\\"b c\"", {"\"a\\\"b", "c\""}},
        SplitCase{"ApostropheOpensARunToTheEnd", "-c Children's Books -s x -e", {"-c", "Children's Books -s x -e"}},
        SplitCase{"ApostropheRunClosedByALaterOne", "Alice's x 'y z", {"Alice's x 'y", "z"}}),
    CaseName());

// Whole command lines as the front end used to join them.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, CommandLineSplit,
    testing::Values(
        SplitCase{"NothingChosen", "vornu -i \"\" -m 0    -c  ", {"vornu", "-i", "-m", "0", "-c"}},
        SplitCase{"CropOneSpace", "vornu -i \"\"  -m 0    -c  ", {"vornu", "-i", "-m", "0", "-c"}},
        SplitCase{"CropOff", "vornu -i \"\" -w off -m 0    -c  ", {"vornu", "-i", "-w", "off", "-m", "0", "-c"}},
        SplitCase{"PathWithSpacesAndApostrophes",
                  "vornu -i \"/d/it's a b\" -m 1",
                  {"vornu", "-i", "/d/it's a b", "-m", "1"}},
        SplitCase{"PathWithOneDoubleQuote", "vornu -i \"/a\"b\" -m 0 -c  ", {"vornu", "-i", "\"/a\"b\" -m 0 -c  "}},
        SplitCase{"PathWithTwoDoubleQuotes", "vornu -i \"/a\"\"b\" -m 0", {"vornu", "-i", "/a\"\"b", "-m", "0"}}),
    CaseName());

} // namespace
