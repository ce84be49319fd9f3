// RingBuffer: the last few values of a series, oldest first, in memory that is allocated once.
#pragma once

#include <cstddef>
#include <vector>

namespace VeskEngineCore {

template <typename T>
class RingBuffer {
public:
    /// The capacity is at least 1.
    explicit RingBuffer(std::size_t capacity) : _slots(capacity > 0 ? capacity : 1) {}

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    bool IsFull() const { return _size == _slots.size(); }

    /// 0 is the oldest.
    const T& operator[](std::size_t index) const { return _slots[(_oldest + index) % _slots.size()]; }

    /// Pushes the oldest value out when the buffer is full.
    void Push(T value) {
        _slots[(_oldest + _size) % _slots.size()] = std::move(value);
        if (IsFull())
            _oldest = (_oldest + 1) % _slots.size();
        else
            ++_size;
    }

private:
    std::vector<T> _slots;
    std::size_t _oldest = 0;
    std::size_t _size = 0;
};

}  // namespace VeskEngineCore
