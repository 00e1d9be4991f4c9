#include "platform/widgets/TextLines.h"

#include "platform/widgets/Utf8Text.h"

#include <cstring>

namespace {

const char* FindCarriageReturn(const char* from, const char* end)
{
    return static_cast<const char*>(std::memchr(from, '\r', static_cast<std::size_t>(end - from)));
}

} // namespace

std::vector<std::string_view> SplitTextLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    const std::size_t size = bytes.size();
    for (std::size_t pos = 0; pos < size; ++pos) {
        const char c = bytes[pos];
        if (c != '\n' && c != '\r')
            continue;
        lines.push_back(bytes.substr(start, pos - start));
        if (c == '\r' && pos + 1 < size && bytes[pos + 1] == '\n')
            ++pos;
        start = pos + 1;
    }
    if (start < size)
        lines.push_back(bytes.substr(start));
    return lines;
}

std::string JoinLinesForDisplay(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const char* const end = bytes.data() + bytes.size();

    // Sized before it is filled: growing a text of hundreds of mebibytes
    // would hold the old and the new block at once. A CR LF pair shows as
    // one "\n"; every other line end is one byte for one.
    std::size_t size = ValidUtf8Size(bytes);
    for (const char* cr = FindCarriageReturn(bytes.data(), end); cr != nullptr; cr = FindCarriageReturn(cr + 1, end))
        if (cr + 1 != end && cr[1] == '\n')
            --size;

    std::string text;
    text.reserve(size);
    // A line feed already is the joining "\n", so only carriage returns need
    // work; a CR cannot sit inside a UTF-8 sequence, so the pieces between
    // them are made valid on their own.
    const char* p = bytes.data();
    for (const char* cr = FindCarriageReturn(p, end); cr != nullptr; cr = FindCarriageReturn(p, end)) {
        AppendValidUtf8(text, std::string_view(p, static_cast<std::size_t>(cr - p)));
        text += '\n';
        p = cr + 1;
        if (p != end && *p == '\n')
            ++p;
    }
    AppendValidUtf8(text, std::string_view(p, static_cast<std::size_t>(end - p)));
    // The line end at the very end closes the last line and starts none.
    if (bytes.back() == '\n' || bytes.back() == '\r')
        text.pop_back();
    return text;
}

std::optional<std::string_view> DisplayTextInPlace(std::string_view bytes)
{
    if (bytes.empty())
        return bytes;
    if (FindCarriageReturn(bytes.data(), bytes.data() + bytes.size()) != nullptr || !IsValidUtf8(bytes))
        return std::nullopt;
    if (bytes.back() == '\n')
        bytes.remove_suffix(1);
    return bytes;
}
