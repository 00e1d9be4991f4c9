#pragma once

// What the tests of every folder share: files and scratch folders, the
// recording converter's records, readable differences, the current directory
// for a scope, and a fresh copy of the test program for a start-up
// environment of its own. The main window's reference data is in
// MainWindowReference.h.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CurrentDirectoryKeeper.h"

// The folder holding the recording converter, built as "vornu".
inline const std::filesystem::path kFixtureDir = VORNU_FIXTURE_BIN_DIR;

// Throws std::system_error with errno and `what`.
[[noreturn]] void ThrowSystemError(const std::string& what);

// The process's current directory.
std::string CurrentDirectory();

// A file's bytes, whole; nullopt when it cannot be opened or read.
std::optional<std::string> TryReadFile(const std::filesystem::path& path);
// The same, and throws when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Creates or truncates path with exactly these permissions (the umask does
// not decide them); throws when it cannot.
void WriteFile(const std::filesystem::path& path, std::string_view content,
               std::filesystem::perms perms = std::filesystem::perms(0644));

// "a\0b\0" -> {"a", "b"}: the recording converter ends every element with a
// NUL; a last element without one is kept too.
std::vector<std::string> SplitAtNul(std::string_view text);
// The argument list, argv[0] first, that a recording converter started with
// VORNU_RECORD=<prefix> wrote to <prefix>.args; throws when it wrote none.
std::vector<std::string> RecordedArguments(const std::string& prefix);

// Where two byte strings first differ, with the bytes in hex and a little
// of each text from there, or "" when they are equal: a readable failure
// for megabytes of output.
std::string FirstDifference(std::string_view actual, std::string_view expected);

// A folder of its own under the temporary folder, removed with all it holds
// (also what was made unreadable) when it goes. Its path is the real one, so
// it compares as text with what a child or the file chooser reports. Names
// are relative to it, may hold folders (made on the way), and what each call
// returns is the absolute path.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const noexcept { return path_; }
    std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

    std::string Write(const std::string& name, std::string_view content = {},
                      std::filesystem::perms perms = std::filesystem::perms(0644)) const;
    std::string MakeFolder(const std::string& name) const;
    std::string MakeLink(const std::string& name, const std::string& target) const;

private:
    std::string path_;
};

// Makes a folder the current directory for a scope and goes back on the way
// out. Throws, staying where it is, when the way back cannot be kept or the
// folder cannot be entered.
class EnterDirectory {
public:
    explicit EnterDirectory(const std::string& path);
    EnterDirectory(const EnterDirectory&) = delete;
    EnterDirectory& operator=(const EnterDirectory&) = delete;

private:
    CurrentDirectoryKeeper keeper_;
};

// The texts as the null-ended array that exec and spawn take; the texts
// must outlive it.
std::vector<char*> NullEnded(const std::vector<std::string>& texts);
// This process's environment, each of `variables` ("NAME=value") in place
// of an entry of the same name or added.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& variables);
// Starts this program again with `arguments` (argv[0] first) and exactly
// `environment`, waits for it and returns its wait status. Children take
// the start-up environment of the program under test, so this is how a test
// gives them one of its own. Throws when the copy cannot be started.
int RunAgain(const std::vector<std::string>& arguments, const std::vector<std::string>& environment);

// One test run again in a fresh copy of the test program, whose start-up
// environment holds what the test needs; the copy does the work and the
// original checks that it ran and passed.
//
//   TEST(Suite, Name) {
//       FreshProcess fresh;
//       if (!fresh.Enter({"PATH=...", "VORNU_RECORD=" + fresh.Scratch() + "/run"}))
//           return;               // the original: the copy has run and passed
//       ...                       // the copy: the test itself
//   }
class FreshProcess {
public:
    // In the original, makes a scratch folder, removed again at the end; in
    // the copy, takes over the original's folder. For use inside a test.
    FreshProcess();
    FreshProcess(const FreshProcess&) = delete;
    FreshProcess& operator=(const FreshProcess&) = delete;

    const std::string& Scratch() const noexcept { return scratch_; }
    // True in the copy, from the start of the test.
    bool InCopy() const noexcept { return !owned_; }

    // In the original: runs the current test in a copy with `variables`
    // ("NAME=value", replacing a variable of the same name) added to the
    // current environment, expects it to run the test and pass, and returns
    // false. In the copy: returns true.
    bool Enter(const std::vector<std::string>& variables);

private:
    std::optional<ScratchFolder> owned_; // the original's only
    std::string scratch_;
};
