#include "platform/ByteBuffer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

namespace {

// The capacities to try in turn when `capacity` cannot hold `needed` bytes:
// double, then a half, a quarter and an eighth more, each at least `needed`.
std::array<std::size_t, 4> GrowthSteps(std::size_t capacity, std::size_t needed) noexcept
{
    constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
    std::array<std::size_t, 4> steps{};
    std::size_t divisor = 1;
    for (std::size_t& step : steps) {
        const std::size_t more = capacity / divisor;
        step = std::max(more > kMax - capacity ? kMax : capacity + more, needed);
        divisor *= 2;
    }
    return steps;
}

} // namespace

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

    std::size_t tried = 0;
    for (const std::size_t grown : GrowthSteps(capacity_, size_ + extra)) {
        if (grown == tried)
            continue;
        tried = grown;
        if (void* moved = std::realloc(data_, grown)) {
            data_ = static_cast<char*>(moved);
            capacity_ = grown;
            return;
        }
    }
    throw std::bad_alloc();
}
