/*
 * Turns a fault's position in a JSON text into a line, a column and a one-line excerpt with
 * secrets blanked. All counting is done in UTF-16 units, so the text is converted first and the
 * excerpt is converted back at the end.
 */
#include "kit/json/ParseException.h"

#include "base/text/Format.h"
#include "base/text/Secrets.h"

namespace Qorva {

TextLocation TextLocation::Create(std::string_view text, std::size_t offset, std::size_t position,
                                  std::size_t contextSize) {
    const std::u16string units = base::ToUtf16(text);
    position = std::min(position, units.size());
    offset = std::min(offset, position);

    TextLocation location{.Text = base::BlankSecrets(text), .Position = position};
    // For "ab\ncd" with offset 0 and position 4, the newline sets Line to 1 and Column to 0, and
    // "c" then makes Column 1.
    for (const char16_t unit : units.substr(offset, position - offset)) {
        if (unit == '\n') ++location.Line;
        location.Column = unit == '\n' ? 0 : location.Column + 1;
    }

    const std::size_t before = std::min(contextSize, position - offset);
    const std::size_t after = std::min(contextSize, units.size() - position);
    // The indexes were measured on the unblanked text, so blanking must keep its UTF-16 length.
    std::u16string window = base::ToUtf16(location.Text).substr(position - before, before + after);
    if (after > 0) window.insert(before, 1, '^');
    std::ranges::replace_if(
        window, [](char16_t unit) { return unit == '\n' || unit == '\t'; }, ' ');
    // The cut may fall inside a surrogate pair, and half a pair has no UTF-8 form.
    if (!window.empty() && base::IsLowSurrogate(window.front())) window.erase(0, 1);
    if (!window.empty() && base::IsHighSurrogate(window.back())) window.pop_back();
    location.Context = base::ToUtf8(window);
    return location;
}

std::string TextLocation::ToString() const {
    return base::Format("({0},{1}) {2}", Column, Line, Context);
}

}  // namespace Qorva
