/*
 * Starts and watches child processes for the end-to-end tests, and makes files to serve as their
 * standard streams. The ChildProcess constructor turns a SpawnSpec into posix_spawn file actions
 * and attributes. WaitFor then polls the child with waitpid and stores its status once in status_,
 * which Running and the destructor also read. CreateFile and MemoryFile make descriptors that
 * callers hand to a child as its streams, and ReadAllFrom reads back what a child wrote.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "tests/support/TestSupport.h"
#include "tests/support/TimeScale.h"

UniqueFd CreateFile(const std::filesystem::path& path)
{
    // Close-on-exec keeps this descriptor out of children, except as a dup2 copy onto 0, 1 or 2,
    // since the copy does not carry the flag.
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0)
        throw std::system_error(errno, std::generic_category(), "cannot create " + path.string());
    return fd;
}

UniqueFd MemoryFile(const std::string& content)
{
    UniqueFd fd(::memfd_create("e2e", MFD_CLOEXEC));
    // pwrite leaves the file offset at 0, so a child given this file as standard input reads it
    // from the start.
    if (fd.Get() < 0 || ::pwrite(fd.Get(), content.data(), content.size(), 0) != static_cast<ssize_t>(content.size()))
        throw std::system_error(errno, std::generic_category(), "cannot make a memory file");
    return fd;
}

std::string ReadAllFrom(int fd)
{
    std::string content;
    char buffer[65536];
    for (off_t offset = 0;;) {
        // The child's writes through the shared open file move its offset to the end. pread from
        // an explicit offset ignores that offset, so reading from 0 gets everything.
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw std::system_error(errno, std::generic_category(), "cannot read back");
        if (got == 0)
            return content;
        content.append(buffer, static_cast<std::size_t>(got));
        offset += got;
    }
}

namespace {

void Check(int error, const char* what)
{
    if (error != 0)
        throw std::system_error(error, std::generic_category(), what);
}

struct SpawnAttributes {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnAttributes()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnAttributes()
    {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
};

void Redirect(posix_spawn_file_actions_t& actions, int from, int to, int openFlags)
{
    // kClosed closes the slot in the child. A descriptor of 0 or more is copied onto it. Any other
    // negative value, such as the default -1, opens /dev/null there with openFlags.
    if (from == SpawnSpec::kClosed)
        Check(posix_spawn_file_actions_addclose(&actions, to), "addclose");
    else if (from >= 0)
        Check(posix_spawn_file_actions_adddup2(&actions, from, to), "adddup2");
    else
        Check(posix_spawn_file_actions_addopen(&actions, to, "/dev/null", openFlags, 0), "addopen");
}

// Ignoring a signal is inherited through exec; posix_spawn can only reset
// dispositions, so the parent holds SIGPIPE ignored across the spawn.
struct IgnoredSigpipe {
    struct sigaction previous {};
    bool active;
    explicit IgnoredSigpipe(bool on) : active(on)
    {
        if (!active)
            return;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &previous);
    }
    ~IgnoredSigpipe()
    {
        if (active)
            sigaction(SIGPIPE, &previous, nullptr);
    }
};

} // namespace

ChildProcess::ChildProcess(const SpawnSpec& spec)
{
    SpawnAttributes set;
    Redirect(set.actions, spec.input, 0, O_RDONLY);
    Redirect(set.actions, spec.output, 1, O_WRONLY);
    Redirect(set.actions, spec.error, 2, O_WRONLY);
    if (!spec.directory.empty())
        Check(posix_spawn_file_actions_addchdir_np(&set.actions, spec.directory.c_str()), "addchdir");

    sigset_t mask;
    sigemptyset(&mask);
    if (spec.untidyInheritance) {
        // Opened in the child without O_CLOEXEC, descriptor 9 stays open across exec.
        Check(posix_spawn_file_actions_addopen(&set.actions, 9, "/dev/null", O_RDONLY, 0), "addopen");
        sigaddset(&mask, SIGUSR1);
    }
    // The mask is always set. Without untidyInheritance, the child therefore starts with no signal
    // blocked, whatever the calling thread blocks.
    Check(posix_spawnattr_setsigmask(&set.attributes, &mask), "setsigmask");
    Check(posix_spawnattr_setflags(&set.attributes, POSIX_SPAWN_SETSIGMASK), "setflags");

    // The guard lives to the end of the constructor. SIGPIPE stays ignored in this whole process
    // while posix_spawn runs and is restored afterwards, also when posix_spawn throws.
    const IgnoredSigpipe sigpipe(spec.untidyInheritance);
    std::vector<char*> argv = NullEnded(spec.argv);
    std::vector<char*> envp = NullEnded(spec.environment);
    // posix_spawn takes argv[0] as a path without any PATH search, and the child gets only the
    // entries of spec.environment.
    Check(posix_spawn(&pid_, argv[0], &set.actions, &set.attributes, argv.data(), envp.data()),
          ("cannot start " + spec.argv.at(0)).c_str());
}

ChildProcess::~ChildProcess()
{
    // A status means WaitFor has already reaped the child, so its pid may now name another process
    // and must not be signalled.
    if (status_)
        return;
    ::kill(pid_, SIGKILL);
    // Waiting after SIGKILL reaps the child so no zombie stays behind; an EINTR only repeats the
    // wait.
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

std::optional<int> ChildProcess::WaitFor(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + Stretched(timeout);
    while (!status_) {
        int raw = 0;
        // WNOHANG keeps each look short, so the deadline is checked between looks, about every 10
        // milliseconds.
        const pid_t done = ::waitpid(pid_, &raw, WNOHANG);
        if (done == pid_)
            status_ = WIFSIGNALED(raw) ? -WTERMSIG(raw) : WEXITSTATUS(raw);
        else if (done < 0 && errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "waitpid");
        else if (std::chrono::steady_clock::now() >= deadline)
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Once set, status_ answers every later call, and Running, without another waitpid.
    return status_;
}

bool ChildProcess::Running()
{
    return !WaitFor(std::chrono::milliseconds(0));
}
