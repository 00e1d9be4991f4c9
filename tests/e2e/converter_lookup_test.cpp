// Which "vornu" runs: the current folder's first, then the PATH entries in
// order, empty ones skipped. One that is missing, or found and not runnable,
// gives an error box that says why and leaves the memo as it was.

#include <gtest/gtest.h>

#include <algorithm>

#include "AppSession.h"
#include "E2eSupport.h"
#include "tests/support/CaseName.h"

namespace {

enum class InFolder { Nothing, Script, Directory, NoRunPermission, NotAProgram };

const std::string kFromFolder = "from the current folder";
const std::string kFromPath = "from PATH"; // what the recording converter prints

struct LookupCase {
    const char* name = "";
    InFolder inFolder = InFolder::Nothing; // what is named "vornu" in the current folder
    std::optional<std::string> path = {};  // "<fixture>" stands for the recording converter's folder
    std::string memo = {};                 // the memo afterwards, when no box is expected
    std::string boxMessage = {};           // the error's message, when a box is expected
};

void PrintTo(const LookupCase& c, std::ostream* out)
{
    *out << c.name;
}

void PutInFolder(const ScratchFolder& folder, InFolder what)
{
    using std::filesystem::perms;
    switch (what) {
    case InFolder::Nothing: break;
    case InFolder::Script: folder.Write("vornu", "#!/bin/sh\necho '" + kFromFolder + "'\n", perms(0755)); break;
    case InFolder::Directory: folder.MakeFolder("vornu"); break;
    case InFolder::NoRunPermission:
        // A copy of a real converter: only the missing permission stops it.
        std::filesystem::copy_file(kFixtureDir / "vornu", folder.PathOf("vornu"));
        std::filesystem::permissions(folder.PathOf("vornu"), perms(0644));
        break;
    case InFolder::NotAProgram: folder.Write("vornu", "this is no program\n", perms(0755)); break;
    }
}

std::string Expanded(std::string path)
{
    const std::string placeholder = "<fixture>";
    for (std::size_t at; (at = path.find(placeholder)) != std::string::npos;)
        path.replace(at, placeholder.size(), kFixtureDir.string());
    return path;
}

class ConverterLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ConverterLookupTest, RunsTheRightConverterOrSaysWhyNot)
{
    const LookupCase& c = GetParam();
    const ScratchFolder folder;
    PutInFolder(folder, c.inFolder);
    std::optional<std::string> path;
    if (c.path)
        path = Expanded(*c.path);
    AppSession app({.directory = folder.Path(), .path = path, .environment = {"VORNU_STDOUT_TEXT=" + kFromPath}});

    app.TypeInto(mainwindow::kMemo, "kept text");
    app.ClickMain(mainwindow::kConvert);
    if (c.boxMessage.empty()) {
        EXPECT_EQ(app.MemoText(), c.memo);
        EXPECT_FALSE(app.ErrorBoxShown());
    } else {
        const Window box = app.WaitForErrorBox();
        EXPECT_EQ(app.Children(), std::vector<pid_t>{}) << "a failed start leaves no child";
        EXPECT_EQ(app.ErrorBoxText(box), ErrorBoxTextFor(c.boxMessage));
        app.Key("Return");
        app.WaitUntilGone(box);
        EXPECT_EQ(app.MemoText(), "kept text");
    }
    EXPECT_EQ(app.Children(), std::vector<pid_t>{});
}

const std::string kNotFound = "Executable not found: \"vornu\"";
const std::string kNoPermission = "Failed to execute \"vornu\": Permission denied";

std::string WithBackslashes(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    Lookup, ConverterLookupTest,
    ::testing::Values(
        LookupCase{.name = "OnPath", .path = "<fixture>", .memo = kFromPath},
        LookupCase{.name = "LaterPathEntry", .path = "/nonexistent/folder:<fixture>", .memo = kFromPath},
        LookupCase{.name = "EmptyEntriesSkipped", .path = "::<fixture>:", .memo = kFromPath},
        LookupCase{.name = "BackslashesAsSlashes", .path = WithBackslashes(kFixtureDir.string()), .memo = kFromPath},
        LookupCase{.name = "CurrentFolderWinsOverPath",
                   .inFolder = InFolder::Script,
                   .path = "<fixture>",
                   .memo = kFromFolder},
        LookupCase{.name = "CurrentFolderWithoutPath", .inFolder = InFolder::Script, .memo = kFromFolder},
        LookupCase{.name = "NowhereOnPath", .path = "/nonexistent/folder", .boxMessage = kNotFound},
        LookupCase{.name = "OnlyEmptyEntries", .path = "::", .boxMessage = kNotFound},
        LookupCase{.name = "NoPathAtAll", .boxMessage = kNotFound},
        // Found first in the current folder, so the runnable one on PATH
        // is never tried. As root too: execve wants some run permission.
        LookupCase{.name = "DirectoryInCurrentFolder",
                   .inFolder = InFolder::Directory,
                   .path = "<fixture>",
                   .boxMessage = kNoPermission},
        LookupCase{.name = "NoRunPermissionInCurrentFolder",
                   .inFolder = InFolder::NoRunPermission,
                   .path = "<fixture>",
                   .boxMessage = kNoPermission},
        LookupCase{.name = "NotAProgramInCurrentFolder",
                   .inFolder = InFolder::NotAProgram,
                   .path = "<fixture>",
                   .boxMessage = "Failed to execute \"vornu\": Exec format error"}),
    CaseName());

} // namespace
