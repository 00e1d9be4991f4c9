#include "AsOrdinaryUser.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "WriteAll.h"
#include "platform/UniqueFd.h"

namespace fs = std::filesystem;

namespace {

// Written by the copy when it cannot become the user; the original then
// skips with what it holds.
const char* const kSkipReport = "/.ordinary-user-skip";
const char* const kCannot = "cannot run as an ordinary user: ";
// The folders of a user's own; those the copy would inherit are root's,
// closed to the user.
const char* const kOwnFolders[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                   "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"};

// GTEST_SKIP returns, so it is kept out of the functions that return a value.
void Skip(const std::string& reason)
{
    GTEST_SKIP() << kCannot << reason;
}

// Gives `path`, and all below it, to the user; links themselves, never what
// they lead to.
void HandOver(const std::string& path)
{
    const auto give = [](const fs::path& one) {
        if (::lchown(one.c_str(), kOrdinaryUserId, kOrdinaryUserId) != 0)
            ThrowSystemError("cannot hand " + one.string() + " over to uid " + std::to_string(kOrdinaryUserId));
    };
    give(path);
    if (fs::is_directory(fs::symlink_status(path)))
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
            give(entry.path());
}

// For good: no supplementary groups, then the group while still allowed to
// change it, then the user.
void GiveUpRoot()
{
    if (::setgroups(0, nullptr) != 0)
        ThrowSystemError("cannot drop the supplementary groups");
    if (::setgid(kOrdinaryUserId) != 0)
        ThrowSystemError("cannot change to gid " + std::to_string(kOrdinaryUserId));
    if (::setuid(kOrdinaryUserId) != 0)
        ThrowSystemError("cannot change to uid " + std::to_string(kOrdinaryUserId));
}

// `path` with each entry naming the recording converter's folder replaced by
// `bin`, which then gets a copy of the converter.
std::string PathWithinReach(const std::string& path, const std::string& bin)
{
    std::string reachable;
    bool replaced = false;
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find(':', start);
        std::string entry = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!entry.empty() && fs::path(entry).lexically_normal() == kFixtureDir.lexically_normal()) {
            entry = bin;
            replaced = true;
        }
        reachable += (start == 0 ? "" : ":") + entry;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (replaced) {
        fs::create_directory(bin);
        fs::copy_file(kFixtureDir / "vornu", fs::path(bin) / "vornu", fs::copy_options::overwrite_existing);
    }
    return reachable;
}

} // namespace

AsOrdinaryUser::AsOrdinaryUser()
{
    if (::geteuid() == 0)
        fresh_.emplace();
}

bool AsOrdinaryUser::Enter(const std::vector<std::string>& variables, const std::vector<std::string>& handOver)
{
    if (!fresh_)
        return true;
    if (!fresh_->InCopy()) {
        RunCopy(variables);
        return false;
    }
    fresh_->Enter({});
    return BecomeTheUser(handOver);
}

void AsOrdinaryUser::RunCopy(const std::vector<std::string>& variables)
{
    const std::string& scratch = fresh_->Scratch();
    std::vector<std::string> environment = variables;
    for (const char* name : kOwnFolders) {
        const std::string folder = scratch + "/" + name;
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms::owner_all);
        environment.push_back(std::string(name) + "=" + folder);
    }
    for (const std::string& entry : EnvironmentWith(variables))
        if (entry.starts_with("PATH="))
            environment.push_back("PATH=" + PathWithinReach(entry.substr(5), scratch + "/bin"));
    try {
        HandOver(scratch);
    } catch (const std::system_error& error) {
        Skip(error.what());
        return;
    }

    fresh_->Enter(environment);
    if (const std::optional<std::string> reason = TryReadFile(scratch + kSkipReport); reason && !reason->empty())
        Skip(*reason);
}

bool AsOrdinaryUser::BecomeTheUser(const std::vector<std::string>& handOver)
{
    const std::string& scratch = fresh_->Scratch();
    // Opened while still root, as the user may turn out unable to reach it.
    const UniqueFd report(::open((scratch + kSkipReport).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!report)
        ThrowSystemError("cannot create " + scratch + kSkipReport);

    // Handing over worked for the scratch folder already, so a failure here
    // is the test's own.
    for (const std::string& path : handOver)
        HandOver(path);
    std::string reason;
    try {
        GiveUpRoot();
    } catch (const std::system_error& error) {
        reason = error.what();
    }
    if (reason.empty()) {
        // Changing user makes /proc/self unreadable to us unless we ask.
        if (::prctl(PR_SET_DUMPABLE, 1) != 0)
            ThrowSystemError("cannot make /proc/self readable again");
        if (::setuid(0) == 0)
            throw std::logic_error("root came back after it was given up");
        if (::access(scratch.c_str(), R_OK | W_OK | X_OK) != 0)
            reason = "uid " + std::to_string(kOrdinaryUserId) + " cannot reach " + scratch
                + " (a folder above it is closed to it)";
    }
    if (reason.empty())
        return true;
    if (!WriteAll(report.Get(), reason.data(), reason.size()))
        ThrowSystemError("cannot write the reason for skipping");
    Skip(reason);
    return false;
}
