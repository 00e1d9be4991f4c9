// Draining the child's two streams: standard output whole, standard error
// dropped, however the child writes and however it ends.

#include "ProcessProbe.h"

#include "platform/process/OutputCollector.h"
#include "platform/process/Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <random>
#include <stdexcept>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/CaseName.h"

namespace {

std::vector<std::string> WithConverterOnPath(std::vector<std::string> variables)
{
    variables.push_back("PATH=" + kFixtureDir.string());
    return variables;
}

// What the recording converter writes to standard output for
// VORNU_INTERLEAVE_BYTES=<size>: records that hold their own offset.
std::string InterleavedPattern(std::size_t size)
{
    std::string pattern;
    pattern.reserve(size + 16);
    char record[32];
    for (std::size_t offset = 0; offset < size; offset += 16) {
        std::snprintf(record, sizeof record, "%015zx\n", offset);
        pattern.append(record, 16);
    }
    pattern.resize(size);
    return pattern;
}

volatile std::sig_atomic_t alarmsCaught = 0;

void CountAlarm(int)
{
    alarmsCaught = alarmsCaught + 1;
}

// For as long as it lives, SIGALRM every 5 ms, caught by a handler installed
// without SA_RESTART, so that a blocking call it lands in fails with EINTR.
class AlarmStorm {
public:
    AlarmStorm()
    {
        struct sigaction action {};
        action.sa_handler = CountAlarm;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        if (::sigaction(SIGALRM, &action, &previous_) != 0)
            throw std::runtime_error("cannot catch SIGALRM");
        const itimerval every{{0, 5000}, {0, 5000}};
        if (::setitimer(ITIMER_REAL, &every, nullptr) != 0) {
            ::sigaction(SIGALRM, &previous_, nullptr);
            throw std::runtime_error("cannot start the timer");
        }
    }
    ~AlarmStorm()
    {
        const itimerval off{};
        ::setitimer(ITIMER_REAL, &off, nullptr);
        ::sigaction(SIGALRM, &previous_, nullptr);
    }
    AlarmStorm(const AlarmStorm&) = delete;
    AlarmStorm& operator=(const AlarmStorm&) = delete;

private:
    struct sigaction previous_ {};
};

using OutputCollection = FreshProcessTest;

} // namespace

TEST_F(OutputCollection, MebibyteOnEachStreamInterleavedIsCollectedWhole)
{
    const std::size_t size = (1u << 20) + 11; // cuts the last record
    if (!InFreshCopy(WithConverterOnPath({"VORNU_INTERLEAVE_BYTES=" + std::to_string(size)})))
        return;

    const FinishedRun run = RunToEnd({"vornu"});

    EXPECT_EQ(FirstDifference(run.output.View(), InterleavedPattern(size)), "");
    EXPECT_TRUE(WIFEXITED(run.waitStatus) && WEXITSTATUS(run.waitStatus) == 0);
    ExpectNothingLeftBehind();
}

// Signals keep landing while the collector waits for output and while it
// waits for the child's exit: the converter sleeps first, writes to both
// streams, closes them and sleeps again. Both waits resume, so the output is
// whole and the status is the child's own.
TEST_F(OutputCollection, SignalsDuringTheRunChangeNothing)
{
    const std::size_t size = (256u << 10) + 5;
    if (!InFreshCopy(WithConverterOnPath({"VORNU_SLEEP_FIRST_MS=200", "VORNU_INTERLEAVE_BYTES=" + std::to_string(size),
                                          "VORNU_CLOSE_OUTPUT=1", "VORNU_SLEEP_LAST_MS=200", "VORNU_EXIT=7"})))
        return;

    const FinishedRun run = [] {
        const AlarmStorm storm;
        return RunToEnd({"vornu"});
    }();

    ASSERT_GT(alarmsCaught, 0) << "no signal came during the run, so it proves nothing";
    EXPECT_EQ(FirstDifference(run.output.View(), InterleavedPattern(size)), "");
    EXPECT_TRUE(WIFEXITED(run.waitStatus) && WEXITSTATUS(run.waitStatus) == 7) << "wait status " << run.waitStatus;
    ExpectNothingLeftBehind();
}

TEST_F(OutputCollection, BinaryOutputIsKeptByteForByte)
{
    const std::string blobPath = Scratch() + "/blob";
    if (!InFreshCopy(WithConverterOnPath({"VORNU_STDOUT_FILE=" + blobPath})))
        return;
    // Every byte value, NUL included, over more than one growth of the buffer.
    std::string blob(3 * (1u << 20) + 123, '\0');
    std::mt19937 random(20240607);
    for (char& byte : blob)
        byte = static_cast<char>(random());
    WriteFile(blobPath, blob);

    const FinishedRun run = RunToEnd({"vornu"});

    EXPECT_EQ(FirstDifference(run.output.View(), blob), "");
    ExpectNothingLeftBehind();
}

