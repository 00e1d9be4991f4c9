#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/UniqueFd.h"

// Opens path for writing (created, truncated), close-on-exec.
UniqueFd CreateFile(const std::filesystem::path& path);
// A close-on-exec in-memory file holding content, read from its start.
UniqueFd MemoryFile(const std::string& content = {});
// Everything in the file behind fd, from its start.
std::string ReadAllFrom(int fd);

struct SpawnSpec {
    std::vector<std::string> argv;           // argv[0] is the program's path
    std::vector<std::string> environment;    // "NAME=value", exactly what the child gets
    std::filesystem::path directory;         // the child's working directory; empty: ours
    int input = -1, output = -1, error = -1; // descriptors for 0, 1, 2; -1: /dev/null; kClosed: none
    static constexpr int kClosed = -2;
    // Starts the child the way a careless parent would: descriptor 9 open
    // without close-on-exec, SIGPIPE ignored, SIGUSR1 blocked.
    bool untidyInheritance = false;
};

// A child we started. It never outlives its owner: the destructor kills and
// reaps a child that is still there.
class ChildProcess {
public:
    explicit ChildProcess(const SpawnSpec& spec);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const noexcept { return pid_; }

    // The exit status, or minus the signal that ended it; nullopt when it
    // still runs after timeout (stretched by the test time scale).
    std::optional<int> WaitFor(std::chrono::milliseconds timeout);
    bool Running();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};
