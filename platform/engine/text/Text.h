// Text: what the world's and the UI's labels have in common. GetComponent<Text>() finds either.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/render/Renderer.h"
#include "platform/engine/text/TextLayout.h"

namespace engine {

/// It lays itself out again when its text, style or box has changed.
class Text {
public:
    virtual ~Text() = default;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);

    /// The layout as of now. An effect may change the mesh in it, and then push that.
    TextInfo& Info();
    /// Lays the text out afresh, which undoes all changes to Info().
    void Regenerate();
    /// Shows a copy of `mesh`, until the text is next laid out.
    void Push(const TextMesh& mesh);
    /// The mesh that is drawn.
    const TextMesh& Shown();

    TextStyle style;
    /// When false, laying out does not change what is shown: only Push() does.
    bool showsOwnMesh = true;

protected:
    Text(std::string text, const TextStyle& textStyle) : style(textStyle), _text(std::move(text)) {}

    virtual Rect Box() const = 0;
    void DrawText(Painter& painter, const Affine& toScreen, Color tint);

private:
    struct Basis {
        TextStyle style;
        Rect box;
        bool operator==(const Basis&) const = default;
    };

    std::string _text;
    std::optional<Basis> _laidOutFor;
    TextInfo _info;
    TextMesh _shownMesh;
    std::vector<CharacterInfo> _shownCharacters;
};

/// A label in the world. Its style's lengths are world units.
class WorldText : public Renderer, public Text {
public:
    explicit WorldText(std::string text = {}, const TextStyle& textStyle = {.size = 1})
        : Text(std::move(text), textStyle) {}

    void Draw(Painter& painter, const Affine& toScreen) override { DrawText(painter, toScreen, kWhite); }

    /// Of the box around its object in which the text is aligned, wrapped and fitted.
    glm::vec2 size{20, 5};

private:
    Rect Box() const override { return Rect::Around(size); }
};

}  // namespace engine
