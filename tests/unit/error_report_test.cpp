#include <gtest/gtest.h>

#include <regex>

#include "platform/process/Process.h"
#include "platform/widgets/ErrorBox.h"
#include "platform/widgets/ExceptionReport.h"
#include "platform/widgets/TStrings.h"

namespace {

TEST(ErrorBoxText, AddsAFullStopOnlyWhereOneIsMissing)
{
    const std::string tail = "\r\rPress Ok to ignore and risk data corruption.\rPress Cancel to kill the program.";
    EXPECT_EQ(ErrorBoxText("Executable not found: \"vornu\""), "Executable not found: \"vornu\"." + tail);
    EXPECT_EQ(ErrorBoxText("Failed to create pipes"), "Failed to create pipes." + tail);
    EXPECT_EQ(ErrorBoxText("Ends already."), "Ends already." + tail);
    EXPECT_EQ(ErrorBoxText(""), tail);
    EXPECT_EQ(ErrorBoxText("Ends in a space "), "Ends in a space ." + tail);
}

TEST(UnhandledExceptionReport, NamesTheClassAndMessageWithATrace)
{
    std::string report;
    try {
        throw EProcess("Failed to Fork process");
    } catch (...) {
        report = UnhandledExceptionReport(std::current_exception());
    }
    const std::regex shape("An unhandled exception occurred at \\$[0-9A-F]{16} :\n"
                           "EProcess : Failed to Fork process\n"
                           "(  \\$[0-9A-F]{16}\n)+");
    EXPECT_TRUE(std::regex_match(report, shape)) << report;
}

TEST(UnhandledExceptionReport, NamesStandardExceptionsByTheirType)
{
    std::string report;
    try {
        throw std::out_of_range("index 9");
    } catch (...) {
        report = UnhandledExceptionReport(std::current_exception());
    }
    EXPECT_NE(report.find("\nstd::out_of_range : index 9\n"), std::string::npos) << report;
}

TEST(StringList, UpdatesReportOnceAtTheOutermostEnd)
{
    TStringList list;
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    list.Add("a");
    EXPECT_EQ(changes, 1);
    list.BeginUpdate();
    list.BeginUpdate();
    list.Clear();
    list.Add("b");
    list.EndUpdate();
    EXPECT_EQ(changes, 1);
    list.EndUpdate();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(list.UpdateCount(), 0);
    list.EndUpdate(); // one too many leaves the count at zero
    EXPECT_EQ(list.UpdateCount(), 0);
    EXPECT_THROW(list.Strings(1), EStringListError);
    EXPECT_EQ(list.Strings(0), "b");
}

TEST(StringList, LoadsLinesReplacingWhatWasThere)
{
    TStringList list;
    list.Add("old");
    list.LoadFromBytes("a\r\nb\rc\n\nd");
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Strings(0), "a");
    EXPECT_EQ(list.Strings(3), "");
    EXPECT_EQ(list.Strings(4), "d");
    EXPECT_EQ(list.UpdateCount(), 0);

    // Handed over, the bytes are the list's to let go.
    ByteBuffer bytes;
    bytes.Append("e\r\nf\n", 5);
    list.LoadFromBytes(std::move(bytes));
    EXPECT_EQ(bytes.Size(), 0u);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Strings(0), "e");
    EXPECT_EQ(list.Strings(1), "f");
    EXPECT_EQ(list.UpdateCount(), 0);
}

} // namespace
