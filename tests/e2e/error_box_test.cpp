// The error box of a failed run: titled with the application's title, modal
// for the main window (unless "--lcl-no-transient"); OK (by Return or a
// click), Escape and the window manager's close go on with the window as it
// was; Cancel (by a click or Alt+C) ends the program at once with status 0.

#include <gtest/gtest.h>

#include <algorithm>

#include "AppSession.h"
#include "E2eSupport.h"
#include "tests/support/CaseName.h"

namespace {

// A PATH holding no "vornu": every "Convert" fails.
AppOptions WithoutConverter(const ScratchFolder& folder, std::vector<std::string> arguments = {})
{
    return {.arguments = std::move(arguments), .directory = folder.Path(), .path = folder.MakeFolder("empty")};
}

// One way of answering the box, and whether it ends the program.
struct Answer {
    const char* name;
    void (*give)(AppSession& app, Window box);
    bool endsProgram;
};

void PrintTo(const Answer& answer, std::ostream* out)
{
    *out << answer.name;
}

void PressReturn(AppSession& app, Window box)
{
    app.Focus(box);
    app.Key("Return"); // OK is the default button
}

void ClickOk(AppSession& app, Window box)
{
    app.ClickErrorBoxButton(box, errorbox::kOkFromCorner);
}

void PressEscape(AppSession& app, Window box)
{
    app.Focus(box);
    app.Key("Escape");
}

// No window manager runs: the test sends what one sends for its close button.
void CloseFromWindowManager(AppSession& app, Window box)
{
    app.X().SendDeleteWindow(box);
}

void ClickCancel(AppSession& app, Window box)
{
    app.ClickErrorBoxButton(box, errorbox::kCancelFromCorner);
}

void PressAltC(AppSession& app, Window box)
{
    app.Focus(box);
    app.Key("alt+c"); // the mnemonic of "_Cancel"
}

class ErrorBoxAnswerTest : public ::testing::TestWithParam<Answer> {};

TEST_P(ErrorBoxAnswerTest, GoesOnWithTheWindowAsItWasOrEndsTheProgramWithStatusZero)
{
    const Answer& answer = GetParam();
    const ScratchFolder folder;
    AppSession app(WithoutConverter(folder));
    app.TypeInto(mainwindow::kMemo, "kept text");

    app.ClickMain(mainwindow::kConvert);
    const Window first = app.WaitForErrorBox();
    EXPECT_EQ(app.X().TransientFor(first), app.MainWindow());
    // A window manager offers its close button only to a window that takes
    // WM_DELETE_WINDOW.
    const std::vector<unsigned long> protocols = app.X().Property32(first, "WM_PROTOCOLS");
    EXPECT_NE(std::find(protocols.begin(), protocols.end(), app.X().AtomOf("WM_DELETE_WINDOW")), protocols.end());

    answer.give(app, first);
    if (answer.endsProgram) {
        EXPECT_EQ(app.WaitForExit(), 0);
        EXPECT_EQ(app.Stdout(), "");
        return;
    }
    app.WaitUntilGone(first);
    EXPECT_EQ(app.MemoText(), "kept text");
    EXPECT_TRUE(app.X().Viewable(app.MainWindow()));

    // The window still works: the next run fails the same way, and the same
    // answer goes on again.
    app.ClickMain(mainwindow::kConvert);
    const Window second = app.WaitForErrorBox();
    answer.give(app, second);
    app.WaitUntilGone(second);
    EXPECT_EQ(app.MemoText(), "kept text");
    EXPECT_TRUE(app.X().Viewable(app.MainWindow()));
    EXPECT_TRUE(app.Running());
}

INSTANTIATE_TEST_SUITE_P(Answers, ErrorBoxAnswerTest,
                         ::testing::Values(Answer{"Return", PressReturn, false}, Answer{"ClickOk", ClickOk, false},
                                           Answer{"Escape", PressEscape, false},
                                           Answer{"CloseFromWindowManager", CloseFromWindowManager, false},
                                           Answer{"ClickCancel", ClickCancel, true}, Answer{"AltC", PressAltC, true}),
                         CaseName());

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
    CaseName());

} // namespace
