// Putting rich-text tags around a text, and taking them out of one.
#pragma once

#include <string>
#include <string_view>

namespace VeskEngineCore {

std::string RichTextBold(std::string_view text);
std::string RichTextItalics(std::string_view text);
std::string RichTextSize(std::string_view text, int size);
std::string RichTextColor(std::string_view text, std::string_view color);

std::string StripRichTextBold(std::string_view text);
std::string StripRichTextItalics(std::string_view text);
std::string StripRichTextSize(std::string_view text);
/// An opening tag whose colour is not a name, such as "<color=#ff0000ff>", stays.
std::string StripRichTextColor(std::string_view text);
std::string StripAllRichText(std::string_view text);

}  // namespace VeskEngineCore
