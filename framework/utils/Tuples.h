// Two or three values that travel together.
#pragma once

namespace VeskEngineCore {

template <typename U, typename V>
struct Pair {
    U First{};
    V Second{};

    bool operator==(const Pair&) const = default;
};

template <typename U, typename V, typename W>
struct Triple {
    U First{};
    V Second{};
    W Third{};

    bool operator==(const Triple&) const = default;
};

}  // namespace VeskEngineCore
