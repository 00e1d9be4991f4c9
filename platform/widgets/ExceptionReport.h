#pragma once

#include <exception>
#include <span>
#include <string>

// The last-resort report of an error that nothing caught during start-up:
//   An unhandled exception occurred at $<address> :
//   <class name> : <message>
//     $<address>            (one line for each frame of the back trace)
// The trace is the error's own when it kept one where it was raised (the
// program's own errors do), else `caughtAt`, the trace where it was caught.
std::string UnhandledExceptionReport(std::exception_ptr error, std::span<void* const> caughtAt = {});

// Writes that report for the error being handled to standard output and ends
// the program with status 217; what was initialised so far is finalised as on
// a normal exit. Call it from a catch block.
[[noreturn]] void HaltOnUnhandledException() noexcept;

// Runs body; whatever escapes it ends the program as HaltOnUnhandledException
// does.
template <class Body>
void RunWithLastResortReport(Body&& body) noexcept
{
    try {
        body();
    } catch (...) {
        HaltOnUnhandledException();
    }
}
