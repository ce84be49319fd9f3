#include "base/text/Format.h"

namespace base {
namespace {

[[noreturn]] void ThrowMalformed() {
    throw FormatException("Input string was not in a correct format.");
}

std::string Align(std::string text, std::string_view widthText) {
    const auto width = ParseInteger<std::int16_t>(widthText);
    if (!width) ThrowMalformed();
    const auto missing = std::abs(*width) - static_cast<std::int64_t>(Utf16Length(text));
    if (missing > 0) text.insert(*width < 0 ? text.size() : 0, static_cast<std::size_t>(missing), ' ');
    return text;
}

/// `placeholder` is what stands between the braces.
std::string Substitute(std::string_view placeholder, std::span<const FormatArgument> arguments) {
    const auto head = placeholder.substr(0, placeholder.find(':'));
    const auto number = head.substr(0, head.find(','));
    const auto index = ParseInteger<std::size_t>(number);
    if (!index || !IsDigit(number.front())) ThrowMalformed();
    if (*index >= arguments.size()) throw FormatException("The format names an argument that was not given.");
    auto text = arguments[*index].ToString(placeholder.substr(std::min(head.size() + 1, placeholder.size())));
    return number == head ? text : Align(std::move(text), head.substr(number.size() + 1));
}

}  // namespace

std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string text;
    for (auto brace = format.find_first_of("{}"); brace != format.npos; brace = format.find_first_of("{}")) {
        text += format.substr(0, brace);
        format.remove_prefix(brace);
        if (format.starts_with("{{") || format.starts_with("}}")) {
            text += format.front();
            format.remove_prefix(2);
            continue;
        }
        const auto close = format.find('}');
        if (close == 0 || close == format.npos) ThrowMalformed();
        text += Substitute(format.substr(1, close - 1), arguments);
        format.remove_prefix(close + 1);
    }
    return text.append(format);
}

}  // namespace base
