// Laying out rich text: from a string and a style to four vertices for each character.
//
// The tags are <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>, <size=40> or <size=80%>, <b> and <i>, each with its
// closing tag. A value may stand in double quotes. Anything else in angle brackets is shown as it is.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "platform/engine/render/Color.h"
#include "platform/engine/render/Geometry.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

/// Lengths are in the units of the label's object.
struct TextStyle {
    float size = 36;
    Color color = kWhite;
    /// The width of the outline, as a fraction of the size.
    float outline = 0;
    Color outlineColor = kBlack;
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    /// Breaks lines at blanks and hyphens, and inside a word that is too wide by itself.
    bool wrap = false;
    /// When above 0, a text that does not fit shrinks, but not below this size.
    float minSize = 0;
    bool richText = true;

    bool operator==(const TextStyle&) const = default;
};

struct CharacterInfo {
    char32_t character = 0;
    /// False for blanks and line breaks.
    bool isVisible = false;
    /// Of its four vertices: bottom left, top left, top right, bottom right.
    int vertexIndex = 0;
    float baseline = 0;
    glm::vec3 bottomLeft{0};
    glm::vec3 topRight{0};
    float size = 0;
    bool bold = false;
};

struct LineInfo {
    int firstCharacter = 0;
    /// Included. On an empty last line it is below the first.
    int lastCharacter = 0;
};

/// Four of each for every character, visible or not.
struct TextMesh {
    std::vector<glm::vec3> vertices;
    std::vector<Color32> colors;
};

/// Tags are not characters.
struct TextInfo {
    std::vector<CharacterInfo> characters;
    std::vector<LineInfo> lines;
    TextMesh mesh;
    /// Around the lines.
    Rect bounds;
    /// The style's, or less when the text has shrunk.
    float size = 0;
    /// False when it sticks out of its box, or a word had to be broken.
    bool fits = true;
};

TextInfo LayOutText(std::string_view text, const TextStyle& style, const Rect& box);

}  // namespace engine
