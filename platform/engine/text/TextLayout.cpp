/*
 * Breaks styled characters into lines, and places them in a box as vertices, colours and line
 * ranges. LayOutText reads the tags once, then builds a Paragraph at smaller and smaller scales
 * until one fits or the least scale is reached, and returns what that one places. The constructor
 * of Paragraph does the breaking and measuring, on which Fits() and Place() then rely. Breaking,
 * measuring and placing must add up the same kerning and advances, or letters would not end where
 * the measured line does.
 */
#include "platform/engine/text/TextLayout.h"

#include <span>

#include "platform/engine/text/Font.h"
#include "platform/engine/text/RichText.h"

namespace engine {
namespace {

constexpr float kShrinkStep = 0.96f;
// Sideways shift per unit of height: at size 50, a point 0.7 em above the baseline moves 7 units
// to the right.
constexpr float kItalicSlant = 0.2f;
/// Rounding errors must not push the last letter onto another line.
constexpr float kSlack = 1e-3f;

// Takes in tabs, line breaks and the other control characters, but not the no-break space.
bool IsBlank(char32_t character) {
    return character <= U' ';
}

// A range of characters, `end` excluded. A line break belongs to the line that it ends.
struct Line {
    int begin = 0;
    int end = 0;
    /// Without its trailing blanks.
    float width = 0;
    /// Of its largest character.
    float size = 0;
};

/// The lines of a text at one scale.
class Paragraph {
public:
    Paragraph(std::span<const StyledCharacter> text, const TextStyle& style, const Rect& box, float scale)
        : _text(text), _style(style), _box(box), _scale(scale) {
        const int length = static_cast<int>(text.size());
        // Each line starts where the last one ended, so FindLineEnd must return more than `begin`,
        // or this would never finish.
        for (int begin = 0; begin < length; begin = _lines.back().end) AddLine(begin, FindLineEnd(begin));
        // "a\n" thus has two lines, and an empty text has one. Fits() needs at least one line for
        // its call of back().
        if (text.empty() || text.back().character == U'\n') AddLine(length, length);
    }

    bool Fits() const {
        // The room above the first line and below the last may stick out.
        const float height = _size.y - (Font::kLineHeight - 1) * _lines.back().size;
        // A broken word counts as not fitting even if all lines lie inside the box, so that
        // shrinking goes on until words stay whole.
        return !_brokeWord && _size.x <= _box.Width() + kSlack && height <= _box.Height() + kSlack;
    }

    TextInfo Place() const {
        // The enum values 0, 1 and 2 become 0, 0.5 and 1. The vertical one is turned round because
        // y grows upwards, which makes Top 1.
        const glm::vec2 alignment(static_cast<int>(_style.horizontal) / 2.0f,
                                  1 - static_cast<int>(_style.vertical) / 2.0f);
        const glm::vec2 corner = _box.PointAt(alignment) - _size * alignment;
        TextInfo info{.bounds = {corner, corner + _size}, .size = _style.size * _scale, .fits = Fits()};

        float top = info.bounds.max.y;
        for (const Line& line : _lines) {
            // Lines are aligned within the widest line, as the block itself is already aligned in
            // the box: right-aligned, a line of 30 in a block of 40 starts 10 further in.
            glm::vec2 pen(corner.x + (_size.x - line.width) * alignment.x, top - Font::kBaseline * line.size);
            for (int i = line.begin; i < line.end; ++i) {
                pen.x += KerningBefore(i, line.begin);
                AddCharacter(info, _text[i], pen);
                pen.x += Advance(i);
            }
            info.lines.push_back({line.begin, line.end - 1});
            top -= Font::kLineHeight * line.size;
        }
        return info;
    }

private:
    float Advance(int i) const {
        const char32_t character = _text[i].character;
        // A tab is one em wide; other control characters take no room and are not looked up in the
        // font.
        const float ems = character >= U' ' ? _font.Metrics(character).advance : character == U'\t' ? 1 : 0;
        return ems * _text[i].size * _scale;
    }

