#pragma once

#include <unistd.h>

// One owned file descriptor, closed when the owner goes. Move-only, so a
// descriptor has exactly one owner on every path, including exceptions.
class UniqueFd {
public:
    UniqueFd() noexcept = default;
    explicit UniqueFd(int fd) noexcept : fd_(fd) {}
    ~UniqueFd() { Reset(); }

    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const noexcept { return fd_; }
    explicit operator bool() const noexcept { return fd_ >= 0; }

    // Gives the descriptor up without closing it.
    int Release() noexcept
    {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

    // Closes what is held and takes `fd`. close() is never retried: on Linux
    // the descriptor is gone even when close reports EINTR, and a retry could
    // close a descriptor another part of the program has just been given.
    void Reset(int fd = -1) noexcept
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_ = -1;
};