struct EndingCase {
    const char* name;
    std::vector<std::string> variables;
    std::string output;
    int exitCode; // expected exit status, or -1 when a signal ends the child
    int signal;   // the signal that ends it, or 0
};

// Names the case in test reports instead of dumping its bytes.
void PrintTo(const EndingCase& c, std::ostream* out)
{
    *out << c.name;
}

class OutputCollectionEnding : public FreshProcessTest, public testing::WithParamInterface<EndingCase> {};

TEST_P(OutputCollectionEnding, OutputIsReturnedHoweverTheChildEnds)
{
    const EndingCase& c = GetParam();
    if (!InFreshCopy(WithConverterOnPath(c.variables)))
        return;

    const FinishedRun run = RunToEnd({"vornu"});

    EXPECT_EQ(run.output.View(), c.output);
    if (c.signal != 0)
        EXPECT_TRUE(WIFSIGNALED(run.waitStatus) && WTERMSIG(run.waitStatus) == c.signal)
            << "wait status " << run.waitStatus;
    else
        EXPECT_TRUE(WIFEXITED(run.waitStatus) && WEXITSTATUS(run.waitStatus) == c.exitCode)
            << "wait status " << run.waitStatus;
    ExpectNothingLeftBehind();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputCollectionEnding,
    testing::Values(
        EndingCase{"PrintsNothing", {}, "", 0, 0},
        EndingCase{"WritesOnlyToStandardError", {"VORNU_STDERR_TEXT=only an error\n"}, "", 0, 0},
        EndingCase{"BytesAreNotConverted",
                   {"VORNU_STDOUT_TEXT=a\r\nb\n\r\tc\x01 \xc3\xa4 \xff\n\n", "VORNU_STDERR_TEXT=not shown"},
                   "a\r\nb\n\r\tc\x01 \xc3\xa4 \xff\n\n",
                   0,
                   0},
        EndingCase{"EndsWithAnErrorStatus",
                   {"VORNU_STDOUT_TEXT=written before failing\n", "VORNU_EXIT=3"},
                   "written before failing\n",
                   3,
                   0},
        EndingCase{"IsKilled",
                   {"VORNU_STDOUT_TEXT=written before the end\n", "VORNU_STDERR_TEXT=x", "VORNU_KILL_SELF=9"},
                   "written before the end\n",
                   -1,
                   SIGKILL},
        EndingCase{"Crashes", {"VORNU_STDOUT_TEXT=last words", "VORNU_KILL_SELF=11"}, "last words", -1, SIGSEGV}),
    CaseName());

// The window never does this, but a process object may be dropped while its
// child still writes: the pipes close, the child dies of SIGPIPE, and the
// process object reaps it.
TEST_F(OutputCollection, AbandonedRunLeavesNothingBehind)
{
    if (!InFreshCopy(WithConverterOnPath({"VORNU_STDOUT_FILE=/dev/zero"})))
        return;
    {
        TProcess process;
        process.Arguments = {"vornu"};
        process.Options = {poUsePipes, poNoConsole};
        process.Execute();
        char some[4096];
        EXPECT_GT(::read(process.Output(), some, sizeof some), 0);
    }
    ExpectNothingLeftBehind();
}

// The output outgrows the memory this process may have, while the child
// ignores its pipes closing and would then sit for ten minutes. The child is
// ended rather than waited out, the error says what happened, and the
// process object reaps the child and closes the pipes.
TEST_F(OutputCollection, RunningOutOfMemoryEndsTheChildAndSaysSo)
{
#if defined(VORNU_SANITIZED)
    // The sanitizers' runtime takes memory of its own as it goes, and dies
    // rather than fail when an address-space limit refuses it.
    GTEST_SKIP() << "the sanitizers cannot run out of address space and go on";
#endif
    if (!InFreshCopy(WithConverterOnPath({"VORNU_IGNORE_SIGPIPE=1", "VORNU_STDOUT_BYTES=" + std::to_string(700u << 20),
                                          "VORNU_SLEEP_LAST_MS=600000"})))
        return;

    std::string message;
    std::optional<Deadline> deadline;
    try {
        TProcess process;
        process.Arguments = {"vornu"};
        process.Options = {poUsePipes, poNoConsole};
        process.Execute();
        deadline.emplace(process.ProcessId(), std::chrono::seconds(30));
        // Only now: the child is not to inherit the limit.
        const AddressSpaceLimit limit(64u << 20);
        FinishRun(process);
    } catch (const EProcess& error) {
        message = error.what();
    }
    ASSERT_TRUE(deadline);
    EXPECT_FALSE(deadline->Disarm()) << "the run hung until its child was killed from outside";

    EXPECT_EQ(message, "The output of \"vornu\" does not fit in memory");
    ExpectNothingLeftBehind();
}
