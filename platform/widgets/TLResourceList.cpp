/*
 * Keeps resources in registration order, joins each one's pieces into one value, and looks names
 * up from the newest back.
 */
#include "platform/widgets/TLResourceList.h"

constinit TLResourceList Resources;

void TLResourceList::Add(std::string_view name, std::string_view valueType, std::span<const std::string_view> pieces)
{
    // Summing the sizes first lets the value be reserved once before the pieces are appended.
    std::size_t size = 0;
    for (std::string_view piece : pieces)
        size += piece.size();
    TLResource resource{std::string(name), std::string(valueType), {}};
    resource.Value.reserve(size);
    for (std::string_view piece : pieces)
        resource.Value += piece;
    items_.push_back(std::move(resource));
}

const TLResource* TLResourceList::Find(std::string_view name) const noexcept
{
    // The latest registration of a name stands in for the earlier ones.
    for (auto resource = items_.rbegin(); resource != items_.rend(); ++resource)
        if (resource->Name == name)
            return &*resource;
    return nullptr;
}
