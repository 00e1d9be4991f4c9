#pragma once

#include <string>
#include <string_view>

#include "platform/widgets/LayoutDocument.h"

// Reads one top-level object; throws ELayoutError naming the line at fault.
LayoutObject ParseLayout(std::string_view text);

// Describes a value for error messages: "the number 3", "the name bsSingle",
// or for the other kinds only the kind: "a text", "a set", "a list of texts",
// "bytes".
std::string DescribeLayoutValue(const LayoutValue& value);
