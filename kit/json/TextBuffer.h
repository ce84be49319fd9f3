// TextBuffer: a growing text that can be written in place, which std::string allows only after filling it.
#pragma once

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace Qorva {

class TextBuffer {
public:
    TextBuffer() = default;
    TextBuffer(const TextBuffer& other) { Append(other.View()); }
    TextBuffer(TextBuffer&& other) noexcept { Swap(other); }
    TextBuffer& operator=(TextBuffer other) noexcept;

    std::string_view View() const { return {_storage.get(), _end}; }

    /// Where the next `count` characters, at least one, may be written. They count once they are committed.
    char* Reserve(std::size_t count) {
        if (static_cast<std::size_t>(_limit - _end) < count) [[unlikely]]
            Grow(count);
        return _end;
    }
    void Commit(char* end) { _end = end; }
    /// Keeps the room.
    void Clear() { _end = _storage.get(); }

    void Append(char character) {
        char* out = Reserve(1);
        *out = character;
        Commit(out + 1);
    }

    void Append(std::string_view text) {
        if (text.empty()) return;
        char* out = Reserve(text.size());
        std::memcpy(out, text.data(), text.size());
        Commit(out + text.size());
    }

private:
    void Grow(std::size_t count);
    void Swap(TextBuffer& other) noexcept;

    struct Free {
        void operator()(char* storage) const { std::free(storage); }
    };

    // Grown by realloc(), which can often extend the block in place, or move a large one without copying it.
    std::unique_ptr<char, Free> _storage;
    char* _end = nullptr;
    char* _limit = nullptr;
};

}  // namespace Qorva
