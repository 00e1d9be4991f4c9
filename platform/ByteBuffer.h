#pragma once

#include <cstddef>
#include <string_view>

// A growable run of bytes for output of unknown size. It grows geometrically
// with realloc, which for large blocks moves pages instead of copying them,
// and leaves its spare room uninitialised so data can be read straight into it.
class ByteBuffer {
public:
    ByteBuffer() noexcept = default;
    ~ByteBuffer();

    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    std::string_view View() const noexcept { return {data_, size_}; }

    // Makes room for at least `extra` bytes after the content. When it has to
    // grow it doubles the capacity, or where that cannot be had adds a half,
    // a quarter or at least an eighth: never just what is asked for, or near
    // the end of memory every later read would move the whole buffer again.
    // Throws std::bad_alloc.
    void Reserve(std::size_t extra);

    // The room after the content, at least what the last Reserve asked for.
    char* Tail() noexcept { return data_ + size_; }

    // Counts `count` bytes written at Tail() as content.
    void Commit(std::size_t count) noexcept { size_ += count; }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};
