// The converter starts clean: end of file on standard input, only the three
// standard descriptors, default signal handling, the program's environment
// and folder; even when the program itself was started carelessly.

#include <gtest/gtest.h>

#include "AppSession.h"
#include "E2eSupport.h"

namespace {

// Matches whole entries only: a NUL is put in front so the first entry is bounded like the others,
// and a NUL must follow the entry. So "PATH=/a" is not found in "XPATH=/a\0" or in "PATH=/a/b\0",
// and an entry that ends the string with no NUL after it is not found either.
bool HoldsEntry(const std::string& nulSeparated, const std::string& entry)
{
    const std::string wrapped = std::string(1, '\0') + nulSeparated;
    return wrapped.find(std::string(1, '\0') + entry + '\0') != std::string::npos;
}

TEST(ChildEnvironmentTest, ConverterGetsOnlyWhatItShould)
{
    const ScratchFolder folder;
    const std::string prefix = folder.PathOf("run");
    AppSession app(
        {.directory = folder.Path(),
         .path = kFixtureDir.string(),
         .environment = {"VORNU_RECORD=" + prefix, "VORNU_STDOUT_TEXT=converted", "VORNU_E2E_MARKER=handed down"},
         .untidyInheritance = true});
    app.MainWindow();
    app.ClickMain(mainwindow::kConvert);
    // Asserted first because the memo shows the output only once the run has ended, so the record
    // files read below are complete.
    ASSERT_EQ(app.MemoText(), "converted");

    EXPECT_EQ(ReadFile(prefix + ".stdin"), "") << "standard input should be at its end at once";
    EXPECT_EQ(ReadFile(prefix + ".fds"), "0 1 2") << "descriptor 9 of the program must not reach the converter";
    EXPECT_EQ(ReadFile(prefix + ".signals"), "blocked:\nignored:\n");
    EXPECT_EQ(ReadFile(prefix + ".cwd"), folder.Path());
    const std::string environment = ReadFile(prefix + ".env");
    EXPECT_TRUE(HoldsEntry(environment, "VORNU_E2E_MARKER=handed down"));
    // The converter must see the same PATH that the session was given.
    EXPECT_TRUE(HoldsEntry(environment, "PATH=" + kFixtureDir.string()));
    EXPECT_TRUE(HoldsEntry(environment, "VORNU_RECORD=" + prefix));
    // Checked before indexing, so an empty record fails here and the next line never reads past
    // the end.
    ASSERT_FALSE(RecordedArguments(prefix).empty());
    EXPECT_EQ(RecordedArguments(prefix)[0], "vornu") << "argv[0] is the name as written, not the path found";

    EXPECT_EQ(app.Children(), std::vector<pid_t>{}) << "the converter must have been reaped";
}

} // namespace
