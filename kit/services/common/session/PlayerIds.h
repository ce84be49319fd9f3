// The ways to name a player. A value that is not valid fails a precondition and gives the default, which names nobody.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "kit/foundation/values/Snid.h"

namespace Qorva {

/// The player's account across all games: a number above 0.
class Qid {
public:
    Qid() = default;
    explicit Qid(std::int64_t value);
    explicit Qid(std::string_view text);

    std::int64_t Value() const { return _value; }
    std::string ToString() const { return std::to_string(_value); }
    std::size_t Hash() const { return std::hash<std::int64_t>()(_value); }
    auto operator<=>(const Qid&) const = default;

private:
    std::int64_t _value = 0;
};

/// The player within one game: a number above 0.
class Pid {
public:
    Pid() = default;
    explicit Pid(std::int64_t value);
    explicit Pid(std::string_view text);

    static Pid FromQid(Qid qid) { return Pid(qid.Value()); }
    Qid ToQid() const { return Qid(_value); }

    std::int64_t Value() const { return _value; }
    std::string ToString() const { return std::to_string(_value); }
    std::size_t Hash() const { return std::hash<std::int64_t>()(_value); }
    auto operator<=>(const Pid&) const = default;

private:
    std::int64_t _value = 0;
};

/// The user within a social network: any text but "", "0" and "1".
class Snuid {
public:
    Snuid() = default;
    explicit Snuid(std::string_view text);

    const std::optional<std::string>& Value() const { return _value; }
    std::string ToString() const { return _value.value_or("not set"); }
    auto operator<=>(const Snuid&) const = default;

private:
    std::optional<std::string> _value;
};

struct PidInfo {
    std::string ToString() const;
    bool operator==(const PidInfo&) const = default;

    Qorva::Snid Snid{};
    Pid PlayerId;
};

struct QidInfo {
    std::string ToString() const;
    bool operator==(const QidInfo&) const = default;

    Qorva::Snid Snid{};
    Qorva::Qid Qid;
};

}  // namespace Qorva
