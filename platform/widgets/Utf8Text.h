#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text widgets take UTF-8 only and stop at a NUL, while a child's output
// and a file name may hold any bytes. These turn such bytes into text that
// shows everything: each byte that is not part of a well-formed UTF-8
// sequence, and each NUL, becomes U+FFFD, one per byte, and nothing after it
// is lost. Valid text comes back unchanged.

// The length (1 to 4) of the well-formed UTF-8 sequence that starts at
// bytes[pos], or 0 when none starts there (a continuation byte, an overlong
// form, a surrogate, a value above U+10FFFF, a sequence cut short). A NUL is
// a one-byte sequence here.
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t pos);

// True when bytes need no mending: well-formed UTF-8 with no NUL.
bool IsValidUtf8(std::string_view bytes);

// The size of bytes once made valid: each byte replaced grows to three.
std::size_t ValidUtf8Size(std::string_view bytes);

// Appends bytes to out, made valid as above.
void AppendValidUtf8(std::string& out, std::string_view bytes);

std::string ToValidUtf8(std::string_view bytes);
