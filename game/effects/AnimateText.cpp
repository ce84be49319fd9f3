/*
 * Types a text in by rewriting vertex colours. Start() lays the text out transparent and keeps
 * pointers into that layout; Update() turns the elapsed time into a character index, recolours
 * that character and pushes the mesh. Once the index passes the last character, ShowAll() restores
 * the style's colour.
 */
#include "game/effects/AnimateText.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"

namespace Brindlewick {

void AnimateText::Start() {
    _textMesh = GetGameObject().GetComponent<engine::Text>();
    if (!_textMesh) return;
    _textComponent = dynamic_cast<engine::Component*>(_textMesh);
    // Read before the next line makes the style transparent, or the text's own alpha would be
    // lost.
    _textColor = _textMesh->style.color.ToColor32();
    _textMesh->style.color = _textMesh->style.color.WithAlpha(0);
    _textMesh->SetText(Text);
    _textMesh->Regenerate();
    _textInfo = &_textMesh->Info();
    _mesh = &_textInfo->mesh;
    _vertexColors = &_mesh->colors;
    _characterInfo = &_textInfo->characters;
}

void AnimateText::SetCharacterColor(int index, engine::Color32 color) {
    if (!_textComponent || index < 0 || index >= std::ssize(*_characterInfo)) return;
    const std::size_t first = (*_characterInfo)[index].vertexIndex;
    for (std::size_t i = first; i < first + 4 && i < _vertexColors->size(); ++i) (*_vertexColors)[i] = color;
}

void AnimateText::Update() {
    if (!_textComponent) return;
    // A speed of 0 or below would never reach the first character, and has no slot to fade in.
    if (CharactersPerSecond <= 0) return ShowAll();

    // At 10 characters per second, 0.57 s gives index 5.
    const int index = static_cast<int>(_currentTime * CharactersPerSecond);
    if (index >= std::ssize(*_characterInfo)) {
        // The time no longer advances here, so the index stays the same and ShowAll() is not
        // repeated on later frames.
        if (std::exchange(_lastIndex, index) != index) ShowAll();
        return;
    }
    // A character that is not visible still uses up its slot, but does not become the last index.
    if ((*_characterInfo)[index].isVisible) {
        if (index != _lastIndex) SetCharacterColor(_lastIndex, _textColor);
        _lastIndex = index;
        const float fade = std::fmod(_currentTime, 1 / CharactersPerSecond);
        const auto alpha = static_cast<std::uint8_t>(static_cast<int>(fade * _textColor.a) & 0xFF);
        SetCharacterColor(index, {_textColor.r, _textColor.g, _textColor.b, alpha});
        _textMesh->Push(*_mesh);
    }
    _currentTime += engine::Time::DeltaTime();
}

void AnimateText::ShowAll() {
    _textMesh->style.color = engine::Color::From(_textColor);
}

}  // namespace Brindlewick
