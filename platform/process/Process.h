#pragma once

#include "platform/Exception.h"
#include "platform/UniqueFd.h"

#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

// A child process could not be started, or its output not be collected.
class EProcess : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EProcess"; }
};

enum TProcessOption {
    poUsePipes,  // the child's standard input, output and error each on a pipe of its own
    poNoConsole, // no console window; changes nothing on this system
};

// One run of an external program. The child gets the program's start-up
// environment and current directory, default signal dispositions, an empty
// signal mask, and no descriptor of ours beyond its three standard streams.
class TProcess {
public:
    // The first element names the program (looked up by FindExecutable on the
    // start-up PATH) and is passed to it unchanged as argv[0].
    std::vector<std::string> Arguments;
    std::set<TProcessOption> Options;

    TProcess() = default;
    // Closes the streams still open, then waits for a child that was started
    // and not yet waited for, so no run leaves a zombie. It does not signal
    // the child: with its pipes closed a writing child ends on SIGPIPE.
    // Where waiting for it to end by itself could take for ever, Kill first.
    ~TProcess();
    TProcess(const TProcess&) = delete;
    TProcess& operator=(const TProcess&) = delete;

    // Starts the child and returns at once. Raises EProcess with one of
    //   "Failed to create pipes"
    //   "Executable not found: \"<name>\""
    //   "Failed to Fork process"
    //   "Failed to execute \"<name>\": <system's reason>"
    // and then leaves no child and no descriptor behind.
    void Execute();

    // The program's ends of the child's streams; -1 when closed or without
    // poUsePipes.
    int Input() const noexcept { return input_.Get(); }
    int Output() const noexcept { return output_.Get(); }
    int Stderr() const noexcept { return stderr_.Get(); }

    void CloseInput() noexcept { input_.Reset(); }
    void CloseOutput() noexcept { output_.Reset(); }
    void CloseStderr() noexcept { stderr_.Reset(); }

    // Blocks until the child has ended; does nothing when there is no child
    // left to wait for. A failed wait is not reported.
    void WaitOnExit() noexcept;

    // Ends the child at once (SIGKILL), so that the wait for it returns
    // promptly; does nothing when there is no child left to wait for. It is
    // not reaped here: WaitOnExit or the destructor does that.
    void Kill() noexcept;

    // The child's id while it runs; -1 before the start and once waited for.
    pid_t ProcessId() const noexcept { return pid_; }

    // The status as waitpid reported it (see WIFEXITED and friends); 0 until
    // the child has been waited for.
    int WaitStatus() const noexcept { return waitStatus_; }

private:
    UniqueFd input_;
    UniqueFd output_;
    UniqueFd stderr_;
    pid_t pid_ = -1;
    int waitStatus_ = 0;
};
