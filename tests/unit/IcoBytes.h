#pragma once

// Reading and writing the little-endian fields of ICO files, and reading one
// as the program does, for the tests of the reader and of the committed icon.

#include "platform/widgets/IcoFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

inline std::uint32_t U8(const std::string& b, std::size_t at)
{
    return static_cast<unsigned char>(b.at(at));
}
inline std::uint32_t U16(const std::string& b, std::size_t at)
{
    return U8(b, at) | U8(b, at + 1) << 8;
}
inline std::uint32_t U32(const std::string& b, std::size_t at)
{
    return U16(b, at) | U16(b, at + 2) << 16;
}
inline std::int32_t S32(const std::string& b, std::size_t at)
{
    return static_cast<std::int32_t>(U32(b, at));
}

inline void Put16(std::string& b, std::size_t at, std::uint32_t v)
{
    b.at(at) = char(v & 0xFF);
    b.at(at + 1) = char((v >> 8) & 0xFF);
}

inline void Put32(std::string& b, std::size_t at, std::uint32_t v)
{
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// Bytes per row of an image's transparency mask: whole 32-bit words.
inline std::size_t MaskStride(int width)
{
    return 4 * std::size_t((width + 31) / 32);
}

// Reads the bytes from a buffer of exactly their size, so that a read past
// the end is caught by the address sanitizer or valgrind when run under one.
inline std::vector<IcoImage> ReadExactly(const std::string& bytes)
{
    const std::unique_ptr<char[]> copy(new char[bytes.size() + (bytes.empty() ? 1 : 0)]);
    std::copy(bytes.begin(), bytes.end(), copy.get());
    return ReadIcoFile(std::string_view(copy.get(), bytes.size()));
}

// The message of the error that a malformed file raises.
inline std::string FailureOf(const std::string& bytes)
{
    try {
        ReadExactly(bytes);
    } catch (const EInvalidIcon& e) {
        EXPECT_STREQ(e.ClassName(), "EInvalidIcon");
        return e.what();
    }
    ADD_FAILURE() << "accepted a malformed file";
    return {};
}
