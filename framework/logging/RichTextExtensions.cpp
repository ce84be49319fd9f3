/*
 * Builds rich-text tags by formatting and removes them by scanning. Each strip function hands its
 * tag openings to StripTags, which asks TagLength at every position whether a complete tag starts
 * there.
 */
#include "framework/logging/RichTextExtensions.h"

#include <initializer_list>

#include "base/text/Format.h"

namespace VeskEngineCore {
namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

/// The length of the tag that `text` begins with: `opening`, any run of `valueCharacters`, and ">". Else 0.
std::size_t TagLength(std::string_view text, std::string_view opening, std::string_view valueCharacters) {
    if (!text.starts_with(opening)) return 0;
    // For "<size=12>" with digits allowed, the run stops at index 8, which holds ">", so the
    // length is 9. With no value characters the ">" must follow at once: "<b" matches "<b>" but
    // not "<bold>". A tag cut off by the end of the text counts as none.
    const std::size_t end = text.find_first_not_of(valueCharacters, opening.size());
    return end != std::string_view::npos && text[end] == '>' ? end + 1 : 0;
}

std::string StripTags(std::string_view text, std::initializer_list<std::string_view> openings,
                      std::string_view valueCharacters = {}) {
    std::string kept;
    while (!text.empty()) {
        std::size_t tagLength = 0;
        for (const auto opening : openings) tagLength = std::max(tagLength, TagLength(text, opening, valueCharacters));
        if (tagLength == 0) kept += text.front();
        // Skips the whole tag, or the one character just kept; the minimum of 1 guarantees that
        // the loop ends.
        text.remove_prefix(std::max<std::size_t>(tagLength, 1));
    }
    return kept;
}

}  // namespace

std::string RichTextBold(std::string_view text) {
    return base::Format("<b>{0}</b>", text);
}

std::string RichTextItalics(std::string_view text) {
    return base::Format("<i>{0}</i>", text);
}

std::string RichTextSize(std::string_view text, int size) {
    return base::Format("<size={0}>{1}</size>", size, text);
}

std::string RichTextColor(std::string_view text, std::string_view color) {
    return base::Format("<color={0}>{1}</color>", color, text);
}

std::string StripRichTextBold(std::string_view text) {
    return StripTags(text, {"<b", "</b"});
}

std::string StripRichTextItalics(std::string_view text) {
    return StripTags(text, {"<i", "</i"});
}

std::string StripRichTextSize(std::string_view text) {
    // The inner pass removes opening tags with a value, such as "<size=12>"; the outer one removes
    // "<size>" and "</size>".
    return StripTags(StripTags(text, {"<size="}, kDigits), {"<size", "</size"});
}

std::string StripRichTextColor(std::string_view text) {
    return StripTags(StripTags(text, {"<color="}, kLetters), {"<color", "</color"});
}

std::string StripAllRichText(std::string_view text) {
    // Each inner result is a temporary that lives until the whole expression ends, so the views
    // passed along stay valid.
    return StripRichTextColor(StripRichTextSize(StripRichTextItalics(StripRichTextBold(text))));
}

}  // namespace VeskEngineCore
