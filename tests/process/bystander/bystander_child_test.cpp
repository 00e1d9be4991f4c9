// A child that another part of the program starts, by fork and exec, at the
// moment the converter is being started: the run's pipes all exist and the
// child's ends are still open here. Created close-on-exec, none of them
// reaches that child, so the run ends when the converter does. Without it,
// the other child would hold the output pipes open and the run with them
// until it ends.
//
// This program stands in for posix_spawn to start that child at exactly
// that moment, which is why it is a program of its own.

#include "tests/process/ProcessProbe.h"

#include "platform/process/OutputCollector.h"
#include "platform/process/Process.h"
#include "tests/support/TimeScale.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace {

bool startBystanderAtTheNextSpawn = false;
pid_t bystander = -1;

pid_t StartBystander()
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        char sleep[] = "sleep";
        char hour[] = "3600";
        char* const argv[] = {sleep, hour, nullptr};
        ::execv("/bin/sleep", argv);
        ::_exit(127);
    }
    return pid;
}

} // namespace

extern "C" int posix_spawn(pid_t* __restrict pid, const char* __restrict path,
                           const posix_spawn_file_actions_t* __restrict actions,
                           const posix_spawnattr_t* __restrict attributes, char* const argv[], char* const envp[])
{
    if (startBystanderAtTheNextSpawn) {
        startBystanderAtTheNextSpawn = false;
        bystander = StartBystander();
    }
    using Spawn = int (*)(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                          char* const[], char* const[]);
    static const auto real = reinterpret_cast<Spawn>(::dlsym(RTLD_NEXT, "posix_spawn"));
    return real(pid, path, actions, attributes, argv, envp);
}

namespace {

class OtherChild : public FreshProcessTest {};

bool StillRunning(pid_t pid)
{
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == 0;
}

TEST_F(OtherChild, StartedDuringTheStartItDoesNotHoldTheRun)
{
    if (!InFreshCopy({"PATH=" + kFixtureDir.string(), "VORNU_RECORD=" + Scratch() + "/run"}))
        return;

    TProcess process;
    process.Arguments = {"vornu"};
    process.Options = {poUsePipes, poNoConsole};
    startBystanderAtTheNextSpawn = true;
    process.Execute();
    ASSERT_GT(bystander, 0) << "the other child was not started";
    {
        // Holding the pipes, the other child would hold the run for an
        // hour; ending it turns that into a failure.
        Deadline deadline(bystander, std::chrono::seconds(10 * TestTimeScale()));
        FinishRun(process);
        EXPECT_FALSE(deadline.Disarm()) << "the run lasted until the other child was ended: it held the pipes";
    }
    EXPECT_TRUE(StillRunning(bystander)) << "the run ended only with the other child";

    ::kill(bystander, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(bystander, &status, 0), bystander);
    ExpectNothingLeftBehind();
}

} // namespace
