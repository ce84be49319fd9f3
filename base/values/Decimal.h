// Decimal: an exact decimal number of up to 29 digits, for amounts of money.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

/// A coefficient below 2^96 with 0 to 28 decimals. Trailing zeros show in the text ("1.50") and not in comparisons.
class Decimal {
public:
    Decimal() = default;
    Decimal(std::int64_t value) : _coefficient(value) {}
    Decimal(double) = delete;
    Decimal(int value) : _coefficient(value) {}

    /// Reads an optional sign and digits with an optional point. Decimals that do not fit are rounded off. Nothing for
    /// any other text or a number too large.
    static std::optional<Decimal> Parse(std::string_view text);
    /// Keeps 15 significant digits. Nothing for what is not finite or too large.
    static std::optional<Decimal> FromDouble(double value);

    double ToDouble() const;
    std::string ToString() const;

    /// To at most that many decimals; halves go to the even neighbour.
    Decimal Round(int decimals = 0) const;
    /// Cuts off the fraction. Nothing if the rest does not fit.
    std::optional<std::int64_t> ToInt64() const;

    std::strong_ordering operator<=>(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return std::is_eq(*this <=> other); }

private:
    __extension__ using Wide = __int128;

    Wide _coefficient = 0;
    int _decimals = 0;
};

}  // namespace base
