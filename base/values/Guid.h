// Guid: a random 128-bit identifier.
#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace base {

class Guid {
public:
    /// All zeros.
    Guid() = default;

    /// Version 4, from the system's entropy: never from the game's random generator, which gets reseeded.
    static Guid New();
    /// Reads 32 hexadecimal digits, with or without the four hyphens.
    static std::optional<Guid> Parse(std::string_view text);

    /// Lower-case digits in groups of 8-4-4-4-12; with the pattern "N", without the hyphens.
    std::string ToString(std::string_view pattern = {}) const;

    auto operator<=>(const Guid&) const = default;

private:
    std::array<char, 16> _bytes{};
};

}  // namespace base
