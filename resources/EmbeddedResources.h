#pragma once

#include <span>
#include <string_view>

// Resources built into the program (see resources/CMakeLists.txt). Each is a
// list of byte-string pieces that the resource list joins in order.
extern const std::span<const std::string_view> MainIconPieces;
extern const std::span<const std::string_view> FormMainLayoutPieces;
