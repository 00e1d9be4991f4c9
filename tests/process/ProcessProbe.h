#pragma once

// What the process tests look at from the outside: our descriptors, our
// children, and a run taken to its end; and the fixture most of them share.

#include "platform/ByteBuffer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <thread>
#include <vector>

// The descriptors this process has open now.
std::set<int> OpenDescriptors();

// Succeeds when this process has no child at all, running or zombie. Reaps a
// zombie it finds, so one failure does not spill into the checks after it.
testing::AssertionResult NoChildLeft();

// Expects the same open descriptors as `before` and no child left.
void ExpectNothingLeftBehind(const std::set<int>& before);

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

// A test that runs in a fresh copy of the test program (FreshProcess), from
// inside the copy's scratch folder:
//
//   TEST_F(Suite, Name) {
//       if (!InFreshCopy({"VORNU_STDOUT_TEXT=..."}))
//           return;               // the original: the copy has run and passed
//       ...                       // the copy: the test itself
//       ExpectNothingLeftBehind();
//   }
class FreshProcessTest : public testing::Test {
protected:
    // In the original: runs this test in a copy whose start-up environment
    // has `variables` as well, expects it to pass and returns false. In the
    // copy: makes the scratch folder the current directory for the rest of
    // the test, notes the open descriptors and returns true.
    bool InFreshCopy(const std::vector<std::string>& variables);

    const std::string& Scratch() const noexcept { return fresh_.Scratch(); }

    // Notes the open descriptors again, for a test that opens some of its own
    // that are to stay open.
    void NoteOpenDescriptors() { before_ = OpenDescriptors(); }
    // The same descriptors open as last noted, and no child left.
    void ExpectNothingLeftBehind() const { ::ExpectNothingLeftBehind(before_); }

private:
    FreshProcess fresh_;
    std::optional<EnterDirectory> inScratch_;
    std::set<int> before_;
};
