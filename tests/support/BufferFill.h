#pragma once

#include <cstring>
#include <string_view>

#include "platform/ByteBuffer.h"

// Adds bytes to a collected output as the collector does: room first, then
// the bytes written into it and counted.
inline void AppendTo(ByteBuffer& buffer, std::string_view bytes)
{
    if (bytes.empty())
        return; // an empty buffer may have no room at all to copy into
    buffer.Reserve(bytes.size());
    std::memcpy(buffer.Tail(), bytes.data(), bytes.size());
    buffer.Commit(bytes.size());
}
