#include "platform/process/Process.h"

#include "platform/process/ExecutableLookup.h"
#include "platform/process/StartupEnvironment.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

namespace {

const char* const kPipesFailed = "Failed to create pipes";
const char* const kForkFailed = "Failed to Fork process";

struct Pipe {
    UniqueFd read;
    UniqueFd write;
};

// Close-on-exec from the moment they exist, so no other child started
// meanwhile (by a library, say) inherits them and holds a stream open.
//
// When the program was started with a standard stream closed, a pipe end can
// land on 0, 1 or 2. That is harmless: descriptors are handed out lowest
// first, so a child end is never on a number that an earlier dup2 of the
// start has already overwritten, and a dup2 onto its own number clears
// close-on-exec for the child.
bool MakePipe(Pipe& pipe)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    pipe.read.Reset(ends[0]);
    pipe.write.Reset(ends[1]);
    return true;
}

class SpawnFileActions {
public:
    SpawnFileActions()
    {
        if (::posix_spawn_file_actions_init(&actions_) != 0)
            throw EProcess(kForkFailed);
    }
    ~SpawnFileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;

    void Dup2(int from, int to)
    {
        if (::posix_spawn_file_actions_adddup2(&actions_, from, to) != 0)
            throw EProcess(kForkFailed);
    }

    // Also closes what a library opened without close-on-exec.
    void CloseFrom(int first)
    {
        if (::posix_spawn_file_actions_addclosefrom_np(&actions_, first) != 0)
            throw EProcess(kForkFailed);
    }

    const posix_spawn_file_actions_t* Get() const noexcept { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// Every signal back to its default action and nothing blocked: an ignored
// SIGPIPE or a signal the program blocks must not carry over to the child.
class SpawnAttributes {
public:
    SpawnAttributes()
    {
        if (::posix_spawnattr_init(&attributes_) != 0)
            throw EProcess(kForkFailed);
        sigset_t all;
        sigset_t none;
        sigfillset(&all);
        sigemptyset(&none);
        if (::posix_spawnattr_setsigdefault(&attributes_, &all) != 0
            || ::posix_spawnattr_setsigmask(&attributes_, &none) != 0
            || ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) != 0) {
            ::posix_spawnattr_destroy(&attributes_);
            throw EProcess(kForkFailed);
        }
    }
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    const posix_spawnattr_t* Get() const noexcept { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

// posix_spawn reports both kinds of failure the same way; these are the ones
// where no child could be made at all. Everything else failed in the child,
// before or at the exec, and glibc has already reaped that child.
bool IsCreationFailure(int error)
{
    return error == EAGAIN || error == ENOMEM || error == ENOSYS;
}

} // namespace

TProcess::~TProcess()
{
    CloseInput();
    CloseOutput();
    CloseStderr();
    WaitOnExit();
}

void TProcess::Execute()
{
    if (pid_ >= 0)
        throw std::logic_error("TProcess::Execute: the previous child has not been waited for");
    // Streams of an earlier run are of no use to this one.
    CloseInput();
    CloseOutput();
    CloseStderr();

    const bool usePipes = Options.count(poUsePipes) != 0;
    Pipe in, out, err;
    if (usePipes && !(MakePipe(in) && MakePipe(out) && MakePipe(err)))
        throw EProcess(kPipesFailed);

    const std::string name = Arguments.empty() ? std::string() : Arguments.front();
    const std::optional<std::string> program = FindExecutable(name, StartupPath());
    if (!program)
        throw EProcess("Executable not found: \"" + name + "\"");

    SpawnFileActions actions;
    if (usePipes) {
        actions.Dup2(in.read.Get(), STDIN_FILENO);
        actions.Dup2(out.write.Get(), STDOUT_FILENO);
        actions.Dup2(err.write.Get(), STDERR_FILENO);
    }
    actions.CloseFrom(STDERR_FILENO + 1);
    const SpawnAttributes attributes;

    std::vector<char*> argv;
    argv.reserve(Arguments.size() + 1);
    for (const std::string& argument : Arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int error =
        ::posix_spawn(&pid, program->c_str(), actions.Get(), attributes.Get(), argv.data(), StartupEnvironment());
    if (error != 0) {
        if (IsCreationFailure(error))
            throw EProcess(kForkFailed);
        throw EProcess("Failed to execute \"" + name + "\": " + std::strerror(error));
    }

    pid_ = pid;
    waitStatus_ = 0;
    // The child's ends (in.read, out.write, err.write) close when this returns,
    // so each stream ends once the child and whatever it started close theirs.
    input_ = std::move(in.write);
    output_ = std::move(out.read);
    stderr_ = std::move(err.read);
}

void TProcess::WaitOnExit() noexcept
{
    if (pid_ < 0)
        return;
    int status = 0;
    pid_t result;
    do
        result = ::waitpid(pid_, &status, 0);
    while (result < 0 && errno == EINTR);
    if (result == pid_)
        waitStatus_ = status;
    pid_ = -1;
}

void TProcess::Kill() noexcept
{
    // Not yet waited for, so the id is still this child's, even as a zombie.
    if (pid_ >= 0)
        ::kill(pid_, SIGKILL);
}
