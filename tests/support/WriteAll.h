#pragma once

// Header only and plain POSIX, so that the small standalone programs of the
// tests and benchmarks (the recording converter, the collect benchmark's
// writer) take it without linking anything of the program or of the tests.

#include <cerrno>
#include <cstddef>
#include <unistd.h>

// Writes all size bytes to fd, going on after a signal; false when a write
// fails (errno says why: EPIPE when the reader has gone away).
inline bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}
