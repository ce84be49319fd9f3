// Reading the tags of a rich text. TextLayout.h lists them.
#pragma once

#include "platform/engine/text/TextLayout.h"

namespace engine {

struct StyledCharacter {
    char32_t character = 0;
    float size = 0;
    Color color;
    bool bold = false;
    bool italic = false;
};

/// A colour tag does not make text more opaque than its style is. A closing tag with nothing to close does nothing.
std::vector<StyledCharacter> ReadRichText(std::string_view text, const TextStyle& style);

}  // namespace engine
