// Every way the start can fail: the message, and that nothing is left behind.

#include "ProcessProbe.h"

#include "platform/process/Process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/CaseName.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Starts `arguments` and returns the EProcess message, or "" when it started.
std::string StartFailureOf(const std::vector<std::string>& arguments)
{
    TProcess process;
    process.Arguments = arguments;
    process.Options = {poUsePipes, poNoConsole};
    try {
        process.Execute();
    } catch (const EProcess& error) {
        EXPECT_STREQ(error.ClassName(), "EProcess");
        EXPECT_EQ(process.ProcessId(), -1);
        return error.what();
    }
    return "";
}

bool IsOpen(int fd)
{
    return ::fcntl(fd, F_GETFD) != -1;
}

using StartFailure = FreshProcessTest;
using StartLookup = FreshProcessTest;

} // namespace

// The limit lets through exactly that many descriptors, so the first, second
// or third pipe fails, half made or not at all.
class PipeFailure : public testing::TestWithParam<int> {};

TEST_P(PipeFailure, IsReportedAndClosesThePipesAlreadyMade)
{
#if defined(VORNU_SANITIZED)
    // The vptr check reads an object's type through a pipe of its own, so
    // with no descriptor free it reports the sound EProcess as broken.
    GTEST_SKIP() << "the sanitizers need free descriptors, which this test takes away";
#endif
    const int freeDescriptors = GetParam();
    int limit = 0;
    for (int found = 0;; ++limit)
        if (!IsOpen(limit) && found++ == freeDescriptors)
            break;
    const std::set<int> before = OpenDescriptors();
    rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
    rlimit tight = old;
    tight.rlim_cur = static_cast<rlim_t>(limit);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);

    const std::string message = StartFailureOf({"vornu"});

    setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_EQ(message, "Failed to create pipes");
    ExpectNothingLeftBehind(before);
}

INSTANTIATE_TEST_SUITE_P(FreeDescriptors, PipeFailure, testing::Values(0, 1, 2, 3, 4, 5));

TEST_F(StartFailure, NotFoundNamesTheProgramInQuotes)
{
    if (!InFreshCopy({"PATH=" + Scratch() + "/empty::" + Scratch() + "/missing:"}))
        return;
    ASSERT_EQ(::mkdir((Scratch() + "/empty").c_str(), 0755), 0);

    EXPECT_EQ(StartFailureOf({"vornu", "-i", "book.pdf"}), "Executable not found: \"vornu\"");
    ExpectNothingLeftBehind();
}

// No process may be created: as an ordinary user with a process limit of
// none (root is exempt from the limit, so the copy gives that up first).
TEST_F(StartFailure, NoProcessCanBeCreated)
{
    if (!InFreshCopy({}))
        return;
    if (::geteuid() == 0) {
        const gid_t nobody = 65534;
        ASSERT_EQ(::setgroups(0, nullptr), 0);
        ASSERT_EQ(::setgid(nobody), 0);
        ASSERT_EQ(::setuid(nobody), 0);
        // Changing user makes /proc/self/fd unreadable to us unless we ask.
        ASSERT_EQ(::prctl(PR_SET_DUMPABLE, 1), 0);
    }
#if defined(__SANITIZE_ADDRESS__)
    // The leak check at exit runs in a task of its own, which the limit
    // below refuses; checked here instead, it is not run again at exit.
    __lsan_do_leak_check();
#endif
    const rlimit none = {0, 0};
    ASSERT_EQ(setrlimit(RLIMIT_NPROC, &none), 0);

    EXPECT_EQ(StartFailureOf({(kFixtureDir / "vornu").string()}), "Failed to Fork process");
    ExpectNothingLeftBehind();
}

struct UnrunnableCase {
    const char* name;
    enum { Directory, File } kind;
    const char* content;
    mode_t mode;
    const char* message;
};

// Names the case in test reports instead of dumping its bytes.
void PrintTo(const UnrunnableCase& c, std::ostream* out)
{
    *out << c.name;
}

class StartFailureUnrunnable : public FreshProcessTest, public testing::WithParamInterface<UnrunnableCase> {};

// Found first in the current directory, so the runnable converter on PATH
// is not used, and starting it fails with the system's reason.
TEST_P(StartFailureUnrunnable, IsReportedWithTheReason)
{
    const UnrunnableCase& c = GetParam();
    if (!InFreshCopy({"PATH=" + kFixtureDir.string(), "VORNU_STDOUT_TEXT=from the converter on PATH"}))
        return;
    const std::string name = Scratch() + "/vornu";
    if (c.kind == UnrunnableCase::Directory)
        ASSERT_EQ(::mkdir(name.c_str(), c.mode), 0);
    else
        WriteFile(name, c.content, std::filesystem::perms(c.mode));

    EXPECT_EQ(StartFailureOf({"vornu", "-i", "book.pdf"}), c.message);
    // The failed child is gone too: glibc reaps it before reporting.
    ExpectNothingLeftBehind();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartFailureUnrunnable,
    testing::Values(UnrunnableCase{"Directory", UnrunnableCase::Directory, "", 0755,
                                   "Failed to execute \"vornu\": Permission denied"},
                    UnrunnableCase{"FileWithoutPermissionToRun", UnrunnableCase::File, "#!/bin/sh\necho hello\n", 0644,
                                   "Failed to execute \"vornu\": Permission denied"},
                    UnrunnableCase{"TextFileThatIsNoProgram", UnrunnableCase::File, "this is not a program\n", 0755,
                                   "Failed to execute \"vornu\": Exec format error"},
                    UnrunnableCase{"EmptyFile", UnrunnableCase::File, "", 0755,
                                   "Failed to execute \"vornu\": Exec format error"}),
    CaseName());

TEST_F(StartLookup, ProgramInTheCurrentDirectoryComesBeforePath)
{
    if (!InFreshCopy({"PATH=" + kFixtureDir.string(), "VORNU_STDOUT_TEXT=from the converter on PATH"}))
        return;
    WriteFile(Scratch() + "/vornu", "#!/bin/sh\nprintf 'from the current directory'\n", std::filesystem::perms(0755));

    const FinishedRun run = RunToEnd({"vornu"});

    EXPECT_EQ(run.output.View(), "from the current directory");
    ExpectNothingLeftBehind();
}
