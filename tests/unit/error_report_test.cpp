/*
 * Checks the texts shown when something fails. ErrorBoxText is tested directly.
 * UnhandledExceptionReport is tested on caught exceptions. RunWithLastResortReport is run in a
 * forked child whose standard output is piped back to the test. Each report checked here has one
 * shape: a header line with a "$" address of 16 uppercase hex digits, then "class : message", then
 * one or more indented trace addresses in the same form.
 */
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/process/Process.h"
#include "platform/widgets/ErrorBox.h"
#include "platform/widgets/ExceptionReport.h"
#include "tests/support/CaseName.h"

namespace {

TEST(ErrorBoxText, AddsAFullStopOnlyWhereOneIsMissing)
{
    // The tail uses carriage returns as line breaks; two in a row leave a blank line after the
    // message.
    const std::string tail = "\r\rPress Ok to ignore and risk data corruption.\rPress Cancel to kill the program.";
    EXPECT_EQ(ErrorBoxText("Executable not found: \"vornu\""), "Executable not found: \"vornu\"." + tail);
    EXPECT_EQ(ErrorBoxText("Failed to create pipes"), "Failed to create pipes." + tail);
    EXPECT_EQ(ErrorBoxText("Ends already."), "Ends already." + tail);
    // An empty message gives the tail alone, with no full stop. A trailing space is not a full
    // stop, so " ." is added on the next line.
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

TEST(UnhandledExceptionReport, AnErrorWithoutATraceOfItsOwnGetsTheOneWhereItWasCaught)
{
    // std::runtime_error carries no trace of its own, so these addresses are used. The first also
    // becomes the "occurred at" address, and each is zero-padded to 16 uppercase hex digits:
    // 0x402abc shows as $0000000000402ABC.
    void* caughtAt[] = {reinterpret_cast<void*>(0x401000), reinterpret_cast<void*>(0x402abc)};
    std::string report;
    try {
        throw std::runtime_error("disk on fire");
    } catch (...) {
        report = UnhandledExceptionReport(std::current_exception(), caughtAt);
    }
    EXPECT_EQ(report,
              "An unhandled exception occurred at $0000000000401000 :\n"
              "std::runtime_error : disk on fire\n"
              "  $0000000000401000\n"
              "  $0000000000402ABC\n");
}

// Runs the last-resort path in a child whose standard output is a pipe, and
// gives back what it printed and how it ended.
struct LastResortRun {
    std::string report;
    int waitStatus = 0;
};

template <class Throw>
LastResortRun RunFailingStartUp(Throw raise)
{
    int ends[2];
    if (::pipe(ends) != 0)
        throw std::runtime_error("pipe failed");
    // The child points its standard output at the pipe's write end and closes both ends, so the
    // report goes only into the pipe.
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        ::close(ends[0]);
        ::close(ends[1]);
        RunWithLastResortReport(raise);
        ::_exit(0); // not reached when the report works
    }
    ::close(ends[1]);
    LastResortRun run;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(ends[0], buffer, sizeof buffer)) > 0)
        run.report.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    ::waitpid(child, &run.waitStatus, 0);
    return run;
}

struct StartUpError {
    const char* name;
    // A captureless lambda that throws. `classLine` is the exact second line the report must hold.
    void (*raise)();
    const char* classLine;
};

void PrintTo(const StartUpError& error, std::ostream* out)
{
    *out << error.name;
}

class LastResortReport : public testing::TestWithParam<StartUpError> {};

TEST_P(LastResortReport, EveryKindOfErrorGetsTheReportWithACodeAddressATraceAndStatus217)
{
    const LastResortRun run = RunFailingStartUp(GetParam().raise);
    // A child killed by a signal fails here, rather than being checked for status 217 and a report
    // shape.
    ASSERT_TRUE(WIFEXITED(run.waitStatus)) << "wait status " << run.waitStatus;
    EXPECT_EQ(WEXITSTATUS(run.waitStatus), 217);
    const std::regex shape("An unhandled exception occurred at \\$[0-9A-F]{16} :\n" + std::string(GetParam().classLine)
                           + "\n(  \\$[0-9A-F]{16}\n)+");
    EXPECT_TRUE(std::regex_match(run.report, shape)) << run.report;
    // A zero address would mean a missing code address or trace entry, so none may appear anywhere
    // in the report.
    EXPECT_EQ(run.report.find("$0000000000000000"), std::string::npos) << run.report;
}

// The four kinds are one of the program's own errors, a standard exception, bad_alloc, and a
// thrown int. The int has no class or message, so its line is "Unknown : ".
INSTANTIATE_TEST_SUITE_P(Kinds, LastResortReport,
                         testing::Values(StartUpError{"OurOwn", [] { throw EProcess("Failed to Fork process"); },
                                                      "EProcess : Failed to Fork process"},
                                         StartUpError{"Standard", [] { throw std::runtime_error("disk on fire"); },
                                                      "std::runtime_error : disk on fire"},
                                         StartUpError{"OutOfMemory", [] { throw std::bad_alloc(); },
                                                      "std::bad_alloc : std::bad_alloc"},
                                         StartUpError{"NotAnException", [] { throw 42; }, "Unknown : "}),
                         CaseName());

} // namespace
