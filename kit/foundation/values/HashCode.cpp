#include "kit/foundation/values/HashCode.h"

namespace Qorva {
namespace {

/// "1.50" and "1.5" are the same decimal: its text without the zeros that end a fraction.
std::string DecimalDigits(const base::Decimal& value) {
    std::string text = value.ToString();
    if (text.find('.') == std::string::npos) return text;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

}  // namespace

std::size_t HashOf(const base::Value& value) {
    return value.Visit(base::Overloaded{
        [](std::nullptr_t) -> std::size_t { return 0; },
        [](const base::Decimal& decimal) { return HashOf(DecimalDigits(decimal)); },
        [](base::DateTime date) { return HashOf(date.Ticks()); },
        [](const auto& held) { return HashOf(held); },
    });
}

}  // namespace Qorva
