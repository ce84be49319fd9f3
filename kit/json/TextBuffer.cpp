#include "kit/json/TextBuffer.h"

#include <algorithm>

namespace Qorva {

TextBuffer& TextBuffer::operator=(TextBuffer other) noexcept {
    Swap(other);
    return *this;
}

void TextBuffer::Grow(std::size_t count) {
    constexpr std::size_t kFirstCapacity = 64;
    const std::string_view text = View();
    const std::size_t capacity = std::max({kFirstCapacity, 2 * text.size(), text.size() + count});

    auto storage = std::make_unique_for_overwrite<char[]>(capacity);
    _end = std::copy(text.begin(), text.end(), storage.get());
    _limit = storage.get() + capacity;
    _storage = std::move(storage);
}

void TextBuffer::Swap(TextBuffer& other) noexcept {
    std::swap(_storage, other._storage);
    std::swap(_end, other._end);
    std::swap(_limit, other._limit);
}

}  // namespace Qorva
