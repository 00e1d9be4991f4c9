#include "platform/widgets/TextLines.h"

#include "platform/widgets/Utf8Text.h"

#include <cstring>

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
    std::string text;
    // A line feed already is the joining "\n", so only carriage returns need
    // work; a CR cannot sit inside a UTF-8 sequence, so the pieces between
    // them are made valid on their own.
    const char* const end = bytes.data() + bytes.size();
    const char* cr = static_cast<const char*>(std::memchr(bytes.data(), '\r', bytes.size()));
    if (cr == nullptr) {
        text = ToValidUtf8(bytes);
    } else {
        text.reserve(bytes.size() + 64);
        const char* p = bytes.data();
        while (cr != nullptr) {
            AppendValidUtf8(text, std::string_view(p, cr - p));
            text += '\n';
            p = cr + 1;
            if (p != end && *p == '\n')
                ++p;
            cr = static_cast<const char*>(std::memchr(p, '\r', end - p));
        }
        AppendValidUtf8(text, std::string_view(p, end - p));
    }
    // The line end at the very end closes the last line and starts none.
    if (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r'))
        text.pop_back();
    return text;
}
