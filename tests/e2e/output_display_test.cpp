// What the converter writes to standard output replaces the memo's text,
// whatever it writes, however much, and however it ends; no error box.

#include <gtest/gtest.h>

#include <cstdio>

#include "AppSession.h"
#include "E2eSupport.h"
#include "tests/support/CaseName.h"

namespace {

struct OutputCase {
    const char* name = "";
    std::vector<std::string> converter = {}; // VORNU_* settings of the recording converter
    std::string stdoutFile = {};             // when set, the converter copies these bytes to standard output
    std::string expected = {};               // the memo's text afterwards
};

void PrintTo(const OutputCase& c, std::ostream* out)
{
    *out << c.name;
}

// What VORNU_INTERLEAVE_BYTES=n writes to standard output, as the memo shows
// it: records of 16 bytes holding their own offset, the last line end dropped.
std::string InterleavedRecords(std::size_t total)
{
    std::string text;
    char record[17];
    for (std::size_t offset = 0; offset < total; offset += 16) {
        std::snprintf(record, sizeof record, "%015zx\n", offset);
        text += record;
    }
    text.resize(total);
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

const std::string kReplacement = "\xEF\xBF\xBD"; // U+FFFD

class OutputDisplayTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(OutputDisplayTest, MemoShowsTheOutputInPlaceOfWhatWasTyped)
{
    const OutputCase& c = GetParam();
    const ScratchFolder folder;
    std::vector<std::string> environment = c.converter;
    if (!c.stdoutFile.empty())
        environment.push_back("VORNU_STDOUT_FILE=" + folder.Write("output.bin", c.stdoutFile));
    AppSession app({.directory = folder.Path(), .path = kFixtureDir.string(), .environment = environment});

    app.TypeInto(mainwindow::kMemo, "typed before the run");
    app.ClickMain(mainwindow::kConvert);
    const std::string shown = app.MemoText();

    EXPECT_TRUE(shown == c.expected) << FirstDifference(shown, c.expected);
    EXPECT_FALSE(app.ErrorBoxShown());
    EXPECT_EQ(app.Children(), std::vector<pid_t>{});
    EXPECT_TRUE(app.Running());
}

INSTANTIATE_TEST_SUITE_P(
    Converter, OutputDisplayTest,
    ::testing::Values(
        OutputCase{.name = "FinalLineEnd", .converter = {"VORNU_STDOUT_TEXT=a\nb\n"}, .expected = "a\nb"},
        OutputCase{.name = "NoFinalLineEnd", .converter = {"VORNU_STDOUT_TEXT=a\nb"}, .expected = "a\nb"},
        OutputCase{.name = "CarriageReturns", .converter = {"VORNU_STDOUT_TEXT=x\r\ny\rz\n"}, .expected = "x\ny\nz"},
        OutputCase{.name = "LineFeedThenCarriageReturn", .converter = {"VORNU_STDOUT_TEXT=\n\r"}, .expected = "\n"},
        OutputCase{.name = "NothingAtAll", .expected = ""},
        OutputCase{.name = "StandardErrorOnly", .converter = {"VORNU_STDERR_TEXT=only an error\n"}, .expected = ""},
        OutputCase{.name = "NonZeroExit",
                   .converter = {"VORNU_STDOUT_TEXT=half done\n", "VORNU_EXIT=3"},
                   .expected = "half done"},
        OutputCase{.name = "KilledBySignal",
                   .converter = {"VORNU_STDOUT_TEXT=cut short\n", "VORNU_KILL_SELF=9"},
                   .expected = "cut short"},
        OutputCase{.name = "MegabyteOnEachStreamInterleaved",
                   .converter = {"VORNU_INTERLEAVE_BYTES=1048576"},
                   .expected = InterleavedRecords(1048576)},
        OutputCase{.name = "InvalidUtf8",
                   .converter = {"VORNU_STDOUT_TEXT=ok \xFF\xC3 end\nnext"},
                   .expected = "ok " + kReplacement + kReplacement + " end\nnext"},
        OutputCase{.name = "NulByte",
                   .stdoutFile = std::string("a\0b\nafter the nul\n", 18),
                   .expected = "a" + kReplacement + "b\nafter the nul"}),
    CaseName());

} // namespace
