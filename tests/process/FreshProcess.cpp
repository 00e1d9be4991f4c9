/*
 * Runs the current gtest test again in a fresh copy of this test program whose start-up
 * environment holds chosen variables. The constructor decides which side it is on: two environment
 * variables plus a matching test name mark the copy, which reuses the launcher's scratch folder;
 * otherwise it creates a new one with mkdtemp. In the launcher, Enter builds the copy's
 * environment, spawns it filtered to this test, waits, and checks both its exit status and a
 * marker file that only the copy writes. The destructor removes the folder only in the launcher.
 */
#include "FreshProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const char* const kTestVariable = "VORNU_FRESH_TEST";
const char* const kScratchVariable = "VORNU_FRESH_SCRATCH";
const char* const kRanMarker = "/.fresh-copy-ran";

// Yields "Suite.Name", e.g. TEST(A, B) gives "A.B"; the filter and the copy check both depend on
// it, hence the throw outside a test.
std::string CurrentTestName()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr)
        throw std::logic_error("FreshProcess is for use inside a test");
    return std::string(info->test_suite_name()) + "." + info->name();
}

std::string NameOf(const std::string& variable)
{
    // An entry without '=' is its own name whole, since find returns npos and substr then takes
    // everything.
    return variable.substr(0, variable.find('='));
}

void Set(std::vector<std::string>& environment, const std::string& variable)
{
    const std::string name = NameOf(variable);
    // Drops every entry of that name before appending, so the last Set wins: "PATH=/b" then
    // "PATH=/a" leaves only "PATH=/a".
    std::erase_if(environment, [&](const std::string& entry) { return NameOf(entry) == name; });
    environment.push_back(variable);
}

} // namespace

FreshProcess::FreshProcess()
{
    const char* test = std::getenv(kTestVariable);
    const char* scratch = std::getenv(kScratchVariable);
    // A process carrying both variables but running another test still acts as a launcher with its
    // own folder.
    if (test != nullptr && scratch != nullptr && CurrentTestName() == test) {
        copy_ = true;
        scratch_ = scratch;
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "vornu-process-test-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so pattern becomes the new folder's path.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a scratch folder");
    scratch_ = pattern;
}

FreshProcess::~FreshProcess()
{
    if (!copy_) {
        std::error_code ignored;
        // Errors are ignored so the destructor never throws.
        std::filesystem::remove_all(scratch_, ignored);
    }
}

bool FreshProcess::Enter(const std::vector<std::string>& variables)
{
    if (copy_) {
        // Proof for the original that the filter found this test.
        std::FILE* marker = std::fopen((scratch_ + kRanMarker).c_str(), "w");
        if (marker != nullptr)
            std::fclose(marker);
        return true;
    }

    const std::string test = CurrentTestName();
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        environment.emplace_back(*entry);
    for (const std::string& variable : variables)
        Set(environment, variable);
    // The two markers are set after the caller's variables, so the caller cannot override them.
    Set(environment, std::string(kTestVariable) + "=" + test);
    Set(environment, std::string(kScratchVariable) + "=" + scratch_);

    // envp points into the strings of environment, which must stay unchanged until posix_spawn
    // returns.
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string filter = "--gtest_filter=" + test;
    std::string program = "process_tests";
    char* argv[] = {program.data(), filter.data(), nullptr};

    pid_t pid = -1;
    // /proc/self/exe runs this same test binary again.
    const int error = ::posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data());
    if (error != 0) {
        ADD_FAILURE() << "cannot start a fresh copy: " << std::strerror(error);
        return false;
    }
    int status = 0;
    // Retried only on EINTR.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the fresh copy running " << test << " failed (its report is above), wait status " << status;
    // A filter that matches nothing still exits with 0, so only the marker proves the test ran.
    EXPECT_TRUE(std::filesystem::exists(scratch_ + kRanMarker)) << "the fresh copy did not run " << test;
    return false;
}
