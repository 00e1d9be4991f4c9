#pragma once

// What the process tests look at from the outside: our descriptors, our
// children, the recording converter's files, and a run taken to its end.

#include "platform/process/ByteBuffer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <thread>
#include <vector>

// The folder holding the recording converter, named "vornu".
inline const char* FixtureDirectory()
{
    return VORNU_FIXTURE_BIN_DIR;
}

// The descriptors this process has open now.
std::set<int> OpenDescriptors();

// Succeeds when this process has no child at all, running or zombie. Reaps a
// zombie it finds, so one failure does not spill into the checks after it.
testing::AssertionResult NoChildLeft();

// Expects the same open descriptors as `before` and no child left.
void ExpectNothingLeftBehind(const std::set<int>& before);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view content, mode_t mode = 0644);

// "a\0b\0" -> {"a", "b"}: the recording converter ends every element with a NUL.
std::vector<std::string> SplitAtNul(std::string_view text);

// Index of the first byte where the two differ, with both bytes in hex, or
// "" when they are equal: a readable failure for megabytes of output.
std::string FirstDifference(std::string_view actual, std::string_view expected);

// Changes the current directory for one scope.
class CurrentDirectoryScope {
public:
    explicit CurrentDirectoryScope(const std::string& path);
    ~CurrentDirectoryScope();
    CurrentDirectoryScope(const CurrentDirectoryScope&) = delete;
    CurrentDirectoryScope& operator=(const CurrentDirectoryScope&) = delete;

private:
    int previous_;
};

// Turns a hang into a failure: ends the process `pid` with SIGKILL when it
// is still being waited for after `limit`. Meant for a generous limit that
// only a real hang reaches, never to time anything.
class Deadline {
public:
    Deadline(pid_t pid, std::chrono::seconds limit);
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    // Stops the watch; true when the limit was reached and `pid` killed.
    bool Disarm();

private:
    std::mutex mutex_;
    std::condition_variable disarmed_;
    bool done_ = false;
    bool fired_ = false;
    std::thread watch_;
};

// Lets this process have only `slack` bytes of address space beyond what it
// uses now, for as long as it lives. Children started later inherit the
// limit, so set it once they run.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::size_t slack);
    ~AddressSpaceLimit();
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit previous_{};
};

struct FinishedRun {
    ByteBuffer output;
    int waitStatus;
};

// Starts `arguments` the way the window does (pipes, no console), closes its
// input, collects its output and waits for it.
FinishedRun RunToEnd(const std::vector<std::string>& arguments);
