// Finding the program: the current directory first, then each PATH entry.

#include "platform/process/ExecutableLookup.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// A folder tree made for the lookup, and the current directory inside it:
//   here/                 the current directory, with or without "vornu"
//   empty/                nothing in it
//   plain/vornu           a file without permission to run
//   folder/vornu/         a directory
//   runnable/vornu        a program
class LookupTree {
public:
    explicit LookupTree(bool vornuHere)
    {
        for (const char* folder : {"here", "empty", "plain", "folder/vornu", "runnable"})
            folder_.MakeFolder(folder);
        folder_.Write("plain/vornu", "", fs::perms(0644));
        folder_.Write("runnable/vornu", "", fs::perms(0755));
        if (vornuHere)
            folder_.Write("here/vornu", "", fs::perms(0644));
        inHere_.emplace(folder_.PathOf("here"));
    }

    // Replaces every "<root>" in `text` by the tree's folder, and every
    // "<root-relative>" by that folder without its leading '/'.
    std::string Expand(std::string text) const
    {
        const std::string& root = folder_.Path();
        for (std::size_t at; (at = text.find("<root-relative>")) != std::string::npos;)
            text.replace(at, 15, root.substr(1));
        for (std::size_t at; (at = text.find("<root>")) != std::string::npos;)
            text.replace(at, 6, root);
        return text;
    }

private:
    ScratchFolder folder_;
    std::optional<EnterDirectory> inHere_; // left before the folder goes
};

struct LookupCase {
    const char* name;
    bool vornuHere;      // a non-runnable file "vornu" in the current directory
    const char* lookFor; // the name asked for, expanded like path
    const char* path;    // the PATH value, "<root>" for the tree's folder; nullptr for none
    const char* found;   // what the lookup returns, "<root>" expanded; nullptr for nothing
};

// Names the case in test reports instead of dumping its bytes.
void PrintTo(const LookupCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExecutableLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(ExecutableLookup, FindsWhatExistsFirst)
{
    const LookupCase& c = GetParam();
    const LookupTree tree(c.vornuHere);
    const std::string path = c.path ? tree.Expand(c.path) : std::string();

    const std::optional<std::string> found = FindExecutable(tree.Expand(c.lookFor), c.path ? path.c_str() : nullptr);

    if (c.found == nullptr)
        EXPECT_EQ(found, std::nullopt);
    else
        EXPECT_EQ(found, tree.Expand(c.found));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExecutableLookup,
    testing::Values(
        // The current directory comes first and its name is used unchanged,
        // even when the file there cannot be run.
        LookupCase{"CurrentDirectoryBeforePath", true, "vornu", "<root>/runnable", "vornu"},
        LookupCase{"CurrentDirectoryWithoutPath", true, "vornu", nullptr, "vornu"},
        LookupCase{"CurrentDirectoryWithEmptyPath", true, "vornu", "", "vornu"},
        LookupCase{"RelativeNameInCurrentDirectory", false, "../plain/vornu", "<root>/runnable", "../plain/vornu"},
        // Then the PATH entries in order; existence is all that counts.
        LookupCase{"FirstEntryThatHasIt", false, "vornu", "<root>/empty:<root>/runnable:<root>/plain",
                   "<root>/runnable/vornu"},
        LookupCase{"FileWithoutPermissionToRunCounts", false, "vornu", "<root>/empty:<root>/plain:<root>/runnable",
                   "<root>/plain/vornu"},
        LookupCase{"DirectoryCounts", false, "vornu", "<root>/folder:<root>/runnable", "<root>/folder/vornu"},
        LookupCase{"MissingEntryIsPassedOver", false, "vornu", "<root>/missing:<root>/runnable",
                   "<root>/runnable/vornu"},
        LookupCase{"RelativeEntry", false, "vornu", "../empty:../runnable", "../runnable/vornu"},
        // Empty entries are skipped: they do not mean the current directory,
        // and they do not make "/vornu" of the name.
        LookupCase{"EmptyEntriesSkipped", false, "vornu", "::<root>/empty:::<root>/plain:", "<root>/plain/vornu"},
        LookupCase{"OnlyEmptyEntries", false, "vornu", ":::", nullptr},
        LookupCase{"EmptyEntryIsNotTheRoot", false, "<root-relative>/runnable/vornu", "::", nullptr},
        LookupCase{"NameWithFolderJoinedToEntry", false, "runnable/vornu", "<root>/empty:<root>",
                   "<root>/runnable/vornu"},
        // Backslashes become slashes before the split; no doubled slash.
        LookupCase{"Backslashes", false, "vornu", "<root>\\empty:<root>\\runnable", "<root>/runnable/vornu"},
        LookupCase{"TrailingSlash", false, "vornu", "<root>/runnable/", "<root>/runnable/vornu"},
        LookupCase{"TrailingBackslash", false, "vornu", "<root>\\plain\\", "<root>/plain/vornu"},
        // Nothing found.
        LookupCase{"NowhereOnPath", false, "vornu", "<root>/empty:<root>/missing", nullptr},
        LookupCase{"NoPath", false, "vornu", nullptr, nullptr}, LookupCase{"EmptyPath", false, "vornu", "", nullptr},
        LookupCase{"EmptyNameIsNeverFound", false, "", "<root>/empty:<root>/runnable", nullptr}),
    CaseName());

} // namespace
