// The backslash escapes of the localised texts.
#pragma once

#include <string>
#include <string_view>

namespace VeskEngineCore {

/// Resolves the escapes of a regular expression: \a \b \e \f \n \r \t \v, up to three octal digits, \xHH, \uHHHH, \cX,
/// and a backslash before punctuation or a blank. A text with any other escape is returned unchanged.
std::string Unescape(std::string_view text);

}  // namespace VeskEngineCore
