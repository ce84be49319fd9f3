// Option<T>: an optional value that can be mapped, filtered and walked as a sequence of at most one.
#pragma once

#include <concepts>
#include <functional>
#include <ranges>
#include <utility>
#include <vector>

#include "kit/foundation/values/HashCode.h"
#include "kit/logger/PrintUtil.h"

namespace Qorva {

/// What every option is: it tells whether it is empty, and is a sequence of its value, if any.
template <typename T>
concept IOption = std::ranges::range<const T> && requires(const T& option) {
    { option.IsEmpty() } -> std::same_as<bool>;
};

template <typename T>
class Option {
public:
    Option() = default;

    static Option None() { return {}; }
    /// Set, even for a null value.
    static Option Some(T value) { return Option(std::move(value)); }
    /// Empty for a null value.
    static Option Create(T value) { return PrintUtil::detail::IsAbsent(value) ? None() : Some(std::move(value)); }

    bool IsSet() const { return _isSet; }
    bool IsEmpty() const { return !_isSet; }
    /// The default value when the option is empty.
    const T& Value() const { return _value; }
    const T& ValueOrDefault() const { return _value; }
    T ValueOrElse(T fallback) const { return _isSet ? _value : fallback; }

    auto FlatMap(const auto& mapper) const { return _isSet ? mapper(_value) : decltype(mapper(_value))(); }
    auto Map(const auto& mapper) const {
        return FlatMap(
            [&](const T& value) { return Option<std::decay_t<decltype(mapper(value))>>::Some(mapper(value)); });
    }

    /// The entry of `map` under this option's value.
    template <typename TMap>
    auto FlatLookup(const TMap& map) const {
        using Found = Option<typename TMap::value_type::second_type>;
        if constexpr (requires { map.Find(_value); })
            return _isSet && map.Contains(_value) ? Found::Some(map.At(_value)) : Found();
        else
            return _isSet && map.contains(_value) ? Found::Some(map.at(_value)) : Found();
    }

    Option Filter(const auto& predicate) const { return Exists(predicate) ? *this : None(); }
    bool Exists(const auto& predicate) const { return _isSet && predicate(_value); }
    bool Contains(const T& expected) const { return _isSet && _value == expected; }
    bool Contains(const std::predicate<const T&> auto& predicate) const { return Exists(predicate); }

    const T* begin() const { return &_value; }
    const T* end() const { return &_value + (_isSet ? 1 : 0); }

    std::string ToString() const { return _isSet ? "Some(" + PrintUtil::TextForm(_value) + ")" : "None"; }

    /// Only the values count, so an empty option equals one that holds the default value, and they hash alike.
    bool operator==(const Option& other) const { return _value == other._value; }
    /// The value's hash; 0 for a null one.
    std::size_t Hash() const { return HashOfHeld(_value); }

    /// Equality and hash of the values alone, for unordered containers:
    /// `std::unordered_set<Option<int>, Option<int>::ValueComparer, Option<int>::ValueComparer>`.
    struct ValueComparer {
        bool operator()(const Option& left, const Option& right) const { return left._value == right._value; }
        std::size_t operator()(const Option& option) const { return option.Hash(); }
    };

private:
    explicit Option(T value) : _value(std::move(value)), _isSet(true) {}

    T _value{};
    bool _isSet = false;
};

namespace OptionExtensions {

/// The values of the options that are set.
template <std::ranges::range TOptions>
requires IOption<std::ranges::range_value_t<TOptions>>
auto Flatten(const TOptions& options) {
    std::vector<std::decay_t<decltype(std::begin(options)->Value())>> values;
    for (const auto& option : options) values.insert(values.end(), option.begin(), option.end());
    return values;
}

/// Of pairs of a key and an option, the keys and values of those that are set.
auto FlattenValues(const auto& pairs) {
    std::vector<decltype(std::pair(std::begin(pairs)->first, std::begin(pairs)->second.Value()))> values;
    for (const auto& [key, option] : pairs)
        if (option.IsSet()) values.emplace_back(key, option.Value());
    return values;
}

auto FirstOption(const auto& collection) {
    using First = Option<std::decay_t<decltype(*std::begin(collection))>>;
    return std::begin(collection) == std::end(collection) ? First::None() : First::Create(*std::begin(collection));
}

}  // namespace OptionExtensions
}  // namespace Qorva

template <typename T>
struct std::hash<Qorva::Option<T>> {
    std::size_t operator()(const Qorva::Option<T>& option) const { return option.Hash(); }
};
