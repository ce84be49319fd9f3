/*
 * Handles the growth and exchange of the buffer's one heap block.
 */
#include "kit/json/TextBuffer.h"

#include <algorithm>
#include <new>

namespace Qorva {

TextBuffer& TextBuffer::operator=(TextBuffer other) noexcept {
    Swap(other);
    return *this;
}

void TextBuffer::Grow(std::size_t count) {
    constexpr std::size_t kFirstCapacity = 64;
    const std::size_t size = View().size();
    // At least doubling keeps repeated small appends cheap: 100 characters plus 1 more gives room
    // for 200.
    const std::size_t capacity = std::max({kFirstCapacity, 2 * size, size + count});

    auto* const storage = static_cast<char*>(std::realloc(_storage.get(), capacity));
    // A failed realloc() leaves the old block alive and still owned by `_storage`, so the buffer
    // keeps its content.
    if (!storage) throw std::bad_alloc();
    static_cast<void>(_storage.release());  // realloc() has freed the old block, or kept it as this one.
    _storage.reset(storage);
    _end = storage + size;
    _limit = storage + capacity;
}

void TextBuffer::Swap(TextBuffer& other) noexcept {
    std::swap(_storage, other._storage);
    std::swap(_end, other._end);
    std::swap(_limit, other._limit);
}

}  // namespace Qorva
