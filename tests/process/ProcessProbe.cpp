#include "ProcessProbe.h"

#include "platform/process/OutputCollector.h"
#include "platform/process/Process.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <stdexcept>
#include <sys/wait.h>

std::set<int> OpenDescriptors()
{
    std::set<int> fds;
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr)
        throw std::runtime_error("cannot list /proc/self/fd");
    while (const dirent* entry = ::readdir(dir))
        if (entry->d_name[0] != '.')
            fds.insert(std::atoi(entry->d_name));
    fds.erase(::dirfd(dir));
    ::closedir(dir);
    return fds;
}

testing::AssertionResult NoChildLeft()
{
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, WNOHANG);
    if (pid < 0 && errno == ECHILD)
        return testing::AssertionSuccess();
    if (pid == 0)
        return testing::AssertionFailure() << "a child is still running";
    if (pid > 0)
        return testing::AssertionFailure() << "child " << pid << " was left as a zombie";
    return testing::AssertionFailure() << "waitpid failed: " << std::strerror(errno);
}

void ExpectNothingLeftBehind(const std::set<int>& before)
{
    EXPECT_EQ(OpenDescriptors(), before) << "descriptors opened or closed by the run";
    EXPECT_TRUE(NoChildLeft());
}

FinishedRun RunToEnd(const std::vector<std::string>& arguments)
{
    TProcess process;
    process.Arguments = arguments;
    process.Options = {poUsePipes, poNoConsole};
    process.Execute();
    process.CloseInput();
    ByteBuffer output = CollectOutput(process);
    process.WaitOnExit();
    return {std::move(output), process.WaitStatus()};
}

bool FreshProcessTest::InFreshCopy(const std::vector<std::string>& variables)
{
    if (!fresh_.Enter(variables))
        return false;
    inScratch_.emplace(Scratch());
    NoteOpenDescriptors();
    return true;
}
