// Either<TLeft, TRight>: a value of one of two types.
#pragma once

#include <concepts>
#include <functional>
#include <variant>

#include "kit/foundation/values/HashCode.h"
#include "kit/logger/PrintUtil.h"

namespace Qorva {

/// What every either is: it can be matched with a function for each side, which gives a result, or with an action for
/// each side.
template <typename T, typename TLeft, typename TRight>
concept IEither = requires(const T& either, int (*funcLeft)(const TLeft&), int (*funcRight)(const TRight&),
                           void (*actionLeft)(const TLeft&), void (*actionRight)(const TRight&)) {
    { either.Match(funcLeft, funcRight) } -> std::same_as<int>;
    either.Match(actionLeft, actionRight);
};

template <typename TLeft, typename TRight>
class Either {
public:
    /// The left side's default value.
    Either() = default;
    Either(TLeft value) requires(!std::is_same_v<TLeft, TRight>) : _value(std::in_place_index<0>, std::move(value)) {}
    template <std::same_as<TRight> T>
    requires(!std::is_same_v<TLeft, T>) Either(T value) : _value(std::in_place_index<1>, std::move(value)) {}

    static Either Left(TLeft value) { return Either(std::in_place_index<0>, std::move(value)); }
    static Either Right(TRight value) { return Either(std::in_place_index<1>, std::move(value)); }

    // Null when the other side is held.
    const TLeft* GetLeft() const { return std::get_if<0>(&_value); }
    const TRight* GetRight() const { return std::get_if<1>(&_value); }

    auto Match(const std::invocable<const TLeft&> auto& onLeft,
               const std::invocable<const TRight&> auto& onRight) const {
        return GetLeft() ? onLeft(*GetLeft()) : onRight(*GetRight());
    }

    std::string ToString() const {
        return GetLeft() ? "Either(Left(" + PrintUtil::TextForm(*GetLeft()) + "))"
                         : "Either(Right(" + PrintUtil::TextForm(*GetRight()) + "))";
    }

    bool operator==(const Either&) const = default;

private:
    template <std::size_t Side>
    Either(std::in_place_index_t<Side> side, auto value) : _value(side, std::move(value)) {}

    std::variant<TLeft, TRight> _value;
};

}  // namespace Qorva

/// The hash of the held side's value; 0 for a null one.
template <typename TLeft, typename TRight>
struct std::hash<Qorva::Either<TLeft, TRight>> {
    std::size_t operator()(const Qorva::Either<TLeft, TRight>& either) const {
        return either.GetLeft() ? Qorva::HashOfHeld(*either.GetLeft()) : Qorva::HashOfHeld(*either.GetRight());
    }
};
