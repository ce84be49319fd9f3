// Regex: a compiled regular expression, matched in linear time. It knows no back-references and no look-around.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace re2 {
class RE2;
}

namespace base {

/// Cheap to copy, and usable from any thread. "(?i)" at the start of a pattern ignores letter case.
class Regex {
public:
    /// Throws ArgumentException for an invalid pattern.
    explicit Regex(std::string_view pattern);

    const std::string& Pattern() const;
    /// Whether some part of the text matches.
    bool Search(std::string_view text) const;
    /// Whether the whole text matches.
    bool Matches(std::string_view text) const;
    /// What the first group holds in the first match.
    std::optional<std::string> FirstGroup(std::string_view text) const;

private:
    std::shared_ptr<const re2::RE2> _compiled;
};

}  // namespace base
