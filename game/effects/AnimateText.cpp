#include "game/effects/AnimateText.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"

namespace Brindlewick {

void AnimateText::Start() {
    _textMesh = GetGameObject().GetComponent<engine::Text>();
    if (!_textMesh) return;
    _textComponent = dynamic_cast<engine::Component*>(_textMesh);
    _textColor = _textMesh->style.color;
    _textMesh->style.color = _textColor.WithAlpha(0);
    _textMesh->SetText(Text);
    _textMesh->Regenerate();
}

void AnimateText::SetCharacterColor(int index, engine::Color32 color) {
    if (!_textComponent) return;
    engine::TextInfo& info = _textMesh->Info();
    if (index < 0 || index >= std::ssize(info.characters)) return;
    const std::size_t first = info.characters[index].vertexIndex;
    for (std::size_t i = first; i < first + 4 && i < info.mesh.colors.size(); ++i) info.mesh.colors[i] = color;
}

void AnimateText::Update() {
    if (_done || !_textComponent) return;
    // A speed of 0 or below would never reach the first character, and has no slot to fade in.
    if (CharactersPerSecond <= 0) {
        ShowAll();
        return;
    }
    const int index = static_cast<int>(_currentTime * CharactersPerSecond);
    // The layout is asked each time, since its text component may lay the text out anew.
    const auto& characters = _textMesh->Info().characters;
    if (index >= std::ssize(characters)) {
        ShowAll();
        return;
    }
    if (characters[index].isVisible) {
        const engine::Color32 full = _textColor.ToColor32();
        if (index != _lastIndex) SetCharacterColor(_lastIndex, full);
        _lastIndex = index;
        const float fade = std::fmod(_currentTime, 1 / CharactersPerSecond);
        const auto alpha = static_cast<std::uint8_t>(static_cast<int>(fade * full.a) & 0xFF);
        SetCharacterColor(index, {full.r, full.g, full.b, alpha});
        _textMesh->Push(_textMesh->Info().mesh);
    }
    _currentTime += engine::Time::DeltaTime();
}

void AnimateText::ShowAll() {
    _textMesh->style.color = _textColor;
    _done = true;
}

}  // namespace Brindlewick
