/*
 * Turns a tagged string into a flat list of characters, each with its own size, colour, bold and
 * italic. ReadRichText goes through the bytes once and offers what follows a '<' to OpenTags; an
 * accepted tag changes the state and is skipped, and anything else is decoded as a character in
 * the current style. Colours and sizes are kept on separate stacks and bold and italic as counts,
 * so tags of different kinds may close in any order.
 */
#include "platform/engine/text/RichText.h"

#include <optional>

#include "base/text/Numbers.h"
#include "base/text/Strings.h"
#include "base/text/Unicode.h"

namespace engine {
namespace {

// Limits the number as written, before a percentage is applied, so "1000%" is still accepted.
constexpr double kLargestSize = 1000;

constexpr std::pair<std::string_view, std::uint32_t> kColorNames[] = {
    {"aqua", 0x00FFFF}, {"black", 0x000000},  {"blue", 0x0000FF},   {"brown", 0xA52A2A}, {"cyan", 0x00FFFF},
    {"gray", 0x808080}, {"green", 0x008000},  {"grey", 0x808080},   {"lime", 0x00FF00},  {"magenta", 0xFF00FF},
    {"navy", 0x000080}, {"orange", 0xFFA500}, {"purple", 0x800080}, {"red", 0xFF0000},   {"silver", 0xC0C0C0},
    {"teal", 0x008080}, {"white", 0xFFFFFF},  {"yellow", 0xFFFF00}};

std::optional<Color> ReadColor(std::string_view value) {
    for (const auto& [name, rgb] : kColorNames)
        if (base::EqualsIgnoreCase(name, value)) return Color::Hex(rgb);
    if (!value.starts_with('#') || (value.size() != 7 && value.size() != 9)) return std::nullopt;

    std::uint32_t bits = 0;
    // A character that is no hex digit stops the parse before the end. Eight digits at most always
    // fit the 32 bits.
    if (std::from_chars(value.begin() + 1, value.end(), bits, 16).ptr != value.end()) return std::nullopt;
    // With eight digits the alpha is the lowest byte: "#FF000080" gives the colour FF0000 and an
    // alpha of 128/255, about 0.5.
    return value.size() == 7 ? Color::Hex(bits) : Color::Hex(bits >> 8).WithAlpha((bits & 0xFF) / 255.0f);
}

std::optional<float> ReadSize(std::string_view value, float baseSize) {
    const bool percent = value.ends_with('%');
    // The bool counts as 0 or 1 here, which cuts off the percent sign.
    const auto number = base::ParseDouble(value.substr(0, value.size() - percent));
    // Put as a negated range so that a NaN is refused too.
    if (!number || !(*number > 0 && *number <= kLargestSize)) return std::nullopt;
    return static_cast<float>(percent ? baseSize * *number / 100 : *number);
}

/// The tags that are open. The bottom of each stack is the style's own.
class OpenTags {
public:
    explicit OpenTags(const TextStyle& style) : _colors{style.color}, _sizes{style.size} {}

    /// Takes what stood between the angle brackets. False when that is no tag.
    bool Apply(std::string_view tag) {
        const bool closing = tag.starts_with('/');
        tag.remove_prefix(closing);
        const std::string_view name = tag.substr(0, tag.find('='));
        // Without a '=' the start is clamped to the end of the tag, since substr throws beyond it,
        // and the value is empty.
        std::string_view value = tag.substr(std::min(name.size() + 1, tag.size()));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);

        if (name == "color") return Change(_colors, closing, ReadColor(value));
        // Percentages refer to the style's own size, not the enclosing tag's: 50% inside 50% is
        // still 50%.
        if (name == "size") return Change(_sizes, closing, ReadSize(value, _sizes.front()));
        // Compares the whole tag, so "b=1" is not a tag and stays visible.
        if (tag != "b" && tag != "i") return false;
        int& depth = tag == "b" ? _bold : _italic;
        // Stops at 0, or a stray closing tag would cancel the next opening one.
        depth = std::max(0, depth + (closing ? -1 : 1));
        return true;
    }

    StyledCharacter Style(char32_t character) const {
        const Color color = _colors.back().WithAlpha(std::min(_colors.back().a, _colors.front().a));
        return {character, _sizes.back(), color, _bold > 0, _italic > 0};
    }

private:
    template <typename T>
    static bool Change(std::vector<T>& stack, bool closing, const std::optional<T>& value) {
        // The bottom entry must stay, as Style() and Apply() read back() and front() unchecked.
        if (closing && stack.size() > 1) stack.pop_back();
        if (!closing && value) stack.push_back(*value);
        return closing || value;
    }

    std::vector<Color> _colors;
    std::vector<float> _sizes;
    int _bold = 0;
    int _italic = 0;
};

}  // namespace

std::vector<StyledCharacter> ReadRichText(std::string_view text, const TextStyle& style) {
    std::vector<StyledCharacter> characters;
    OpenTags tags(style);
    for (std::size_t position = 0; position < text.size();) {
        // Stops at either bracket. In "1 < 2 <b>" the first '<' meets another '<', so it is shown
        // as text and the second gets its own try.
        const std::size_t end =
            style.richText && text[position] == '<' ? text.find_first_of("<>", position + 1) : text.npos;
        if (end != text.npos && text[end] == '>' && tags.Apply(text.substr(position + 1, end - position - 1)))
            position = end + 1;
        else
            characters.push_back(tags.Style(base::DecodeUtf8(text, position)));
    }
    return characters;
}

}  // namespace engine
