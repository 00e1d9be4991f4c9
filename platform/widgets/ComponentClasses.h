#pragma once

#include <memory>
#include <string_view>

class TComponent;

// Creates a component of the named class owned by owner; nullptr for a class
// the layer does not know.
std::unique_ptr<TComponent> CreateComponentOfClass(std::string_view className, TComponent* owner);
