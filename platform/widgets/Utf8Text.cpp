#include "platform/widgets/Utf8Text.h"

#include <cstdint>
#include <cstring>

namespace {

using Byte = unsigned char;

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = 0x8080808080808080u;

bool IsContinuation(Byte b)
{
    return (b & 0xC0) == 0x80;
}

// Unicode's table of well-formed sequences, for a lead byte of 0x80 or more.
std::size_t MultiByteLength(const Byte* p, const Byte* end)
{
    const Byte lead = p[0];
    const std::ptrdiff_t left = end - p;
    if (lead < 0xC2)
        return 0; // a continuation byte, or an overlong two-byte form
    if (lead < 0xE0)
        return left >= 2 && IsContinuation(p[1]) ? 2 : 0;
    if (lead < 0xF0) {
        const Byte low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlongs
        const Byte high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
        return left >= 3 && p[1] >= low && p[1] <= high && IsContinuation(p[2]) ? 3 : 0;
    }
    if (lead < 0xF5) {
        const Byte low = lead == 0xF0 ? 0x90 : 0x80;  // no overlongs
        const Byte high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
        return left >= 4 && p[1] >= low && p[1] <= high && IsContinuation(p[2]) && IsContinuation(p[3]) ? 4 : 0;
    }
    return 0;
}

// The first byte at or after p that must be replaced, or end. Runs of ASCII
// are checked eight bytes at a time: a word passes when every byte is in
// 1..0x7F (a zero byte borrows in the subtraction and shows a high bit).
const Byte* SkipValid(const Byte* p, const Byte* end)
{
    while (p != end) {
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if (((word | (word - kOnes)) & kHighs) != 0)
                break;
            p += 8;
        }
        if (p == end)
            break;
        // Byte by byte until the next word check: text in other scripts is
        // mostly multibyte with single spaces and marks between.
        do {
            if (*p < 0x80) {
                if (*p == 0)
                    return p;
                ++p;
            } else {
                const std::size_t length = MultiByteLength(p, end);
                if (length == 0)
                    return p;
                p += length;
            }
        } while (p != end && (*p >= 0x80 || (p + 1 != end && p[1] >= 0x80)));
    }
    return end;
}

const Byte* Begin(std::string_view bytes)
{
    return reinterpret_cast<const Byte*>(bytes.data());
}

} // namespace

std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t pos)
{
    if (pos >= bytes.size())
        return 0;
    const Byte* p = Begin(bytes) + pos;
    return *p < 0x80 ? 1 : MultiByteLength(p, Begin(bytes) + bytes.size());
}

bool IsValidUtf8(std::string_view bytes)
{
    const Byte* const end = Begin(bytes) + bytes.size();
    return SkipValid(Begin(bytes), end) == end;
}

std::size_t ValidUtf8Size(std::string_view bytes)
{
    std::size_t size = bytes.size();
    const Byte* p = Begin(bytes);
    const Byte* const end = p + bytes.size();
    while ((p = SkipValid(p, end)) != end) {
        size += kReplacementCharacter.size() - 1;
        ++p;
    }
    return size;
}

void AppendValidUtf8(std::string& out, std::string_view bytes)
{
    const Byte* p = Begin(bytes);
    const Byte* const end = p + bytes.size();
    while (true) {
        const Byte* bad = SkipValid(p, end);
        out.append(reinterpret_cast<const char*>(p), bad - p);
        if (bad == end)
            return;
        out.append(kReplacementCharacter);
        p = bad + 1;
    }
}

std::string ToValidUtf8(std::string_view bytes)
{
    const Byte* const begin = Begin(bytes);
    const Byte* const bad = SkipValid(begin, begin + bytes.size());
    if (bad == begin + bytes.size())
        return std::string(bytes);

    std::string out;
    out.reserve(bytes.size() + 64);
    const std::size_t valid = bad - begin;
    out.append(bytes.data(), valid);
    AppendValidUtf8(out, bytes.substr(valid));
    return out;
}
