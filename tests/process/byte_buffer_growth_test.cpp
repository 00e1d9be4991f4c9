// The output buffer near the end of memory: when it cannot double it still
// grows by a good part of its size, not by just the bytes asked for, or every
// later read would move the whole buffer once more.

#include "tests/support/TestSupport.h"
#include "ProcessProbe.h"

#include "platform/ByteBuffer.h"
#include "tests/support/BufferFill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

namespace {

constexpr std::size_t kMiB = 1u << 20;
constexpr std::size_t kChunk = 64 * 1024; // what the collector reserves for each read

} // namespace

TEST(ByteBufferGrowth, ShortOfDoublingItStillGrowsByAFraction)
{
#if defined(VORNU_SANITIZED)
    // The sanitizers' runtime takes memory of its own as it goes, and dies
    // rather than fail when an address-space limit refuses it.
    GTEST_SKIP() << "the sanitizers cannot run out of address space and go on";
#endif
    FreshProcess fresh;
    if (!fresh.Enter({}))
        return;
    std::string chunk(kChunk, '\0');
    for (std::size_t i = 0; i < chunk.size(); ++i)
        chunk[i] = static_cast<char>('a' + i % 23);

    // Grown by doubling from one chunk: 64 MiB of content fill it exactly.
    ByteBuffer buffer;
    while (buffer.View().size() < 64 * kMiB)
        AppendTo(buffer, chunk);

    {
        // Room for half as much again, not for twice as much.
        const AddressSpaceLimit limit(40 * kMiB);
        ASSERT_NO_THROW(buffer.Reserve(kChunk)) << "it gave up although a smaller step fits";
    }
    {
        // No room at all now: what the eighth brings must already be there.
        const AddressSpaceLimit limit(0);
        try {
            while (buffer.View().size() < 72 * kMiB)
                AppendTo(buffer, chunk);
        } catch (const std::bad_alloc&) {
            ADD_FAILURE() << "it had to grow again at " << buffer.View().size() << " bytes";
        }
    }

    for (std::size_t at = 0; at < buffer.View().size(); at += kChunk)
        ASSERT_EQ(buffer.View().substr(at, kChunk), chunk) << "content moved wrongly, at byte " << at;
}
