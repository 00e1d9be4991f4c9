#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A child's output read as text lines: a line ends at CR LF, at a lone CR or
// at a lone LF, and the line ends belong to no line. Bytes after the last
// line end form one more line; a line end at the very end adds none. So ""
// has no lines, "\n" one empty line and "\n\r" two.
std::vector<std::string_view> SplitTextLines(std::string_view bytes);

// What the memo shows for the same bytes: their lines joined by "\n", with no
// newline after the last, made valid UTF-8 (each bad byte and each NUL
// becomes U+FFFD). One pass over the output, without a list of lines, since
// outputs can be hundreds of mebibytes.
std::string JoinLinesForDisplay(std::string_view bytes);

// The same text without a copy when the bytes already are it: valid UTF-8
// with no CR and no NUL, where every line end is the joining "\n" already.
// Then this is the bytes less a line end at the very end; otherwise nullopt,
// and JoinLinesForDisplay has to build the text.
std::optional<std::string_view> DisplayTextInPlace(std::string_view bytes);
