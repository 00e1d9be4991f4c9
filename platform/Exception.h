#pragma once

#include <execinfo.h>

#include <array>
#include <span>
#include <stdexcept>
#include <string>

// Base of the errors this program raises itself. The class name is part of
// what the user sees (the start-up report), so every subclass names itself.
// Where it was raised is kept too, for that report's code address and trace.
class Exception : public std::runtime_error {
public:
    [[gnu::noinline]] explicit Exception(const std::string& message) : std::runtime_error(message)
    {
        depth_ = backtrace(frames_.data(), static_cast<int>(frames_.size()));
    }

    virtual const char* ClassName() const noexcept { return "Exception"; }

    // The frames from where the error was raised outwards; the first is in
    // this constructor itself and is left out.
    std::span<void* const> Frames() const noexcept
    {
        return depth_ > 1 ? std::span<void* const>(frames_.data() + 1, static_cast<std::size_t>(depth_ - 1))
                          : std::span<void* const>();
    }

private:
    std::array<void*, 24> frames_{};
    int depth_ = 0;
};
