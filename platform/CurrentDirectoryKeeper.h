#pragma once

#include <fcntl.h>
#include <unistd.h>

#include "platform/UniqueFd.h"

// Keeps the process's current directory for a scope and goes back to it on
// the way out, also when an exception passes. Holding the directory open
// (rather than its name) survives a rename of it meanwhile; O_PATH needs no
// read permission, so a folder we may enter but not list is kept too.
//
// The directory can still fail to be kept (no descriptor left). A caller that
// means to change directory must then not do so: Kept() says whether it may.
class CurrentDirectoryKeeper {
public:
    CurrentDirectoryKeeper() : saved_(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
    CurrentDirectoryKeeper(const CurrentDirectoryKeeper&) = delete;
    CurrentDirectoryKeeper& operator=(const CurrentDirectoryKeeper&) = delete;
    ~CurrentDirectoryKeeper()
    {
        if (saved_) {
            [[maybe_unused]] const int ignored = ::fchdir(saved_.Get());
        }
    }

    bool Kept() const noexcept { return static_cast<bool>(saved_); }

private:
    UniqueFd saved_;
};
