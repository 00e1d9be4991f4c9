#include "platform/widgets/LinkResolve.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct TextCase {
    const char* name;
    std::string path;
    std::string expected;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string CaseName(const testing::TestParamInfo<TextCase>& info)
{
    return info.param.name;
}

class NormalisePathText : public testing::TestWithParam<TextCase> {};

TEST_P(NormalisePathText, TidiesByTextAlone)
{
    EXPECT_EQ(::NormalisePathText(GetParam().path), GetParam().expected);
}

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
    CaseName);

class FolderPart : public testing::TestWithParam<TextCase> {};

TEST_P(FolderPart, KeepsUpToTheLastSlash)
{
    EXPECT_EQ(::FolderPart(GetParam().path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderPart,
                         testing::Values(TextCase{"File", "/x/y/book.pdf", "/x/y/"},
                                         TextCase{"InTheRoot", "/book.pdf", "/"},
                                         TextCase{"EndsInSlash", "/x/y/", "/x/y/"}, TextCase{"NoSlash", "book.pdf", ""},
                                         TextCase{"Empty", "", ""}),
                         CaseName);

// A folder of our own under the system's temporary folder, removed with all
// it holds when the test ends.
class TempTree {
public:
    TempTree()
    {
        std::string name = (fs::temp_directory_path() / "link-resolve-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        root_ = name;
    }
    ~TempTree()
    {
        std::error_code ignored;
        fs::permissions(root_ / "locked", fs::perms::owner_all, ignored);
        fs::remove_all(root_, ignored);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    std::string Path(const std::string& relative) const { return (root_ / relative).string(); }
    std::string File(const std::string& relative) const
    {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << "x";
        return Path(relative);
    }
    std::string Folder(const std::string& relative) const
    {
        fs::create_directories(root_ / relative);
        return Path(relative);
    }
    std::string Link(const std::string& relative, const std::string& target) const
    {
        fs::create_directories((root_ / relative).parent_path());
        fs::create_symlink(target, root_ / relative);
        return Path(relative);
    }

private:
    fs::path root_;
};

TEST(ResolveLinks, EmptyStaysEmpty)
{
    EXPECT_EQ(ResolveLinks(""), "");
}

TEST(ResolveLinks, RelativeTargetIsReadFromTheLinksFolder)
{
    TempTree t;
    const std::string b = t.File("x/b");
    EXPECT_EQ(ResolveLinks(t.Link("x/y/l", "../b")), b);
}

TEST(ResolveLinks, AbsoluteTargetReplacesThePath)
{
    TempTree t;
    const std::string real = t.File("docs/real.pdf");
    EXPECT_EQ(ResolveLinks(t.Link("l", real)), real);
}

TEST(ResolveLinks, FollowsAChainToItsEnd)
{
    TempTree t;
    const std::string last = t.File("final.pdf");
    t.Link("sub/l3", "../final.pdf");
    t.Link("l2", t.Path("sub/l3"));
    EXPECT_EQ(ResolveLinks(t.Link("l1", "./l2")), last);
}

TEST(ResolveLinks, TargetWithDotAndDotDotIsTidied)
{
    TempTree t;
    const std::string b = t.File("f/b");
    t.Folder("f/a");
    EXPECT_EQ(ResolveLinks(t.Link("f/l", "./a/../b")), b);
}

TEST(ResolveLinks, LongTargetIsReadWhole)
{
    TempTree t;
    const std::string b = t.File("b");
    std::string target;
    while (target.size() < 1500)
        target += "./";
    EXPECT_EQ(ResolveLinks(t.Link("l", target + "b")), b);
}

TEST(ResolveLinks, LinkAmongTheFoldersStaysInTheText)
{
    TempTree t;
    t.Folder("deep/real");
    t.File("deep/real/book.pdf");
    t.Link("folder", "deep/real");
    EXPECT_EQ(ResolveLinks(t.Path("folder/book.pdf")), t.Path("folder/book.pdf"));

    // "../b" is taken from the text "folder/", not from where "folder" leads.
    const std::string byText = t.File("b");
    t.File("deep/b");
    EXPECT_EQ(ResolveLinks(t.Link("deep/real/l", "../b")), t.Path("deep/b"));
    EXPECT_EQ(ResolveLinks(t.Path("folder/l")), byText);
}

TEST(ResolveLinks, PathsThatAreNoLinksStay)
{
    TempTree t;
    const std::string file = t.File("plain.pdf");
    EXPECT_EQ(ResolveLinks(file), file);
    const std::string folder = t.Folder("dir");
    EXPECT_EQ(ResolveLinks(folder), folder);
    EXPECT_EQ(ResolveLinks(t.Path("missing/book.pdf")), t.Path("missing/book.pdf"));
    EXPECT_EQ(ResolveLinks(t.Path("plain.pdf/inside")), t.Path("plain.pdf/inside"));
}

TEST(ResolveLinks, DanglingLinkGivesItsOwnPath)
{
    TempTree t;
    const std::string link = t.Link("l", "missing.pdf");
    EXPECT_EQ(ResolveLinks(link), link);
    // Also when the dangling link comes later in the chain.
    const std::string first = t.Link("first", "l");
    EXPECT_EQ(ResolveLinks(first), first);
}

TEST(ResolveLinks, TargetThroughAFileGivesTheOwnPath)
{
    TempTree t;
    t.File("plain.pdf");
    const std::string link = t.Link("l", "plain.pdf/x");
    EXPECT_EQ(ResolveLinks(link), link);
}

TEST(ResolveLinks, LinksPointingAtEachOtherGiveTheOwnPath)
{
    TempTree t;
    const std::string a = t.Link("a", "b");
    const std::string b = t.Link("b", t.Path("a"));
    EXPECT_EQ(ResolveLinks(a), a);
    EXPECT_EQ(ResolveLinks(b), b);
    const std::string self = t.Link("self", "./self");
    EXPECT_EQ(ResolveLinks(self), self);
}

TEST(ResolveLinks, ChainComingBackToALinkPassedOnTheWayGivesTheConfirmedPath)
{
    // x -> a -> b -> a: the loop is noticed at a, not at x.
    TempTree t;
    t.Link("a", "b");
    t.Link("b", "a");
    const std::string x = t.Link("x", "a");
    EXPECT_EQ(ResolveLinks(x), x);
}

TEST(ResolveLinks, TargetEndingInASlashMustBeAFolder)
{
    TempTree t;
    t.File("b");
    const std::string toFile = t.Link("l", "b/");
    EXPECT_EQ(ResolveLinks(toFile), toFile) << "b is a file, so b/ names nothing";
    const std::string doubled = t.Link("l2", "b//");
    EXPECT_EQ(ResolveLinks(doubled), doubled);
    const std::string dotted = t.Link("l3", "b/.");
    EXPECT_EQ(ResolveLinks(dotted), dotted);

    // A folder is what such a target names: that is where the chain ends.
    t.Folder("d");
    EXPECT_EQ(ResolveLinks(t.Link("l4", "d/")), t.Path("d/"));
    // Doubled slashes inside a target mean one.
    const std::string inside = t.File("d/book.pdf");
    EXPECT_EQ(ResolveLinks(t.Link("l5", "d//book.pdf")), inside);
}

TEST(ResolveLinks, EndlessChainThroughAFolderLinkGivesTheOwnPath)
{
    TempTree t;
    t.Link("d", ".");
    const std::string link = t.Link("l", "d/l");
    EXPECT_EQ(ResolveLinks(link), link);
}

TEST(ResolveLinks, DeniedAccessGivesTheOwnPath)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "access is never denied to root";
    TempTree t;
    t.File("locked/book.pdf");
    const std::string link = t.Link("l", "locked/book.pdf");
    fs::permissions(t.Path("locked"), fs::perms::none);
    EXPECT_EQ(ResolveLinks(link), link);
}

} // namespace
