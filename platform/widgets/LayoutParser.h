#pragma once

#include <string>
#include <string_view>

#include "platform/widgets/LayoutDocument.h"

// Reads one top-level object; throws ELayoutError naming the line at fault.
LayoutObject ParseLayout(std::string_view text);

// Describes a value for error messages: "an integer", "the text \"x\"".
std::string DescribeLayoutValue(const LayoutValue& value);
