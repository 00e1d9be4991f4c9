#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Exception.h"

// A named, typed resource built into the program (an icon, a window layout).
struct TLResource {
    std::string Name;
    std::string ValueType;
    std::string Value;
};

// The program's resources. Modules register theirs while they initialise,
// before main runs, so the list is constant-initialised: it exists before
// any of them.
class TLResourceList {
public:
    constexpr TLResourceList() = default;

    // Appends one resource whose value is the pieces joined in order.
    void Add(std::string_view name, std::string_view valueType, std::span<const std::string_view> pieces);
    // The resource registered last under name; nullptr when there is none.
    const TLResource* Find(std::string_view name) const noexcept;

private:
    std::vector<TLResource> items_;
};

extern constinit TLResourceList Resources;

class EResourceNotFound : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EResourceNotFound"; }
};
