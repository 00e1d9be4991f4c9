// How the child is started: what it receives and what it does not.

#include "ProcessProbe.h"

#include "platform/process/OutputCollector.h"
#include "platform/process/Process.h"
#include "platform/process/StartupEnvironment.h"
#include "platform/UniqueFd.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ConverterStart : public FreshProcessTest {
protected:
    // The converter is found through PATH only, past a missing folder and
    // empty entries, and the copy works in an empty folder, so nothing else
    // named "vornu" can be found first.
    std::vector<std::string> ConverterOnPath(std::vector<std::string> more = {}) const
    {
        more.push_back("PATH=" + Scratch() + "/missing::" + kFixtureDir.string() + ":");
        more.push_back("VORNU_RECORD=" + Scratch() + "/run");
        return more;
    }

    std::string Record(const char* what) const { return ReadFile(Scratch() + "/run." + what); }
};

void ExpectExitedWith(int waitStatus, int code)
{
    EXPECT_TRUE(WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == code) << "wait status " << waitStatus;
}

} // namespace

TEST_F(ConverterStart, ChildReceivesTheArgumentListUnchanged)
{
    if (!InFreshCopy(ConverterOnPath()))
        return;

    // argv[0] stays the name as written although the program was found on PATH.
    const std::vector<std::string> arguments = {
        "vornu",
        "-i",
        "/home/me/a \"quoted\" 'book'\nname.pdf",
        "",
        "  ",
        "-c",
        "Children's Books",
        "\xc3\xa4\xe2\x82\xac",
        "-",
    };
    const FinishedRun run = RunToEnd(arguments);

    EXPECT_EQ(RecordedArguments(Scratch() + "/run"), arguments);
    ExpectExitedWith(run.waitStatus, 0);
    ExpectNothingLeftBehind();
}

TEST_F(ConverterStart, ChildSeesEndOfFileOnStandardInput)
{
    if (!InFreshCopy(ConverterOnPath()))
        return;
    {
        TProcess process;
        process.Arguments = {"vornu"};
        process.Options = {poUsePipes, poNoConsole};
        process.Execute();
        EXPECT_GE(process.Input(), 0);
        EXPECT_GE(process.Output(), 0);
        EXPECT_GE(process.Stderr(), 0);
        // The converter reads its input to the end before it prints anything,
        // so this returns only when it has seen end of file.
        FinishRun(process);
        EXPECT_EQ(process.Input(), -1);
        ExpectExitedWith(process.WaitStatus(), 0);
    }
    EXPECT_EQ(Record("stdin"), "");
    ExpectNothingLeftBehind();
}

TEST_F(ConverterStart, ChildHasOnlyItsThreeStandardStreams)
{
    if (!InFreshCopy(ConverterOnPath()))
        return;

    // As a library might: descriptors without close-on-exec, one far up.
    const UniqueFd low(::open("/dev/null", O_RDONLY));
    const UniqueFd high(::dup2(low.Get(), 200));
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const UniqueFd pipeRead(ends[0]);
    const UniqueFd pipeWrite(ends[1]);
    for (int fd : {low.Get(), high.Get(), pipeRead.Get(), pipeWrite.Get()})
        ASSERT_EQ(::fcntl(fd, F_GETFD), 0) << "descriptor " << fd << " is close-on-exec";
    NoteOpenDescriptors();

    const FinishedRun run = RunToEnd({"vornu"});

    EXPECT_EQ(Record("fds"), "0 1 2");
    ExpectExitedWith(run.waitStatus, 0);
    ExpectNothingLeftBehind();
}

TEST_F(ConverterStart, ChildStartsWithDefaultSignalsAndAnEmptyMask)
{
    if (!InFreshCopy(ConverterOnPath()))
        return;

    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction oldPipe, oldHangUp;
    ASSERT_EQ(sigaction(SIGPIPE, &ignore, &oldPipe), 0);
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &oldHangUp), 0);
    sigset_t block, oldMask;
    sigemptyset(&block);
    sigaddset(&block, SIGUSR1);
    sigaddset(&block, SIGTERM);
    ASSERT_EQ(sigprocmask(SIG_BLOCK, &block, &oldMask), 0);

    const FinishedRun run = RunToEnd({"vornu"});

    sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    sigaction(SIGPIPE, &oldPipe, nullptr);
    sigaction(SIGHUP, &oldHangUp, nullptr);
    EXPECT_EQ(Record("signals"), "blocked:\nignored:\n");
    ExpectExitedWith(run.waitStatus, 0);
}

