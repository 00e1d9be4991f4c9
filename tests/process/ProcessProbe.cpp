#include "ProcessProbe.h"

#include "platform/process/OutputCollector.h"
#include "platform/process/Process.h"
#include "platform/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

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

std::string ReadFile(const std::string& path)
{
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd)
        throw std::runtime_error("cannot open " + path);
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw std::runtime_error("cannot read " + path);
        if (got == 0)
            return content;
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

void WriteFile(const std::string& path, std::string_view content, mode_t mode)
{
    const UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
    if (!fd)
        throw std::runtime_error("cannot create " + path);
    if (::write(fd.Get(), content.data(), content.size()) != static_cast<ssize_t>(content.size()))
        throw std::runtime_error("cannot write " + path);
    if (::fchmod(fd.Get(), mode) != 0) // the umask is not to decide the test
        throw std::runtime_error("cannot set the mode of " + path);
}

std::vector<std::string> SplitAtNul(std::string_view text)
{
    std::vector<std::string> parts;
    while (!text.empty()) {
        const std::size_t end = text.find('\0');
        parts.emplace_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return parts;
}

std::string FirstDifference(std::string_view actual, std::string_view expected)
{
    const std::size_t common = std::min(actual.size(), expected.size());
    for (std::size_t i = 0; i < common; ++i)
        if (actual[i] != expected[i]) {
            char text[128];
            std::snprintf(text, sizeof text, "first difference at byte %zu: 0x%02x instead of 0x%02x", i,
                          static_cast<unsigned char>(actual[i]), static_cast<unsigned char>(expected[i]));
            return text;
        }
    if (actual.size() != expected.size())
        return "equal up to byte " + std::to_string(common) + ", then " + std::to_string(actual.size())
            + " bytes instead of " + std::to_string(expected.size());
    return "";
}

CurrentDirectoryScope::CurrentDirectoryScope(const std::string& path)
    : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (previous_ < 0 || ::chdir(path.c_str()) != 0)
        throw std::runtime_error("cannot change to " + path);
}

CurrentDirectoryScope::~CurrentDirectoryScope()
{
    if (::fchdir(previous_) != 0)
        std::abort(); // every later test would run in the wrong place
    ::close(previous_);
}

Deadline::Deadline(pid_t pid, std::chrono::seconds limit)
    : watch_([this, pid, limit] {
          std::unique_lock lock(mutex_);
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
        done_ = true;
    }
    disarmed_.notify_one();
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
    process.CloseInput();
    ByteBuffer output = CollectOutput(process);
    process.WaitOnExit();
    return {std::move(output), process.WaitStatus()};
}
