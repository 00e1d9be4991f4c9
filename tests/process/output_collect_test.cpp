// Draining the child's two streams: standard output whole, standard error
// dropped, however the child writes and however it ends.

#include "ProcessProbe.h"

#include "platform/process/OutputCollector.h"
#include "platform/process/Process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <new>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    [](const testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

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

// The child writes without end, and the output outgrows the memory this
// process may have. The error travels on; the process object still closes the
// pipes (the child then dies of SIGPIPE) and reaps the child.
TEST_F(OutputCollection, RunningOutOfMemoryLeavesNothingBehind)
{
    if (!InFreshCopy(WithConverterOnPath({"VORNU_STDOUT_FILE=/dev/zero"})))
        return;

    long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    ASSERT_NE(statm, nullptr);
    ASSERT_EQ(std::fscanf(statm, "%ld", &pages), 1);
    std::fclose(statm);
    rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_AS, &old), 0);
    rlimit tight = old;
    tight.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (64u << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);

    auto run = [] {
        TProcess process;
        process.Arguments = {"vornu"};
        process.Options = {poUsePipes, poNoConsole};
        process.Execute();
        process.CloseInput();
        CollectOutput(process);
    };
    bool outOfMemory = false;
    try {
        run();
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    setrlimit(RLIMIT_AS, &old);

    EXPECT_TRUE(outOfMemory);
    ExpectNothingLeftBehind();
}
