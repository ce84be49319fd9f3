#include "base/text/Format.h"

namespace base {
namespace {

[[noreturn]] void ThrowMalformed() {
    throw FormatException("Input string was not in a correct format.");
}

/// `placeholder` is what stands between the braces.
std::string Substitute(std::string_view placeholder, std::span<const FormatArgument> arguments) {
    const auto number = placeholder.substr(0, placeholder.find(':'));
    const auto index = ParseInteger<std::size_t>(number);
    if (!index || !IsDigit(number.front())) ThrowMalformed();
    if (*index >= arguments.size()) throw FormatException("The format names an argument that was not given.");
    return arguments[*index].ToString(placeholder.substr(std::min(number.size() + 1, placeholder.size())));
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