TEST_F(ConverterStart, ChildGetsTheStartupEnvironment)
{
    if (!InFreshCopy(ConverterOnPath({"VORNU_GONE_LATER=still here for the child"})))
        return;

    // The environment this copy was started with, as the kernel keeps it.
    const std::vector<std::string> atStart = SplitAtNul(ReadFile("/proc/self/environ"));
    std::vector<std::string> snapshot;
    for (char* const* entry = StartupEnvironment(); *entry != nullptr; ++entry)
        snapshot.emplace_back(*entry);
    EXPECT_EQ(snapshot, atStart);

    // Changes made while running reach neither the child nor the lookup.
    const std::string path = std::getenv("PATH");
    ASSERT_EQ(::setenv("VORNU_SET_LATER", "1", 1), 0);
    ASSERT_EQ(::unsetenv("VORNU_GONE_LATER"), 0);
    ASSERT_EQ(::setenv("PATH", "/nowhere", 1), 0);
    const FinishedRun run = RunToEnd({"vornu"});
    ::setenv("PATH", path.c_str(), 1);
    ::unsetenv("VORNU_SET_LATER");

    EXPECT_EQ(SplitAtNul(Record("env")), atStart);
    ExpectExitedWith(run.waitStatus, 0);
}

TEST_F(ConverterStart, ChildStartsInTheCurrentDirectory)
{
    if (!InFreshCopy(ConverterOnPath()))
        return;
    const std::string folder = Scratch() + "/a working folder";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const EnterDirectory inFolder(folder);
    char here[4096];
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);

    const FinishedRun run = RunToEnd({"vornu"});

    EXPECT_EQ(Record("cwd"), here);
    ExpectExitedWith(run.waitStatus, 0);
}

TEST_F(ConverterStart, WithoutPipesTheChildSharesOurStandardStreams)
{
    if (!InFreshCopy(ConverterOnPath({"VORNU_STDOUT_TEXT=printed on the shared stream"})))
        return;
    WriteFile(Scratch() + "/given", "given on the shared stream");
    const UniqueFd given(::open((Scratch() + "/given").c_str(), O_RDONLY | O_CLOEXEC));
    const UniqueFd printed(::open((Scratch() + "/printed").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    const UniqueFd savedIn(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3));
    const UniqueFd savedOut(::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3));
    ASSERT_TRUE(given && printed && savedIn && savedOut);
    NoteOpenDescriptors();

    // Nothing may report between the swaps: the report would land in the file.
    ::dup2(given.Get(), STDIN_FILENO);
    ::dup2(printed.Get(), STDOUT_FILENO);
    int in = 0, out = 0, err = 0, waitStatus = 0;
    {
        TProcess process;
        process.Arguments = {"vornu"};
        process.Execute();
        in = process.Input();
        out = process.Output();
        err = process.Stderr();
        process.WaitOnExit();
        waitStatus = process.WaitStatus();
    }
    ::dup2(savedIn.Get(), STDIN_FILENO);
    ::dup2(savedOut.Get(), STDOUT_FILENO);

    EXPECT_EQ(in, -1);
    EXPECT_EQ(out, -1);
    EXPECT_EQ(err, -1);
    ExpectExitedWith(waitStatus, 0);
    EXPECT_EQ(Record("stdin"), "given on the shared stream");
    EXPECT_EQ(ReadFile(Scratch() + "/printed"), "printed on the shared stream");
    EXPECT_EQ(Record("fds"), "0 1 2");
    ExpectNothingLeftBehind();
}

// A program started with its standard streams closed gets pipes on 0 to 2;
// the child must still end up with the right end on each.
TEST_F(ConverterStart, WorksWhenOurStandardStreamsAreClosed)
{
    if (!InFreshCopy(ConverterOnPath({"VORNU_STDOUT_TEXT=to the pipe", "VORNU_STDERR_TEXT=dropped"})))
        return;

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // No test framework from here on: its reports would need stdout.
        int result = 0;
        try {
            ::close(STDIN_FILENO);
            ::close(STDOUT_FILENO);
            ::close(STDERR_FILENO);
            const FinishedRun run = RunToEnd({"vornu"});
            // The run's pipe ends landed on 0 to 2; each must be closed again.
            for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
                if (::fcntl(fd, F_GETFD) != -1)
                    result |= 32;
            if (run.output.View() != "to the pipe")
                result |= 1;
            if (Record("stdin") != "")
                result |= 2;
            if (Record("fds") != "0 1 2")
                result |= 4;
            if (!(WIFEXITED(run.waitStatus) && WEXITSTATUS(run.waitStatus) == 0))
                result |= 8;
        } catch (...) {
            result |= 16;
        }
        ::_exit(result);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // 1: wrong output, 2: input not at end, 4: extra descriptors, 8: bad exit, 16: exception,
    // 32: a descriptor of the run left open
    ExpectExitedWith(status, 0);
    EXPECT_TRUE(NoChildLeft());
}
