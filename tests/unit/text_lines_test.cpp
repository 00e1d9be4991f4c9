/*
 * Checks three line helpers against fixed cases and against each other. SplitTextLines cuts bytes
 * into views at \n, \r\n or a lone \r, with no empty line after a final line end.
 * JoinLinesForDisplay joins those lines with \n, turning NULs and broken UTF-8 into U+FFFD.
 * DisplayTextInPlace may instead return a view of the bytes themselves, which the cases expect for
 * plain \n-ended valid text and refuse once a \r, NUL or broken sequence appears.
 */
#include "platform/widgets/TextLines.h"

#include "platform/widgets/Utf8Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"

namespace {

using namespace std::string_literals;

const std::string kFffd = "\xEF\xBF\xBD"; // U+FFFD

// bytes is the input; lines is what SplitTextLines must give and display what JoinLinesForDisplay
// must give for it.
struct LinesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    std::string display;
};

void PrintTo(const LinesCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextLines : public testing::TestWithParam<LinesCase> {};

TEST_P(TextLines, SplitsAtEveryLineEnd)
{
    // The views point into the parameter's bytes and are copied to strings only for the
    // comparison.
    const std::vector<std::string_view> lines = SplitTextLines(GetParam().bytes);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), GetParam().lines);
}

TEST_P(TextLines, JoinsForTheMemo)
{
    EXPECT_EQ(JoinLinesForDisplay(GetParam().bytes), GetParam().display);
}

// "\n\r" is two line ends, not a pair, so it gives two empty lines and one \n when joined; in the
// last case the \r cuts a three-byte sequence, whose first two bytes show as two U+FFFD and the
// lone third byte as one.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLines,
    testing::Values(
        LinesCase{"Empty", "", {}, ""}, LinesCase{"OneLineFeed", "\n", {""}, ""},
        LinesCase{"LineFeedThenCarriageReturn", "\n\r", {"", ""}, "\n"},
        LinesCase{"ThreeLineEnds", "\r\n\r\r", {"", "", ""}, "\n\n"},
        LinesCase{"FinalLineFeed", "a\nb\n", {"a", "b"}, "a\nb"},
        LinesCase{"NoFinalLineFeed", "a\nb", {"a", "b"}, "a\nb"},
        LinesCase{"CarriageReturnLineFeedPairs", "a\r\nb\r\n", {"a", "b"}, "a\nb"},
        LinesCase{"LoneCarriageReturn", "a\rb", {"a", "b"}, "a\nb"},
        LinesCase{"FinalCarriageReturn", "a\r", {"a"}, "a"},
        LinesCase{"EmptyLinesBetween", "a\n\nb\r\r\nc", {"a", "", "b", "", "c"}, "a\n\nb\n\nc"},
        LinesCase{"NoLineEnd", "just one", {"just one"}, "just one"},
        LinesCase{"OtherControlsStay", "\ta\x0b\x0c\x1b[0m\n", {"\ta\x0b\x0c\x1b[0m"}, "\ta\x0b\x0c\x1b[0m"},
        LinesCase{"MultibyteText",
                  "\xC3\xA9t\xC3\xA9\r\n\xE2\x82\xAC",
                  {"\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC"},
                  "\xC3\xA9t\xC3\xA9\n\xE2\x82\xAC"},
        LinesCase{"NulAndBadBytes", "a\0b\n\xFF\r\n"s, {"a\0b"s, "\xFF"}, "a" + kFffd + "b\n" + kFffd},
        LinesCase{"SequenceCutByALineEnd", "\xE2\x82\r\xAC", {"\xE2\x82", "\xAC"}, kFffd + kFffd + "\n" + kFffd}),
    CaseName());

struct InPlaceCase {
    const char* name;
    std::string bytes;
    std::optional<std::string> text; // nullopt: the text has to be built
};

