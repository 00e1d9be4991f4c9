/*
 * Formats and prints the report of an error that nothing caught. The report rethrows the error to
 * learn its class, its message and its trace. HaltOnUnhandledException records where the error was
 * caught, prints the report to standard output and exits.
 */
#include "platform/widgets/ExceptionReport.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/Exception.h"

namespace {

std::string Address(const void* address)
{
    char text[32];
    // This writes "$" and then 16 zero-padded upper-case hex digits; for example, 0x4a2f10 becomes
    // "$00000000004A2F10".
    std::snprintf(text, sizeof text, "$%016" PRIXPTR, reinterpret_cast<std::uintptr_t>(address));
    return text;
}

std::string Demangled(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns memory from malloc, which std::free releases; on a nonzero status the
    // mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace

std::string UnhandledExceptionReport(std::exception_ptr error, std::span<void* const> caughtAt)
{
    std::string className = "Unknown";
    std::string message;
    std::span<void* const> frames = caughtAt;
    // The error is rethrown only to sort it by type. The program's Exception supplies its own
    // class name and its trace, if it kept one. Other std::exception types supply their demangled
    // type and what(). Anything else is reported as "Unknown" with an empty message.
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        className = e.ClassName();
        message = e.what();
        if (!e.Frames().empty())
            frames = e.Frames();
    } catch (const std::exception& e) {
        className = Demangled(typeid(e));
        message = e.what();
    } catch (...) {
    }
    // With no frames at all, the heading shows a null address, all zeros.
    std::string report = "An unhandled exception occurred at " + Address(frames.empty() ? nullptr : frames[0]) + " :\n";
    report += className + " : " + message + "\n";
    for (void* frame : frames)
        report += "  " + Address(frame) + "\n";
    return report;
}

void HaltOnUnhandledException() noexcept
{
    // Where the error was caught: the nearest the program can tell of an
    // error that kept no trace of its own. This function's own frame goes.
    std::array<void*, 32> trace{};
    // The trace holds at most 32 frames. A depth of 1 or less leaves nothing once this function's
    // frame is dropped.
    const int depth = backtrace(trace.data(), static_cast<int>(trace.size()));
    const std::span<void* const> caughtAt = depth > 1
        ? std::span<void* const>(trace.data() + 1, static_cast<std::size_t>(depth - 1))
        : std::span<void* const>();
    try {
        std::fputs(UnhandledExceptionReport(std::current_exception(), caughtAt).c_str(), stdout);
    } catch (...) {
        // No memory left for the report: say what can be said without any.
        std::fputs("An unhandled exception occurred\n", stdout);
    }
    std::fflush(stdout);
    // std::exit runs atexit handlers and static destructors, unlike _exit.
    std::exit(217);
}
