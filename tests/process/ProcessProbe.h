#pragma once

// What the process tests look at from the outside: our descriptors, our
// children, the recording converter's files, and a run taken to its end.

#include "platform/ByteBuffer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <sys/stat.h>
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

struct FinishedRun {
    ByteBuffer output;
    int waitStatus;
};

// Starts `arguments` the way the window does (pipes, no console), closes its
// input, collects its output and waits for it.
FinishedRun RunToEnd(const std::vector<std::string>& arguments);