    // The first character of a line has no left neighbour on it, so nothing is added. Where sizes
    // differ, the right one's counts.
    float KerningBefore(int i, int lineBegin) const {
        return i == lineBegin
                   ? 0
                   : _font.KerningBetween(_text[i - 1].character, _text[i].character) * _text[i].size * _scale;
    }

    int FindLineEnd(int begin) {
        int lastBreak = begin;
        float width = 0;
        for (int i = begin; i < std::ssize(_text); ++i) {
            const char32_t character = _text[i].character;
            if (character == U'\n') return i + 1;
            width += KerningBefore(i, begin) + Advance(i);
            // Blanks may hang over the edge, since they do not count towards the width. `i >
            // begin` leaves at least one character on a line, however narrow the box.
            if (_style.wrap && i > begin && !IsBlank(character) && width > _box.Width() + kSlack) {
                // With letters and blanks 10 wide and a box of 35, "ab cde" breaks after the
                // blank, but "abcde" has no break to go back to and is cut before the "d".
                _brokeWord |= lastBreak == begin;
                return lastBreak == begin ? i : lastBreak;
            }
            // Noted after the width check, so a hyphen must itself fit on the line that it ends.
            if (IsBlank(character) || character == U'-') lastBreak = i + 1;
        }
        return static_cast<int>(_text.size());
    }

    void AddLine(int begin, int end) {
        // An empty line has no character to take its height from, so it gets the style's size.
        Line line{begin, end, 0, begin == end ? _style.size * _scale : 0};
        float pen = 0;
        for (int i = begin; i < end; ++i) {
            pen += KerningBefore(i, begin) + Advance(i);
            // Only a visible character moves the width on, which leaves out trailing blanks but
            // keeps leading ones.
            if (!IsBlank(_text[i].character)) line.width = pen;
            line.size = std::max(line.size, _text[i].size * _scale);
        }
        _size = {std::max(_size.x, line.width), _size.y + Font::kLineHeight * line.size};
        _lines.push_back(line);
    }

    void AddCharacter(TextInfo& info, const StyledCharacter& styled, glm::vec2 pen) const {
        const float size = styled.size * _scale;
        const Rect ink = IsBlank(styled.character) ? Rect{} : _font.Metrics(styled.character).ink;
        const Affine toLabel{{size, 0}, {styled.italic ? kItalicSlant * size : 0, size}, pen};

        auto& vertices = info.mesh.vertices;
        const int first = static_cast<int>(vertices.size());
        // Blanks get their four vertices too, so a character's vertices start at four times its
        // index.
        for (const glm::vec2 corner : ink.Corners()) vertices.emplace_back(toLabel * corner, 0);
        info.mesh.colors.resize(vertices.size(), styled.color.ToColor32());
        info.characters.push_back(
            {styled.character, !ink.IsEmpty(), first, pen.y, vertices[first], vertices[first + 2], size, styled.bold});
    }

    Font& _font = Font::Get();
    // This and `_style` only refer to the caller's data, which must outlive the paragraph.
    std::span<const StyledCharacter> _text;
    const TextStyle& _style;
    Rect _box;
    float _scale;
    std::vector<Line> _lines;
    glm::vec2 _size{0};
    bool _brokeWord = false;
};

}  // namespace

TextInfo LayOutText(std::string_view text, const TextStyle& style, const Rect& box) {
    const auto characters = ReadRichText(text, style);
    // Stays 1 when there is no smaller minimum, and then the first attempt is final.
    const float leastScale = style.minSize > 0 && style.minSize < style.size ? style.minSize / style.size : 1;
    // The clamp makes the last attempt land exactly on the minimum: from size 40 down to 30, the
    // scales run 1, 0.96, 0.9216 and so on to 0.7514, then 0.75.
    for (float scale = 1;; scale = std::max(scale * kShrinkStep, leastScale)) {
        const Paragraph paragraph(characters, style, box, scale);
        if (paragraph.Fits() || scale <= leastScale) return paragraph.Place();
    }
}

}  // namespace engine
