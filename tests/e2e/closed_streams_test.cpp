// Started with standard streams closed, the program still opens its window
// and runs the converter, even when the toolkit has warnings to print: they
// must not land in the X connection.

#include <gtest/gtest.h>

#include "AppSession.h"
#include "E2eSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestSupport.h"

namespace {

struct ClosedCase {
    const char* name;
    std::vector<int> closed; // of 0, 1, 2
};

void PrintTo(const ClosedCase& c, std::ostream* out)
{
    *out << c.name;
}

class ClosedStreamsTest : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedStreamsTest, WindowOpensAndConvertWorksDespiteToolkitWarnings)
{
    const ClosedCase& c = GetParam();
    const ScratchFolder folder;
    // The toolkit reads this at its start and warns about its second line.
    const std::filesystem::path rc = folder.Write("broken.rc", "style \"broken\" {\n    bg[NORMAL] = @@@\n");
    AppSession app({.directory = folder.Path(),
                    .path = kFixtureDir.string(),
                    .environment = {"GTK2_RC_FILES=" + rc.string(), "VORNU_STDOUT_TEXT=converted\n"},
                    .closedStreams = c.closed});

    app.MainWindow();
    app.ClickMain(mainwindow::kConvert);
    EXPECT_EQ(app.MemoText(), "converted");
    EXPECT_FALSE(app.ErrorBoxShown());

    app.X().SendDeleteWindow(app.MainWindow());
    EXPECT_EQ(app.WaitForExit(), 0);
    // Where standard error is open the warning shows, so the case with it
    // closed does meet one.
    if (c.closed.empty()) {
        EXPECT_NE(app.Stderr().find("broken.rc:2:"), std::string::npos) << app.Stderr();
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, ClosedStreamsTest,
                         ::testing::Values(ClosedCase{"NoneClosed", {}}, ClosedCase{"ErrorClosed", {2}}), CaseName());

} // namespace
