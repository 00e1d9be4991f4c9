/*
 * Checks three path helpers. NormalisePathText tidies dots, dot-dots and repeated slashes by the
 * text alone, and FolderPart keeps a path up to its last slash. ResolveLinks follows a chain of
 * symbolic links built in a ScratchFolder and returns where the chain ends. It gives back its own
 * argument when that is no link, or when a link dangles, loops, passes through a file or cannot be
 * read. Links among a path's folders are left in the text.
 */
#include "platform/widgets/LinkResolve.h"
#include "tests/support/AsOrdinaryUser.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// One case for either text helper: the input path, the output it must give, and a name that
// PrintTo shows in place of the whole value.
struct TextCase {
    const char* name;
    std::string path;
    std::string expected;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class NormalisePathText : public testing::TestWithParam<TextCase> {};

TEST_P(NormalisePathText, TidiesByTextAlone)
{
    // The leading :: reaches the free function, which the fixture class of the same name would
    // otherwise hide.
    EXPECT_EQ(::NormalisePathText(GetParam().path), GetParam().expected);
}

// Traced: "/x/./../b" drops the dot, then the dot-dot removes x, giving "/b". In "a/../../b/.." a
// cancels, the second dot-dot has nothing to remove and stays, and b cancels, leaving "..". A path
// ending in . or .. still names a folder, so its result ends in a slash.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalisePathText,
    testing::Values(
        TextCase{"Empty", "", ""}, TextCase{"Root", "/", "/"}, TextCase{"AlreadyTidy", "/a/b", "/a/b"},
        TextCase{"DotDropped", "/a/./b", "/a/b"}, TextCase{"FinalDotStillNamesAFolder", "/a/./b/.", "/a/b/"},
        TextCase{"DotDotRemovesTheOneBefore", "/x/y/../b", "/x/b"}, TextCase{"DotDotAfterDot", "/x/./../b", "/b"},
        TextCase{"NeverAboveTheRoot", "/../a/../../b", "/b"}, TextCase{"BackToTheRoot", "/a/b/../..", "/"},
        TextCase{"RepeatedSlashesAreOne", "//a///b", "/a/b"}, TextCase{"TrailingSlashIsKept", "//a///b//", "/a/b/"},
        TextCase{"DotsInNamesAreNames", "/a/.../..b/c..", "/a/.../..b/c.."},
        TextCase{"Mixed", "/a/b/../../c/./d/e/../", "/c/d/"}, TextCase{"FinalDotDotNamesAFolder", "/a/b/c/..", "/a/b/"},
        TextCase{"DotDotAfterRepeatedSlashes", "/a/b//../c", "/a/c"}, TextCase{"Relative", "./a/../b/c", "b/c"},
        TextCase{"RelativeKeepsLeadingDotDot", "a/../../b/..", ".."}, TextCase{"RelativeUp", "../x", "../x"},
        TextCase{"RelativeToNothing", "a/..", "."}),
    CaseName());

class FolderPart : public testing::TestWithParam<TextCase> {};

TEST_P(FolderPart, KeepsUpToTheLastSlash)
{
    EXPECT_EQ(::FolderPart(GetParam().path), GetParam().expected);
}

// A path with no slash has no folder part and gives the empty string; a path already ending in a
// slash comes back whole.
INSTANTIATE_TEST_SUITE_P(Cases, FolderPart,
                         testing::Values(TextCase{"File", "/x/y/book.pdf", "/x/y/"},
                                         TextCase{"InTheRoot", "/book.pdf", "/"},
                                         TextCase{"EndsInSlash", "/x/y/", "/x/y/"}, TextCase{"NoSlash", "book.pdf", ""},
                                         TextCase{"Empty", "", ""}),
                         CaseName());

TEST(ResolveLinks, EmptyStaysEmpty)
{
    EXPECT_EQ(ResolveLinks(""), "");
}

TEST(ResolveLinks, RelativeTargetIsReadFromTheLinksFolder)
{
    ScratchFolder t;
    const std::string b = t.Write("x/b");
    // The link sits in x/y, so "../b" is read from there and reaches x/b.
    EXPECT_EQ(ResolveLinks(t.MakeLink("x/y/l", "../b")), b);
}

TEST(ResolveLinks, AbsoluteTargetReplacesThePath)
{
    ScratchFolder t;
    const std::string real = t.Write("docs/real.pdf");
    EXPECT_EQ(ResolveLinks(t.MakeLink("l", real)), real);
}

TEST(ResolveLinks, FollowsAChainToItsEnd)
{
    ScratchFolder t;
    const std::string last = t.Write("final.pdf");
    t.MakeLink("sub/l3", "../final.pdf");
    t.MakeLink("l2", t.PathOf("sub/l3"));
    // l1 reaches l2 relatively, l2 holds the absolute path of sub/l3, and sub/l3 climbs back with
    // "../final.pdf", so relative and absolute steps mix in one chain.
    EXPECT_EQ(ResolveLinks(t.MakeLink("l1", "./l2")), last);
}

TEST(ResolveLinks, TargetWithDotAndDotDotIsTidied)
{
    ScratchFolder t;
    const std::string b = t.Write("f/b");
    t.MakeFolder("f/a");
    EXPECT_EQ(ResolveLinks(t.MakeLink("f/l", "./a/../b")), b);
}

