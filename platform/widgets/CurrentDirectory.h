#pragma once

#include <fcntl.h>
#include <unistd.h>

// Keeps the process's current directory for a scope and goes back to it on
// the way out, also when an exception passes. Holding the directory open
// (rather than its name) survives a rename of it meanwhile.
class CurrentDirectoryKeeper {
public:
    CurrentDirectoryKeeper() : saved_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    CurrentDirectoryKeeper(const CurrentDirectoryKeeper&) = delete;
    CurrentDirectoryKeeper& operator=(const CurrentDirectoryKeeper&) = delete;
    ~CurrentDirectoryKeeper()
    {
        if (saved_ >= 0) {
            [[maybe_unused]] const int ignored = fchdir(saved_);
            close(saved_);
        }
    }

private:
    int saved_;
};
