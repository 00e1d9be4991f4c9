// Start-up with standard streams closed: each closed one gets /dev/null, each
// open one is left as it is, and nothing else is opened.

#include "ProcessProbe.h"

#include "platform/process/StandardStreams.h"
#include "platform/UniqueFd.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/CaseName.h"

namespace {

// One case of the suite: which of descriptors 0 to 2 the child closes before calling
// OpenMissingStandardStreams.
struct StreamsCase {
    const char* name;
    std::set<int> closed; // of 0, 1, 2, closed before the call
};

// Lets gtest print a case by its name when it reports the parameter.
void PrintTo(const StreamsCase& c, std::ostream* out)
{
    *out << c.name;
}

// Two stats name the same file only when both the device and the inode number match.
bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Runs in the forked child; returns what is wrong, or "" when all is right.
std::string CheckInChild(const std::set<int>& closed)
{
    std::ostringstream wrong;
    // Files of their own on 0 to 2, so that one left alone is told apart
    // from one that was opened anew.
    struct stat own[3];
    // memfd_create takes the lowest free number, so if 0 was closed on entry the new file lands on
    // 0 itself, dup2(0, 0) changes nothing, and the file is kept rather than closed.
    for (int fd = 0; fd <= 2; ++fd) {
        const int file = ::memfd_create("stream", 0);
        if (file < 0 || ::dup2(file, fd) != fd || ::fstat(fd, &own[fd]) != 0)
            return "cannot set up the standard streams";
        if (file != fd)
            ::close(file);
    }
    for (int fd : closed)
        ::close(fd);
    // Taken after the closing, with the closed numbers added back, because a right call reopens
    // exactly those and nothing else.
    std::set<int> expected = OpenDescriptors();
    expected.insert(closed.begin(), closed.end());
    struct stat devNull;
    if (::stat("/dev/null", &devNull) != 0)
        return "cannot stat /dev/null";

    try {
        OpenMissingStandardStreams();
    } catch (const std::exception& error) {
        return std::string("it failed: ") + error.what();
    }

    // Each of 0 to 2 must be open after the call; one left open must still be its own memfd, and
    // one that was closed must now be the /dev/null device.
    for (int fd = 0; fd <= 2; ++fd) {
        struct stat now;
        if (::fstat(fd, &now) != 0) {
            wrong << fd << " is closed; ";
            continue;
        }
        if (closed.count(fd) == 0) {
            if (!SameFile(now, own[fd]))
                wrong << fd << " was open and has been replaced; ";
            continue;
        }
        // Comparing st_rdev checks the device itself, so another character device does not pass.
        if (!S_ISCHR(now.st_mode) || now.st_rdev != devNull.st_rdev)
            wrong << fd << " is not /dev/null; ";
        const int mode = ::fcntl(fd, F_GETFL) & O_ACCMODE;
        // Input is read, so 0 must be read-only; 1 and 2 are written, so they must be write-only.
        if (mode != (fd == 0 ? O_RDONLY : O_WRONLY))
            wrong << fd << " is open for the wrong direction; ";
        if ((::fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0)
            wrong << fd << " is close-on-exec, so a child would not get it; ";
    }
    // Catches a descriptor the call left open, or one it closed, beyond 0 to 2.
    if (OpenDescriptors() != expected)
        wrong << "other descriptors were opened or closed; ";
    return wrong.str();
}

class StandardStreams : public testing::TestWithParam<StreamsCase> {};

TEST_P(StandardStreams, ClosedOnesGetDevNullOpenOnesStay)
{
    // Above the standard numbers, so closing those leaves the report alone.
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const UniqueFd reportRead(ends[0]);
    // The copy's number is at least 10, so closing 0 to 2 in the child cannot close the report's
    // write end.
    UniqueFd reportWrite(::fcntl(ends[1], F_DUPFD_CLOEXEC, 10));
    ::close(ends[1]);
    ASSERT_TRUE(reportWrite);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string wrong = CheckInChild(GetParam().closed);
        // The child reports only through the pipe; a short write turns into exit status 1.
        const bool written = ::write(reportWrite.Get(), wrong.data(), wrong.size()) == ssize_t(wrong.size());
        // _Exit skips atexit handlers and static destructors, so the forked copy of gtest does not
        // run its teardown or flush output twice.
        std::_Exit(written ? 0 : 1);
    }
    // Closes the parent's write end, so the read below reaches end of file once the child exits.
    reportWrite.Reset();
    std::string report;
    char buffer[512];
    // Reads until end of file, retrying reads a signal interrupted; any other read error fails the
    // test.
    for (ssize_t got; (got = ::read(reportRead.Get(), buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        ASSERT_GT(got, 0);
        report.append(buffer, static_cast<std::size_t>(got));
    }
    int status = 0;
    // Retries only when interrupted; the status is checked after the report has been read.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(report, "");
}

// CaseName names each instance by its name field.
INSTANTIATE_TEST_SUITE_P(Cases, StandardStreams,
                         testing::Values(StreamsCase{"NoneClosed", {}}, StreamsCase{"InputClosed", {0}},
                                         StreamsCase{"OutputClosed", {1}}, StreamsCase{"ErrorClosed", {2}},
                                         StreamsCase{"InputAndErrorClosed", {0, 2}},
                                         StreamsCase{"OutputAndErrorClosed", {1, 2}},
                                         StreamsCase{"AllClosed", {0, 1, 2}}),
                         CaseName());

} // namespace
