#include "platform/widgets/ExceptionReport.h"

#include <cxxabi.h>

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
    std::snprintf(text, sizeof text, "$%016" PRIXPTR, reinterpret_cast<std::uintptr_t>(address));
    return text;
}

std::string Demangled(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace

std::string UnhandledExceptionReport(std::exception_ptr error)
{
    std::string className = "Unknown";
    std::string message;
    std::span<void* const> frames;
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        className = e.ClassName();
        message = e.what();
        frames = e.Frames();
    } catch (const std::exception& e) {
        className = Demangled(typeid(e));
        message = e.what();
    } catch (...) {
    }
    std::string report = "An unhandled exception occurred at " + Address(frames.empty() ? nullptr : frames[0]) + " :\n";
    report += className + " : " + message + "\n";
    for (void* frame : frames)
        report += "  " + Address(frame) + "\n";
    return report;
}
