/*
 * Helpers with which the process tests watch this process from outside. Descriptors come from
 * listing /proc/self/fd, children from a non-blocking waitpid. Deadline runs a watcher thread that
 * kills a pid unless Disarm comes first; AddressSpaceLimit lowers RLIMIT_AS relative to current
 * use and restores it on destruction. FreshProcessTest joins FreshProcess with entering the
 * scratch folder and noting a descriptor baseline.
 */
#include "ProcessProbe.h"

#include "platform/process/OutputCollector.h"
#include "platform/process/Process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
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
    // The listing's own descriptor is open only while listing, so it is left out.
    fds.erase(::dirfd(dir));
    ::closedir(dir);
    return fds;
}

testing::AssertionResult NoChildLeft()
{
    int status = 0;
    // WNOHANG: 0 means a child still runs, a pid means a zombie was reaped, ECHILD means none
    // exist.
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

Deadline::Deadline(pid_t pid, std::chrono::seconds limit)
    : watch_([this, pid, limit] {
          std::unique_lock lock(mutex_);
          // The predicate makes spurious wakeups harmless; only a timeout with done_ still false
          // kills.
          if (!disarmed_.wait_for(lock, limit, [this] { return done_; })) {
              fired_ = true;
              ::kill(pid, SIGKILL);
          }
      })
{}

Deadline::~Deadline()
{
    Disarm();
}

bool Deadline::Disarm()
{
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex before notifying, so the watcher cannot miss it.
        done_ = true;
    }
    disarmed_.notify_one();
    // After the join fired_ is final; a second call, as from the destructor, skips the join and
    // returns the same value.
    if (watch_.joinable())
        watch_.join();
    return fired_;
}

AddressSpaceLimit::AddressSpaceLimit(std::size_t slack)
{
    long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        throw std::runtime_error("cannot open /proc/self/statm");
    const bool read = std::fscanf(statm, "%ld", &pages) == 1;
    std::fclose(statm);
    if (!read || ::getrlimit(RLIMIT_AS, &previous_) != 0)
        throw std::runtime_error("cannot tell the address space in use");
    rlimit tight = previous_;
    // The first statm field is the size in pages; e.g. 10000 pages of 4096 bytes plus 1 MiB slack
    // gives 42008576 bytes. Only the soft limit changes.
    tight.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + slack;
    if (::setrlimit(RLIMIT_AS, &tight) != 0)
        throw std::runtime_error("cannot limit the address space");
}

AddressSpaceLimit::~AddressSpaceLimit()
{
    ::setrlimit(RLIMIT_AS, &previous_);
}

FinishedRun RunToEnd(const std::vector<std::string>& arguments)
{
    TProcess process;
    process.Arguments = arguments;
    process.Options = {poUsePipes, poNoConsole};
    process.Execute();
    // Output is collected before the wait status is read.
    ByteBuffer output = FinishRun(process);
    return {std::move(output), process.WaitStatus()};
}

bool FreshProcessTest::InFreshCopy(const std::vector<std::string>& variables)
{
    if (!fresh_.Enter(variables))
        return false;
    // The baseline is noted after entering the folder, so the test body is compared with its own
    // starting state.
    inScratch_.emplace(Scratch());
    NoteOpenDescriptors();
    return true;
}