TEST(ResolveLinks, LongTargetIsReadWhole)
{
    ScratchFolder t;
    const std::string b = t.Write("b");
    std::string target;
    // Each pass adds two bytes, so the loop stops at 1,500 and the target with its b is 1,501
    // bytes; only if it is read whole is b found.
    while (target.size() < 1500)
        target += "./";
    EXPECT_EQ(ResolveLinks(t.MakeLink("l", target + "b")), b);
}

TEST(ResolveLinks, LinkAmongTheFoldersStaysInTheText)
{
    ScratchFolder t;
    t.MakeFolder("deep/real");
    t.Write("deep/real/book.pdf");
    t.MakeLink("folder", "deep/real");
    // folder is itself a link, yet the result keeps it in the text.
    EXPECT_EQ(ResolveLinks(t.PathOf("folder/book.pdf")), t.PathOf("folder/book.pdf"));

    // "../b" is taken from the text "folder/", not from where "folder" leads.
    const std::string byText = t.Write("b");
    t.Write("deep/b");
    EXPECT_EQ(ResolveLinks(t.MakeLink("deep/real/l", "../b")), t.PathOf("deep/b"));
    // Through folder, l is the same link as deep/real/l, but its "../b" is read from the text
    // folder/, reaching the top-level b instead of deep/b.
    EXPECT_EQ(ResolveLinks(t.PathOf("folder/l")), byText);
}

TEST(ResolveLinks, PathsThatAreNoLinksStay)
{
    ScratchFolder t;
    const std::string file = t.Write("plain.pdf");
    EXPECT_EQ(ResolveLinks(file), file);
    const std::string folder = t.MakeFolder("dir");
    EXPECT_EQ(ResolveLinks(folder), folder);
    EXPECT_EQ(ResolveLinks(t.PathOf("missing/book.pdf")), t.PathOf("missing/book.pdf"));
    EXPECT_EQ(ResolveLinks(t.PathOf("plain.pdf/inside")), t.PathOf("plain.pdf/inside"));
}

TEST(ResolveLinks, DanglingLinkGivesItsOwnPath)
{
    ScratchFolder t;
    const std::string link = t.MakeLink("l", "missing.pdf");
    EXPECT_EQ(ResolveLinks(link), link);
    // Also when the dangling link comes later in the chain.
    const std::string first = t.MakeLink("first", "l");
    // The result is the path passed in, not l, the last link that still existed.
    EXPECT_EQ(ResolveLinks(first), first);
}

TEST(ResolveLinks, TargetThroughAFileGivesTheOwnPath)
{
    ScratchFolder t;
    t.Write("plain.pdf");
    const std::string link = t.MakeLink("l", "plain.pdf/x");
    EXPECT_EQ(ResolveLinks(link), link);
}

TEST(ResolveLinks, LinksPointingAtEachOtherGiveTheOwnPath)
{
    ScratchFolder t;
    const std::string a = t.MakeLink("a", "b");
    const std::string b = t.MakeLink("b", t.PathOf("a"));
    EXPECT_EQ(ResolveLinks(a), a);
    EXPECT_EQ(ResolveLinks(b), b);
    const std::string self = t.MakeLink("self", "./self");
    EXPECT_EQ(ResolveLinks(self), self);
}

TEST(ResolveLinks, ChainComingBackToALinkPassedOnTheWayGivesTheConfirmedPath)
{
    // x -> a -> b -> a: the loop is noticed at a, not at x.
    ScratchFolder t;
    t.MakeLink("a", "b");
    t.MakeLink("b", "a");
    const std::string x = t.MakeLink("x", "a");
    EXPECT_EQ(ResolveLinks(x), x);
}

TEST(ResolveLinks, TargetEndingInASlashMustBeAFolder)
{
    ScratchFolder t;
    t.Write("b");
    const std::string toFile = t.MakeLink("l", "b/");
    EXPECT_EQ(ResolveLinks(toFile), toFile) << "b is a file, so b/ names nothing";
    const std::string doubled = t.MakeLink("l2", "b//");
    EXPECT_EQ(ResolveLinks(doubled), doubled);
    const std::string dotted = t.MakeLink("l3", "b/.");
    EXPECT_EQ(ResolveLinks(dotted), dotted);

    // A folder is what such a target names: that is where the chain ends.
    t.MakeFolder("d");
    // A target ending in a slash is followed when it names a folder, and the result keeps the
    // slash as written.
    EXPECT_EQ(ResolveLinks(t.MakeLink("l4", "d/")), t.PathOf("d/"));
    // Doubled slashes inside a target mean one.
    const std::string inside = t.Write("d/book.pdf");
    EXPECT_EQ(ResolveLinks(t.MakeLink("l5", "d//book.pdf")), inside);
}

TEST(ResolveLinks, EndlessChainThroughAFolderLinkGivesTheOwnPath)
{
    ScratchFolder t;
    // d leads to the scratch folder itself, so d/l names l again and the chain never ends.
    t.MakeLink("d", ".");
    const std::string link = t.MakeLink("l", "d/l");
    EXPECT_EQ(ResolveLinks(link), link);
}

TEST(ResolveLinks, DeniedAccessGivesTheOwnPath)
{
    AsOrdinaryUser user; // access is never denied to root
    // If Enter fails, the test ends here and passes without checking anything.
    if (!user.Enter())
        return;
    ScratchFolder t;
    t.Write("locked/book.pdf");
    const std::string link = t.MakeLink("l", "locked/book.pdf");
    // With every permission gone from locked, the link's target can no longer be looked at.
    fs::permissions(t.PathOf("locked"), fs::perms::none);
    EXPECT_EQ(ResolveLinks(link), link);
}

} // namespace
