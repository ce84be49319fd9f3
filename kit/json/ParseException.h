// The JSON reader's failure, and where in the text it happened. Neither holds any of the text's secrets.
#pragma once

#include <string>

#include "base/errors/Exception.h"

namespace Qorva {

/// Positions count UTF-16 units, and lines and columns start at 0.
struct TextLocation {
    /// Looks at the text from `offset` on. `contextSize` is how much is shown on each side of the position.
    static TextLocation Create(std::string_view text, std::size_t offset, std::size_t position,
                               std::size_t contextSize);

    std::string ToString() const;

    std::string Text;
    std::size_t Position = 0;
    std::size_t Column = 0;
    std::size_t Line = 0;
    /// On one line, with "^" at the position.
    std::string Context;
};

class ParseException : public base::NamedException<"ParseException"> {
public:
    ParseException(std::string message, TextLocation location, std::string lastToken)
        : NamedException(std::move(message)), Location(std::move(location)), LastToken(std::move(lastToken)) {}

    TextLocation Location;
    /// From the last token's first character up to the fault.
    std::string LastToken;
};

}  // namespace Qorva
