// The error box of a failed run: titled with the application's title, modal
// for the main window (unless "--lcl-no-transient"); OK goes on with the
// window as it was, Cancel ends the program at once with status 0.

#include <gtest/gtest.h>

#include "AppSession.h"
#include "E2eSupport.h"

namespace {

// A PATH holding no "vornu": every "Convert" fails.
AppOptions WithoutConverter(const ScratchFolder& folder, std::vector<std::string> arguments = {})
{
    return {.arguments = std::move(arguments), .directory = folder.Path(), .path = folder.MakeFolder("empty")};
}

TEST(ErrorBoxTest, OkByKeyOrClickGoesOnWithTheWindowAsItWas)
{
    const ScratchFolder folder;
    AppSession app(WithoutConverter(folder));
    app.TypeInto(mainwindow::kMemo, "kept text");

    app.ClickMain(mainwindow::kConvert);
    const Window first = app.WaitForErrorBox();
    EXPECT_EQ(app.X().TransientFor(first), app.MainWindow());
    app.Focus(first);
    app.Key("Return"); // OK is the default button
    app.WaitUntilGone(first);
    EXPECT_EQ(app.MemoText(), "kept text");

    app.ClickMain(mainwindow::kConvert);
    const Window second = app.WaitForErrorBox();
    app.ClickErrorBoxButton(second, errorbox::kOkFromCorner);
    app.WaitUntilGone(second);
    EXPECT_EQ(app.MemoText(), "kept text");
    EXPECT_TRUE(app.Running());
}

TEST(ErrorBoxTest, CancelEndsTheProgramAtOnceWithStatusZero)
{
    const ScratchFolder folder;
    AppSession app(WithoutConverter(folder));
    app.ClickMain(mainwindow::kConvert);
    const Window box = app.WaitForErrorBox();
    app.ClickErrorBoxButton(box, errorbox::kCancelFromCorner);
    EXPECT_EQ(app.WaitForExit(), 0);
    EXPECT_EQ(app.Stdout(), "");
}

struct TransientCase {
    const char* name;
    std::vector<std::string> arguments;
    bool transient;
};

void PrintTo(const TransientCase& c, std::ostream* out)
{
    *out << c.name;
}

class ErrorBoxTransientTest : public ::testing::TestWithParam<TransientCase> {};

TEST_P(ErrorBoxTransientTest, BoxIsTransientForTheMainWindowUnlessAskedNotToBe)
{
    const ScratchFolder folder;
    AppSession app(WithoutConverter(folder, GetParam().arguments));
    app.ClickMain(mainwindow::kConvert);
    const Window box = app.WaitForErrorBox();
    const std::optional<Window> parent = app.X().TransientFor(box);
    if (GetParam().transient)
        EXPECT_EQ(parent, app.MainWindow());
    else
        EXPECT_EQ(parent, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ErrorBoxTransientTest,
    ::testing::Values(TransientCase{"Plain", {}, true}, TransientCase{"NoTransient", {"--lcl-no-transient"}, false},
                      TransientCase{"NoTransientAmongOthers", {"a.pdf", "--lcl-no-transient"}, false}),
    [](const ::testing::TestParamInfo<TransientCase>& info) { return std::string(info.param.name); });

} // namespace