void PrintTo(const InPlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class DisplayTextInPlaceCases : public testing::TestWithParam<InPlaceCase> {};

// Where the bytes already are the memo's text, it is a view of them (no copy)
// and the same text the join builds; anything that needs mending or a CR
// turned into "\n" is refused.
TEST_P(DisplayTextInPlaceCases, ViewsTheBytesOnlyWhenTheyAreTheText)
{
    const std::string& bytes = GetParam().bytes;
    const std::optional<std::string_view> text = DisplayTextInPlace(bytes);
    ASSERT_EQ(text.has_value(), GetParam().text.has_value());
    if (!text)
        return;
    EXPECT_EQ(*text, *GetParam().text);
    EXPECT_EQ(*text, JoinLinesForDisplay(bytes));
    // Equal contents alone would not show it; the same data pointer shows the view starts at the
    // input itself.
    EXPECT_EQ(text->data(), bytes.data());
}

// Dropping the final \n is the one change allowed, so "\n\n\n" is viewed as "\n\n"; a \r anywhere,
// a NUL, or a bad or cut sequence gives nullopt.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayTextInPlaceCases,
    testing::Values(InPlaceCase{"Empty", "", ""}, InPlaceCase{"OneLineFeed", "\n", ""},
                    InPlaceCase{"OnlyLineFeeds", "\n\n\n", "\n\n"}, InPlaceCase{"FinalLineFeed", "a\nb\n", "a\nb"},
                    InPlaceCase{"NoFinalLineEnd", "a\nb", "a\nb"}, InPlaceCase{"EmptyLineAtTheEnd", "a\n\n", "a\n"},
                    InPlaceCase{"Multibyte", "\xC3\xA9\n\xF0\x9F\x98\x80\n", "\xC3\xA9\n\xF0\x9F\x98\x80"},
                    InPlaceCase{"OtherControls", "\ta\x0b\x1b[0m\n", "\ta\x0b\x1b[0m"},
                    InPlaceCase{"FinalCarriageReturn", "a\r", std::nullopt},
                    InPlaceCase{"OnlyACarriageReturn", "\r", std::nullopt},
                    InPlaceCase{"CarriageReturnInside", "a\rb\n", std::nullopt},
                    InPlaceCase{"CarriageReturnLineFeed", "a\r\nb", std::nullopt},
                    InPlaceCase{"LineFeedThenCarriageReturn", "\n\r", std::nullopt},
                    InPlaceCase{"Nul", "a\0b\n"s, std::nullopt}, InPlaceCase{"NulAtTheEnd", "ab\0"s, std::nullopt},
                    InPlaceCase{"BadByte", "a\xFF\n", std::nullopt},
                    InPlaceCase{"SequenceCutAtTheEnd", "a\n\xE2\x82", std::nullopt},
                    InPlaceCase{"SequenceCutByALineFeed", "\xC3\n\xA9", std::nullopt}),
    CaseName());

// The one-pass join must show what joining the split lines would, for every
// short mix of line ends, NULs, and whole and broken UTF-8; the text seen in
// place must be that text too, and be seen wherever nothing needs changing.
TEST(JoinLinesForDisplay, EqualsTheSplitLinesJoined)
{
    // Besides a, the line ends and NUL, the two bytes of one two-byte sequence, so inputs hold it
    // whole, cut, reversed or alone.
    const std::string alphabet[] = {"a", "\r", "\n", "\0"s, "\xC3", "\xA9"};
    std::vector<std::string> inputs{""};
    // Each round extends only the inputs of the previous length, so all strings up to six bytes
    // are tried: 1 + 6 + 36 + … + 46,656 = 55,987.
    for (int length = 1; length <= 6; ++length) {
        std::vector<std::string> longer;
        for (const std::string& input : inputs)
            if (input.size() == static_cast<std::size_t>(length - 1))
                for (const std::string& symbol : alphabet)
                    longer.push_back(input + symbol);
        inputs.insert(inputs.end(), longer.begin(), longer.end());
    }
    for (const std::string& input : inputs) {
        std::string joined;
        const std::vector<std::string_view> lines = SplitTextLines(input);
        for (std::size_t i = 0; i < lines.size(); ++i)
            joined += (i == 0 ? "" : "\n") + ToValidUtf8(lines[i]);
        ASSERT_EQ(JoinLinesForDisplay(input), joined) << "input of " << input.size() << " bytes";
        const std::optional<std::string_view> inPlace = DisplayTextInPlace(input);
        if (inPlace)
            ASSERT_EQ(*inPlace, joined) << "input of " << input.size() << " bytes";
        else
            ASSERT_NE(input.find_first_not_of("a\n"), std::string::npos) << "input of " << input.size() << " bytes";
    }
}

TEST(JoinLinesForDisplay, KeepsAMebibyteOfLines)
{
    std::string output;
    std::string expected;
    // Every third line ends in \r\n, the rest in \n, until the input reaches 1 MiB.
    for (int i = 0; output.size() < (1u << 20); ++i) {
        const std::string line = "line " + std::to_string(i) + " \xC3\xA9";
        output += line + (i % 3 == 0 ? "\r\n" : "\n");
        expected += line + "\n";
    }
    // The join puts no line end after the last line.
    expected.pop_back();
    // EXPECT_TRUE on == keeps a failure from printing both mebibyte strings.
    EXPECT_TRUE(JoinLinesForDisplay(output) == expected);
    EXPECT_EQ(SplitTextLines(output).size(),
              static_cast<std::size_t>(std::count(expected.begin(), expected.end(), '\n') + 1));
}

} // namespace
