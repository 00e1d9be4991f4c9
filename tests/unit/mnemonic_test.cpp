/*
 * Checks ParseMnemonic on table cases: a single ampersand marks the next character and is dropped,
 * a doubled one shows as one, and a trailing one is dropped. The result gives the shown Text and
 * the byte range [UnderlineStart, UnderlineEnd) of the first marked character, kNone when nothing
 * is marked.
 */
#include "platform/widgets/Mnemonic.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/CaseName.h"

namespace {

constexpr std::size_t kNone = MnemonicCaption::npos;

struct MnemonicCase {
    const char* name;
    std::string caption;
    std::string text;
    // Byte offsets into text, not into caption.
    std::size_t underlineStart;
    std::size_t underlineEnd;
};

void PrintTo(const MnemonicCase& c, std::ostream* os)
{
    *os << c.name;
}

class Mnemonic : public testing::TestWithParam<MnemonicCase> {};

TEST_P(Mnemonic, DrawsTheCaption)
{
    const MnemonicCase& c = GetParam();
    const MnemonicCaption parsed = ParseMnemonic(c.caption);
    EXPECT_EQ(parsed.Text, c.text);
    EXPECT_EQ(parsed.UnderlineStart, c.underlineStart);
    EXPECT_EQ(parsed.UnderlineEnd, c.underlineEnd);
}

// A marked multibyte sequence is underlined whole, 2 or 4 bytes here, while a byte that starts no
// valid sequence is underlined alone; in "&&&x" the pair gives &, so x at 1 is marked.
INSTANTIATE_TEST_SUITE_P(
    Cases, Mnemonic,
    testing::Values(
        MnemonicCase{"Empty", "", "", kNone, kNone}, MnemonicCase{"NoAmpersand", "Open", "Open", kNone, kNone},
        MnemonicCase{"FirstLetter", "&Open", "Open", 0, 1}, MnemonicCase{"InsideAWord", "Op&en", "Open", 2, 3},
        MnemonicCase{"DoubledIsOneAmpersand", "a&&b", "a&b", kNone, kNone},
        MnemonicCase{"DoubledThenSingle", "&&&x", "&x", 1, 2}, MnemonicCase{"SingleThenDoubled", "&x&&y", "x&y", 0, 1},
        MnemonicCase{"OnlyTheFirstIsUnderlined", "a&b&c", "abc", 1, 2},
        MnemonicCase{"UnderscoresAreOrdinary", "path_with_underscores", "path_with_underscores", kNone, kNone},
        MnemonicCase{"UnderscoreUnderlined", "a&_b", "a_b", 1, 2},
        MnemonicCase{"TrailingAmpersandDropped", "x&", "x", kNone, kNone},
        MnemonicCase{"AmpersandAlone", "&", "", kNone, kNone},
        MnemonicCase{"TrailingAfterDoubled", "a&&&", "a&", kNone, kNone},
        MnemonicCase{"FourAmpersands", "&&&&", "&&", kNone, kNone},
        MnemonicCase{"WholeMultibyteCharacter", "&\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", 0, 2},
        MnemonicCase{"FourByteCharacter", "x&\xF0\x9F\x93\x96y", "x\xF0\x9F\x93\x96y", 1, 5},
        MnemonicCase{"BadByteUnderlinedAlone", "&\xFF\xFE", "\xFF\xFE", 0, 1},
        MnemonicCase{"SpaceUnderlined", "a& b", "a b", 1, 2},
        MnemonicCase{"PathWithAmpersands", "/home/u/R&D/Tom && Jerry.pdf", "/home/u/RD/Tom & Jerry.pdf", 9, 10}),
    CaseName());

} // namespace
