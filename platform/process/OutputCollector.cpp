#include "platform/process/OutputCollector.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <poll.h>
#include <unistd.h>

namespace {

// As much as a default pipe holds: one read empties it.
constexpr std::size_t kReadSize = 64 * 1024;

enum class ReadResult { Data, Again, Ended };

ReadResult ReadSome(int fd, char* into, std::size_t& count)
{
    const ssize_t got = ::read(fd, into, kReadSize);
    if (got > 0) {
        count = static_cast<std::size_t>(got);
        return ReadResult::Data;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return ReadResult::Again;
    return ReadResult::Ended; // end of file, or a failure that ends the stream
}

ByteBuffer Drain(TProcess& process)
{
    ByteBuffer output;
    std::unique_ptr<char[]> scratch;

    enum { kOutput, kError };
    pollfd streams[2] = {
        {process.Output(), POLLIN, 0},
        {process.Stderr(), POLLIN, 0},
    };
    // A stream that has ended gets a negative descriptor, which poll skips.
    auto end = [&](int which) {
        streams[which].fd = -1;
        if (which == kOutput)
            process.CloseOutput();
        else
            process.CloseStderr();
    };

    while (streams[kOutput].fd >= 0 || streams[kError].fd >= 0) {
        if (::poll(streams, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            throw EProcess(std::string("Failed to wait for the child's output: ") + std::strerror(errno));
        }

        // Readable, hung up or in error: a read tells which, and a hang-up
        // may still leave bytes to read.
        const short ready = POLLIN | POLLHUP | POLLERR | POLLNVAL;
        if (streams[kOutput].fd >= 0 && (streams[kOutput].revents & ready) != 0) {
            output.Reserve(kReadSize);
            std::size_t count = 0;
            switch (ReadSome(streams[kOutput].fd, output.Tail(), count)) {
            case ReadResult::Data: output.Commit(count); break;
            case ReadResult::Again: break;
            case ReadResult::Ended: end(kOutput); break;
            }
        }
        if (streams[kError].fd >= 0 && (streams[kError].revents & ready) != 0) {
            if (!scratch)
                scratch = std::make_unique_for_overwrite<char[]>(kReadSize);
            std::size_t count = 0;
            if (ReadSome(streams[kError].fd, scratch.get(), count) == ReadResult::Ended)
                end(kError);
        }
    }
    return output;
}

} // namespace

ByteBuffer CollectOutput(TProcess& process)
{
    try {
        return Drain(process);
    } catch (const std::bad_alloc&) {
        // A child that goes on writing, or ignores its closed pipes, or just
        // takes its time, must not hold the wait at the release. What was
        // collected is freed by now, which leaves room to say what happened.
        process.Kill();
        const std::string name = process.Arguments.empty() ? std::string() : process.Arguments.front();
        throw EProcess("The output of \"" + name + "\" does not fit in memory");
    }
}

ByteBuffer FinishRun(TProcess& process)
{
    process.CloseInput();
    ByteBuffer output = CollectOutput(process);
    process.WaitOnExit();
    return output;
}
