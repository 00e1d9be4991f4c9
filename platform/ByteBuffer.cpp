/*
 * Owns one realloc'd block; moves hand it over and leave the source empty, and Reserve grows it so
 * Tail() has room for the next write.
 */
#include "platform/ByteBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

ByteBuffer::~ByteBuffer()
{
    std::free(data_);
}

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0))
{}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept
{
    // Without this check a self-move would free the block and then keep the freed pointer.
    if (this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

void ByteBuffer::Reserve(std::size_t extra)
{
    if (capacity_ - size_ >= extra)
        return;
    // Otherwise size_ + extra would wrap round to a small size.
    if (extra > std::numeric_limits<std::size_t>::max() - size_)
        throw std::bad_alloc();

    // Double, or where that cannot be had add a half, a quarter or an eighth.
    constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
    const std::size_t needed = size_ + extra;
    std::size_t tried = 0;
    for (std::size_t divisor = 1; divisor <= 8; divisor *= 2) {
        const std::size_t more = capacity_ / divisor;
        const std::size_t grown = std::max(more > kMax - capacity_ ? kMax : capacity_ + more, needed);
        // Steps that clamp to the same size are not retried; with capacity 0 every step gives
        // `needed`, so realloc runs once.
        if (grown == tried)
            continue;
        tried = grown;
        // On failure realloc leaves the old block in place, so data_ stays valid for the next,
        // smaller try.
        if (void* moved = std::realloc(data_, grown)) {
            data_ = static_cast<char*>(moved);
            capacity_ = grown;
            return;
        }
    }
    throw std::bad_alloc();
}
