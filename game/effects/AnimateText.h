// AnimateText: types its text in, one character after another, fading each in over its slot.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/render/Color.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/text/Text.h"

namespace Brindlewick {

/// Acts on the text component of its object, world or UI, from when it starts; a later change of `Text` does not type
/// again. Main thread only.
class AnimateText final : public engine::Component {
public:
    std::string Text;
    /// At 0 or below the whole text shows at once.
    float CharactersPerSecond = 10;

    /// Writes the colour into the four vertices of that character of the kept layout.
    void SetCharacterColor(int index, engine::Color32 color);

private:
    void Start() override;
    void Update() override;
    /// Shows every character in the text's own colour.
    void ShowAll();

    engine::Text* _textMesh = nullptr;
    engine::Color32 _textColor;
    // The layout kept at the start: they point into the text component, which lays its text out in place.
    engine::TextInfo* _textInfo = nullptr;
    const std::vector<engine::CharacterInfo>* _characterInfo = nullptr;
    engine::TextMesh* _mesh = nullptr;
    std::vector<engine::Color32>* _vertexColors = nullptr;
    /// Whatever the form of the text, what Push() hands it is drawn: it has no separate renderer to keep.
    engine::Handle<engine::Component> _canvasRenderer;
    float _currentTime = 0;
    int _lastIndex = 0;
    /// Holds the text component while it lives, and so guards the pointers above.
    engine::Handle<engine::Component> _textComponent;
};

}  // namespace Brindlewick
