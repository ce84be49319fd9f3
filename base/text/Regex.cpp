#include "base/text/Regex.h"

#include <re2/re2.h>

#include "base/errors/Exception.h"

namespace base {

Regex::Regex(std::string_view pattern) : _compiled(std::make_shared<RE2>(pattern, RE2::Quiet)) {
    if (!_compiled->ok()) throw ArgumentException("Invalid pattern '" + Pattern() + "': " + _compiled->error());
}

const std::string& Regex::Pattern() const {
    return _compiled->pattern();
}

bool Regex::Search(std::string_view text) const {
    return RE2::PartialMatch(text, *_compiled);
}

bool Regex::Matches(std::string_view text) const {
    return RE2::FullMatch(text, *_compiled);
}

std::optional<std::string> Regex::FirstGroup(std::string_view text) const {
    std::string group;
    if (!RE2::PartialMatch(text, *_compiled, &group)) return std::nullopt;
    return group;
}

}  // namespace base
