/*
 * Checks the byte-level UTF-8 mending and measuring functions: ToValidUtf8, AppendValidUtf8,
 * ValidUtf8Size, IsValidUtf8 and Utf8SequenceLength. A table of named cases, valid and invalid, is
 * run through three parameterised tests, so each input is checked for its mended text, for
 * appending and for size and validity at once. Sweeps over every code point, every high byte and
 * every offset of a run, along with two texts of a mebibyte, are compared through BytesEqual.
 * BytesEqual reports only the first differing offset, so large failures stay readable.
 */
#include "platform/widgets/Utf8Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/support/CaseName.h"

namespace {

const std::string kFffd = "\xEF\xBF\xBD"; // U+FFFD

// Formats up to count bytes from offset from as two hex digits and a space each, stopping at the
// end of bytes; buf holds those three characters plus the terminator.
std::string Hex(std::string_view bytes, std::size_t from, std::size_t count)
{
    std::string out;
    char buf[4];
    for (std::size_t i = from; i < bytes.size() && i < from + count; ++i) {
        std::snprintf(buf, sizeof buf, "%02X ", static_cast<unsigned char>(bytes[i]));
        out += buf;
    }
    // An offset at or past the end yields "(end)", which is what BytesEqual shows for the shorter
    // side when one text is a prefix of the other.
    return out.empty() ? "(end)" : out;
}

// Large texts make EXPECT_EQ's output useless; this names the first byte
// where the two part, in hex, with a few bytes of each from there.
testing::AssertionResult BytesEqual(std::string_view expected, std::string_view actual)
{
    // The four-iterator mismatch stops at the end of the shorter range, so texts of different
    // lengths compare without reading past either one.
    const auto [e, a] = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    if (e == expected.end() && a == actual.end())
        return testing::AssertionSuccess();
    // When expected is a prefix of actual, e is expected.end() and the offset equals
    // expected.size(); for "abc" against "abd" it is 0x2.
    const std::size_t offset = e - expected.begin();
    char where[32];
    std::snprintf(where, sizeof where, "0x%zX", offset);
    return testing::AssertionFailure() << "first difference at byte offset " << where << " (expected size "
                                       << expected.size() << ", actual size " << actual.size()
                                       << ")\n  expected: " << Hex(expected, offset, 8)
                                       << "\n  actual:   " << Hex(actual, offset, 8);
}

// Plain UTF-8 encoder with no range or surrogate check; the sweep below relies on it encoding
// surrogate values like any others so that they can be fed to ToValidUtf8.
std::string Encode(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        // Worked example for c = 0xE9: 0xE9 >> 6 is 3, giving 0xC3; 0xE9 & 0x3F is 0x29, giving
        // 0xA9.
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// Concatenates s times times; zero times or an empty s yields "".
std::string Repeat(std::string_view s, std::size_t times)
{
    std::string out;
    out.reserve(s.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += s;
    return out;
}

// One table row: name labels the instance, bytes is the input and expected is the mended text that
// all three parameterised tests check against.
struct Utf8Case {
    const char* name;
    std::string bytes;
    std::string expected;
};

// GoogleTest prints a parameter through PrintTo, so a failing case shows its name rather than a
// dump of its large byte strings.
void PrintTo(const Utf8Case& c, std::ostream* os)
{
    *os << c.name;
}

class ToValidUtf8Cases : public testing::TestWithParam<Utf8Case> {};

TEST_P(ToValidUtf8Cases, ReplacesEachBadByte)
{
    EXPECT_TRUE(BytesEqual(GetParam().expected, ToValidUtf8(GetParam().bytes)));
}

TEST_P(ToValidUtf8Cases, AppendsTheSameAfterWhatIsThere)
{
    // A non-empty prefix shows that AppendValidUtf8 adds after the existing content and leaves it
    // unchanged.
    std::string out = "kept";
    AppendValidUtf8(out, GetParam().bytes);
    EXPECT_TRUE(BytesEqual("kept" + GetParam().expected, out));
}

// What the memo uses to size the mended text and to skip mending altogether.
TEST_P(ToValidUtf8Cases, SizeAndValidityMatchTheMendedText)
{
    EXPECT_EQ(ValidUtf8Size(GetParam().bytes), GetParam().expected.size());
    // A text counts as valid exactly when mending would leave it byte for byte the same.
    EXPECT_EQ(IsValidUtf8(GetParam().bytes), GetParam().expected == GetParam().bytes);
}

using namespace std::string_literals;

// Every case here is well formed, so expected repeats bytes and all three tests expect no change.
INSTANTIATE_TEST_SUITE_P(
    Valid, ToValidUtf8Cases,
    testing::Values(Utf8Case{"Empty", "", ""},
                    Utf8Case{"Ascii", "Hello, world\t\r\n\x01\x7f", "Hello, world\t\r\n\x01\x7f"},
                    Utf8Case{"TwoBytes", "\xC2\x80 \xC3\xA9 \xDF\xBF", "\xC2\x80 \xC3\xA9 \xDF\xBF"},
                    Utf8Case{"ThreeBytes", "\xE0\xA0\x80\xE2\x82\xAC\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF",
                             "\xE0\xA0\x80\xE2\x82\xAC\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF"},
                    Utf8Case{"FourBytes", "\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",
                             "\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"}),
    CaseName());

// From these cases, each byte that is not part of a well-formed sequence becomes its own U+FFFD: a
// cut sequence gives one per byte present, and overlongs, surrogates and values above the range
// give one per byte of the sequence. NUL is replaced too, and a new lead byte ends a cut sequence
// and starts afresh.
INSTANTIATE_TEST_SUITE_P(
    Invalid, ToValidUtf8Cases,
    testing::Values(
        Utf8Case{"CutAtEndTwo", "ab\xC3", "ab" + kFffd}, Utf8Case{"CutAtEndThree", "ab\xE2\x82", "ab" + kFffd + kFffd},
        Utf8Case{"CutAtEndFour", "\xF0\x9F\x98", kFffd + kFffd + kFffd},
        Utf8Case{"CutBeforeAscii", "\xE2\x82z\xF0\x9F\x98z", kFffd + kFffd + "z" + kFffd + kFffd + kFffd + "z"},
        Utf8Case{"CutBeforeAnotherLead", "\xE2\xE2\x82\xAC", kFffd + "\xE2\x82\xAC"},
        Utf8Case{"Nul", "a\0b"s, "a" + kFffd + "b"}, Utf8Case{"NulsOnly", "\0\0"s, kFffd + kFffd},
        Utf8Case{"NulInsideThreeBytes", "\xE2\0\xAC"s, kFffd + kFffd + kFffd},
        Utf8Case{"NulEndsThreeBytes", "\xE2\x82\0"s, kFffd + kFffd + kFffd},
        Utf8Case{"NulBetweenCharacters", "\xC3\xA9\0\xC3\xA9"s, "\xC3\xA9" + kFffd + "\xC3\xA9"},
        Utf8Case{"OverlongTwo", "\xC0\xAF\xC1\xBF", kFffd + kFffd + kFffd + kFffd},
        Utf8Case{"OverlongThree", "\xE0\x80\xAF\xE0\x9F\xBF", kFffd + kFffd + kFffd + kFffd + kFffd + kFffd},
        Utf8Case{"OverlongFour", "\xF0\x80\x80\xAF\xF0\x8F\xBF\xBF", Repeat(kFffd, 8)},
        Utf8Case{"Surrogates", "\xED\xA0\x80\xED\xBF\xBF", Repeat(kFffd, 6)},
        Utf8Case{"AboveTheLastCodePoint", "\xF4\x90\x80\x80", Repeat(kFffd, 4)},
        Utf8Case{"LeadBytesNeverUsed", "\xF5\x80\x80\x80\xF8\xFE\xFF", Repeat(kFffd, 7)},
        Utf8Case{"LoneContinuations",
                 "\x80"
                 "a\xBF"
                 "b",
                 kFffd + "a" + kFffd + "b"},
        Utf8Case{"ContinuationTooMany", "\xC3\xA9\xA9", "\xC3\xA9" + kFffd}),
    CaseName());

// The eight-byte scan must stop at a bad byte wherever it sits in a word.
TEST(ToValidUtf8, FindsABadByteAtEveryOffsetOfAnAsciiRun)
{
    // Three kinds of bad byte are tried: a lone continuation, NUL and a lead byte cut off by the
    // ASCII after it. Twenty-four bytes cover every position in three eight-byte words.
    for (const char bad : {'\x80', '\0', '\xC3'}) {
        for (std::size_t at = 0; at < 24; ++at) {
            std::string bytes(24, 'a');
            bytes[at] = bad;
            // Each bad byte becomes exactly one U+FFFD, so the expected text is 23 'a's around one
            // replacement wherever the bad byte sits.
            std::string expected = std::string(at, 'a') + kFffd + std::string(23 - at, 'a');
            EXPECT_TRUE(BytesEqual(expected, ToValidUtf8(bytes))) << "bad byte at " << at;
            EXPECT_FALSE(IsValidUtf8(bytes)) << "bad byte at " << at;
        }
    }
}

TEST(ToValidUtf8, KeepsEveryCodePointButSurrogates)
{
    std::string all;
    std::string surrogates;
    // The sweep starts at 1 because NUL is replaced and would spoil the unchanged comparison.
    for (char32_t c = 1; c <= 0x10FFFF; ++c)
        (c >= 0xD800 && c <= 0xDFFF ? surrogates : all) += Encode(c);
    EXPECT_TRUE(BytesEqual(all, ToValidUtf8(all)));
    // Each surrogate is encoded in three bytes and each byte becomes one U+FFFD, so the expected
    // count equals the byte size of surrogates.
    EXPECT_TRUE(BytesEqual(Repeat(kFffd, surrogates.size()), ToValidUtf8(surrogates)));
}

TEST(ToValidUtf8, ReplacesEveryByteThatCannotStandAlone)
{
    for (int b = 0x80; b <= 0xFF; ++b) {
        // Every byte from 0x80 through 0xFF, alone between ASCII bytes, gives exactly one U+FFFD.
        const std::string bytes = "a" + std::string(1, static_cast<char>(b)) + "a";
        EXPECT_TRUE(BytesEqual("a" + kFffd + "a", ToValidUtf8(bytes))) << "byte " << b;
    }
}

TEST(ToValidUtf8, LeavesAMebibyteOfTextUnchanged)
{
    const std::string line = "Chapter \xC3\xA9t\xC3\xA9 \xE2\x82\xAC 12 \xF0\x9F\x93\x96 and plain ASCII to fill.\n";
    // One line more than fits in a mebibyte guarantees the text is longer than 1 << 20, so the
    // next resize only truncates and its fill byte is never used.
    std::string text = Repeat(line, (1 << 20) / line.size() + 1);
    text.resize(1 << 20, 'x');
    // Cut where a character does not end, then put the line back whole.
    text.resize(text.size() - text.size() % line.size());
    EXPECT_TRUE(BytesEqual(text, ToValidUtf8(text)));
    EXPECT_TRUE(IsValidUtf8(text));
}

TEST(ToValidUtf8, KeepsAllOfAMebibyteAroundBadBytes)
{
    std::string text(1 << 20, 'q');
    std::string expected = text;
    // A bad byte deep inside the text; each replacement grows expected by two bytes, since three
    // replace one.
    text[0x0AB0DE] = '\xFF';
    expected.replace(0x0AB0DE, 1, kFffd);
    text.back() = '\0';
    expected.replace(expected.size() - 1, 1, kFffd);
    // The cut pair goes before the final NUL; as in NulEndsThreeBytes, the two cut bytes and the
    // NUL each become U+FFFD, so expected gains two replacements before the NUL's one.
    text.insert(text.size() - 1, "\xE2\x82");
    expected.insert(expected.size() - 3, kFffd + kFffd);
    EXPECT_TRUE(BytesEqual(expected, ToValidUtf8(text)));
    EXPECT_EQ(ValidUtf8Size(text), expected.size());
}

TEST(Utf8SequenceLength, MeasuresWellFormedSequencesOnly)
{
    // Offsets: 0 'a', 1 NUL, 2 to 3 a two-byte sequence, 4 to 6 a three-byte sequence, 7 to 10 a
    // four-byte sequence, 11 a lone continuation and 12 to 13 a sequence cut at the end.
    const std::string text = "a\0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x80\xE2\x82"s;
    EXPECT_EQ(Utf8SequenceLength(text, 0), 1u);
    // Unlike ToValidUtf8, which replaces NUL, the measure counts NUL as a one-byte sequence.
    EXPECT_EQ(Utf8SequenceLength(text, 1), 1u); // NUL
    EXPECT_EQ(Utf8SequenceLength(text, 2), 2u);
    EXPECT_EQ(Utf8SequenceLength(text, 3), 0u); // continuation
    EXPECT_EQ(Utf8SequenceLength(text, 4), 3u);
    EXPECT_EQ(Utf8SequenceLength(text, 7), 4u);
    EXPECT_EQ(Utf8SequenceLength(text, 11), 0u); // lone continuation
    EXPECT_EQ(Utf8SequenceLength(text, 12), 0u); // cut at end
    // At the end of the text there is no sequence, so the result is 0.
    EXPECT_EQ(Utf8SequenceLength(text, text.size()), 0u);
}

} // namespace
