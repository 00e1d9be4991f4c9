#include "platform/ByteBuffer.h"

#include <cstdlib>
#include <cstring>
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
    if (extra > std::numeric_limits<std::size_t>::max() - size_)
        throw std::bad_alloc();
    const std::size_t needed = size_ + extra;
    std::size_t grown = capacity_ > std::numeric_limits<std::size_t>::max() / 2
        ? std::numeric_limits<std::size_t>::max()
        : capacity_ * 2;
    if (grown < needed)
        grown = needed;

    void* moved = std::realloc(data_, grown);
    if (moved == nullptr && grown > needed) {
        // Doubling may ask for more than is left; what is needed may still fit.
        grown = needed;
        moved = std::realloc(data_, grown);
    }
    if (moved == nullptr)
        throw std::bad_alloc();
    data_ = static_cast<char*>(moved);
    capacity_ = grown;
}

void ByteBuffer::Append(const void* bytes, std::size_t count)
{
    if (count == 0)
        return;
    Reserve(count);
    std::memcpy(Tail(), bytes, count);
    Commit(count);
}
