/*
 * Gives the tests their shared helpers: reading and writing whole files, splitting NUL-separated
 * records, describing where two byte strings part, and scratch folders that remove themselves.
 * FreshProcess runs the current test again in a new copy of this program, started through
 * /proc/self/exe with a gtest filter for that test. The original sets two variables naming the
 * test and its scratch folder; the copy's FreshProcess finds them, adopts that folder without
 * owning it, and its Enter leaves a marker there and returns true. The original waits, checks the
 * exit status and the marker, and returns false; it alone removes the folder.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "platform/UniqueFd.h"
#include "tests/support/WriteAll.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const char* const kFreshTestVariable = "VORNU_FRESH_TEST";
const char* const kFreshScratchVariable = "VORNU_FRESH_SCRATCH";
// Appended to the scratch path, hence the leading slash.
const char* const kFreshRanMarker = "/.fresh-copy-ran";

// Control bytes and bytes beyond ASCII as escapes, so that a failure message
// stays one readable line.
std::string Printable(std::string_view bytes)
{
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            text += "\\n";
        else if (c == '\r')
            text += "\\r";
        else if (c == '\t')
            text += "\\t";
        else if (c == '\\' || c == '"')
            text += std::string("\\") + c;
        else if (byte >= 0x20 && byte < 0x7f)
            text += c;
        else {
            char escape[8];
            // Four characters and the terminating NUL fit the eight-byte buffer.
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            text += escape;
        }
    }
    return text;
}

// Gives every folder below root back to its owner, so that removing the
// tree is not stopped by one a test made unreadable.
void OpenUp(const fs::path& folder)
{
    // Adds owner rights to each folder so its entries can be listed and removed; errors are
    // ignored and links are not followed, so only folders inside the tree are touched.
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (fs::directory_iterator entry(folder, ignored), end; entry != end; entry.increment(ignored))
        if (entry->is_directory(ignored) && !entry->is_symlink(ignored))
            OpenUp(entry->path());
}

std::string NameOf(const std::string& variable)
{
    // With no '=', find gives npos and the whole text counts as the name.
    return variable.substr(0, variable.find('='));
}

std::string CurrentTestName()
{
    // Null outside a running test.
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr)
        throw std::logic_error("FreshProcess is for use inside a test");
    return std::string(info->test_suite_name()) + "." + info->name();
}

} // namespace

void ThrowSystemError(const std::string& what)
{
    // Must be called straight after the failing call, while errno still holds its error.
    throw std::system_error(errno, std::generic_category(), what);
}

std::string CurrentDirectory()
{
    return std::filesystem::current_path().string();
}

std::optional<std::string> TryReadFile(const fs::path& path)
{
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd)
        return std::nullopt;
    std::string content;
    char buffer[65536];
    for (;;) {
        // Reads to end of file, retrying interrupted reads; any other read error yields nullopt,
        // as failing to open does.
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return content;
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

std::string ReadFile(const fs::path& path)
{
    std::optional<std::string> content = TryReadFile(path);
    if (!content)
        ThrowSystemError("cannot read " + path.string());
    return std::move(*content);
}

void WriteFile(const fs::path& path, std::string_view content, fs::perms perms)
{
    const auto mode = static_cast<mode_t>(perms);
    const UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
    if (!fd)
        ThrowSystemError("cannot create " + path.string());
    if (!WriteAll(fd.Get(), content.data(), content.size()))
        ThrowSystemError("cannot write " + path.string());
    // The mode given to open is reduced by the umask and ignored for a file that already exists,
    // so it is set again exactly here.
    if (::fchmod(fd.Get(), mode) != 0)
        ThrowSystemError("cannot set the mode of " + path.string());
}

// "a\0b\0" gives {"a", "b"}, as a final NUL adds no empty part; "a\0\0b" gives {"a", "", "b"};
// empty text gives no parts.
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

std::vector<std::string> RecordedArguments(const std::string& prefix)
{
    return SplitAtNul(ReadFile(prefix + ".args"));
}

std::string FirstDifference(std::string_view actual, std::string_view expected)
{
    if (actual == expected)
        return "";
    // Index of the first unequal byte, or the shorter length; "abc" against "abd" gives 2 and
    // "0x63 instead of 0x64", while "ab" against "abc" gives "equal up to byte 2".
    const std::size_t at = static_cast<std::size_t>(
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end()).first - actual.begin());
    std::string text = "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size()) + ", ";
    if (at < actual.size() && at < expected.size()) {
        char bytes[96];
        std::snprintf(bytes, sizeof bytes, "first difference at byte %zu: 0x%02x instead of 0x%02x", at,
                      static_cast<unsigned char>(actual[at]), static_cast<unsigned char>(expected[at]));
        text += bytes;
    } else {
        text += "equal up to byte " + std::to_string(at);
    }
    constexpr std::size_t kShown = 40;
    // at never exceeds either size, so substr does not throw; each side shows at most 40 bytes.
    return text + "; from there \"" + Printable(actual.substr(at, kShown)) + "\" against \""
        + Printable(expected.substr(at, kShown)) + "\"";
}

ScratchFolder::ScratchFolder()
{
    // mkdtemp fills in the X's in place; canonical then resolves links, so path_ names the real
    // location.
    std::string pattern = (fs::temp_directory_path() / "vornu-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        ThrowSystemError("cannot create a scratch folder");
    path_ = fs::canonical(pattern).string();
}

ScratchFolder::~ScratchFolder()
{
    // Errors are ignored so the destructor never throws; what cannot be removed is left behind.
    OpenUp(path_);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string ScratchFolder::Write(const std::string& name, std::string_view content, fs::perms perms) const
{
    const std::string file = PathOf(name);
    fs::create_directories(fs::path(file).parent_path());
    WriteFile(file, content, perms);
    return file;
}

std::string ScratchFolder::MakeFolder(const std::string& name) const
{
    const std::string folder = PathOf(name);
    fs::create_directories(folder);
    return folder;
}

std::string ScratchFolder::MakeLink(const std::string& name, const std::string& target) const
{
    const std::string link = PathOf(name);
    fs::create_directories(fs::path(link).parent_path());
    fs::create_symlink(target, link);
    return link;
}

EnterDirectory::EnterDirectory(const std::string& path)
{
    if (!keeper_.Kept())
        ThrowSystemError("cannot keep the current directory");
    if (::chdir(path.c_str()) != 0)
        ThrowSystemError("cannot enter " + path);
}

std::vector<char*> NullEnded(const std::vector<std::string>& texts)
{
    // The pointers point into `texts` and stay valid only while it lives unchanged; exec-style
    // calls take char*, hence the const_cast.
    std::vector<char*> pointers;
    for (const std::string& text : texts)
        pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& variables)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        environment.emplace_back(*entry);
    // A variable drops every entry of the same name and is appended; "PATH=/x" replaces all PATH
    // entries, and a later variable of the same name wins.
    for (const std::string& variable : variables) {
        const std::string name = NameOf(variable);
        std::erase_if(environment, [&](const std::string& entry) { return NameOf(entry) == name; });
        environment.push_back(variable);
    }
    return environment;
}

int RunAgain(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    std::vector<char*> argv = NullEnded(arguments);
    std::vector<char*> envp = NullEnded(environment);
    pid_t pid = -1;
    // posix_spawn returns its error number instead of setting errno, so it is passed on directly.
    const int error = ::posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data());
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "cannot start this program again");
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            ThrowSystemError("cannot wait for the copy of this program");
    return status;
}

FreshProcess::FreshProcess()
{
    const char* test = std::getenv(kFreshTestVariable);
    const char* scratch = std::getenv(kFreshScratchVariable);
    // Adopts the folder only when both variables are set and this is the test they name; the
    // original, or any other test, makes a folder of its own.
    if (test != nullptr && scratch != nullptr && CurrentTestName() == test) {
        scratch_ = scratch;
        return;
    }
    // Owned, so it is removed when this FreshProcess is destroyed.
    scratch_ = owned_.emplace().Path();
}

bool FreshProcess::Enter(const std::vector<std::string>& variables)
{
    if (!owned_) {
        // Proof for the original that the filter found this test.
        WriteFile(scratch_ + kFreshRanMarker, "");
        return true;
    }

    const std::string test = CurrentTestName();
    std::vector<std::string> fresh = variables;
    // Appended after the caller's variables, so EnvironmentWith lets these two win.
    fresh.push_back(std::string(kFreshTestVariable) + "=" + test);
    fresh.push_back(std::string(kFreshScratchVariable) + "=" + scratch_);
    int status = 0;
    try {
        status = RunAgain({program_invocation_name, "--gtest_filter=" + test}, EnvironmentWith(fresh));
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
        return false;
    }
    // The copy prints its own failures; here only its exit status is judged.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the fresh copy running " << test << " failed (its report is above), wait status " << status;
    // A filter that matched nothing still exits with 0, so the missing marker is what shows that
    // the test did not run.
    EXPECT_TRUE(fs::exists(scratch_ + kFreshRanMarker)) << "the fresh copy did not run " << test;
    // False in the original, which tells the caller not to run the body itself.
    return false;
}
