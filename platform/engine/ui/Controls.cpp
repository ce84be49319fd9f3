/*
 * Turns pointer and keyboard callbacks into clicks, values and text. New state is stored before
 * its event is raised, so handlers read the new value, and setting what is already set raises
 * nothing. A toggle switches its graphics at once, while the slider and the text field bring their
 * children up to date in Arrange(), at each layout.
 */
#include "platform/engine/ui/Controls.h"

#include <cmath>

#include "base/text/Unicode.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

constexpr float kPressedScale = 0.94f;
constexpr Color kPressedTint{0.86f, 0.86f, 0.9f, 1};

}  // namespace

void Control::Decorate(DrawState& state) const {
    if (!_pressed || !showsPress) return;
    // The offset keeps the centre still: a centre at x = 50 lands on 50 * 0.94 + 50 * 0.06 = 50.
    state.toScreen =
        state.toScreen * Affine::Scaling(kPressedScale, GetRectTransform().GetRect().Center() * (1 - kPressedScale));
    state.tint = state.tint * kPressedTint;
}

Button& Button::OnClick(std::function<void()> handler) {
    Keep(Clicked.Subscribe(std::move(handler)));
    return *this;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable) Clicked.Raise();
}

void Toggle::SetOn(bool isOn) {
    if (std::exchange(_isOn, isOn) == isOn) return;
    Show();
    ValueChanged.Raise(isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (interactable) SetOn(!_isOn);
}

void Toggle::Show() const {
    if (onGraphic) onGraphic->SetActive(_isOn);
    if (offGraphic) offGraphic->SetActive(!_isOn);
}

void Slider::SetValue(float value) {
    // NaN fails the comparison and becomes 0, so a slider of zero width cannot store it.
    value = value > 0 ? std::min(value, 1.0f) : 0;
    if (std::exchange(_value, value) != value) ValueChanged.Raise(value);
}

void Slider::Arrange() {
    if (fill) fill->Place({.anchorMin = {0, 0}, .anchorMax = {_value, 1}, .sizeDelta = {0, 0}});
    if (knob) knob->Place(Placement::At({_value, 0.5f}, {0, 0}, knob->Size()));
}

void Slider::OnDrag(const PointerEvent& event) {
    const Rect rect = GetRectTransform().GetRect();
    const glm::vec2 point = Canvas::ToScreen(GetGameObject()).Inverse() * event.position;
    // The left edge is seldom 0: with a middle pivot and a width of 200 it is -100, so x = -50
    // gives 0.25.
    if (interactable) SetValue((point.x - rect.min.x) / rect.Width());
}

void InputField::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    ValueChanged.Raise(_text);
}

void InputField::Arrange() {
    if (placeholder) placeholder->SetActive(_text.empty() && !_editing);
    if (!label) return;
    const bool caretShows = _editing && std::fmod(base::TotalSeconds(Time::Unscaled()), 1) < 0.6;
    label->style.richText = false;
    // The caret is part of the measured text, so this comes before the width test.
    label->SetText(caretShows ? _text + "|" : _text);

    // The end of a long text stays in view.
    const bool tooLong = label->Info().bounds.Width() > label->GetRectTransform().Size().x;
    label->style.horizontal = tooLong ? HorizontalAlignment::Right : HorizontalAlignment::Left;
}

void InputField::OnFocusChanged(bool focused) {
    // Raises only when an edit was under way. After Enter, the later loss of focus therefore
    // raises nothing more.
    if (std::exchange(_editing, focused && interactable) && !_editing) EndEdit.Raise(_text);
}

void InputField::OnText(const std::string& text) {
    if (_editing) SetText(_text + text);
}

void InputField::OnKey(KeyInput key) {
    if (key == KeyInput::Enter) OnFocusChanged(false);
    if (key == KeyInput::Backspace && _editing && !_text.empty())
        SetText(std::string(base::TruncateUtf16(_text, base::Utf16Length(_text) - 1)));
}

}  // namespace engine
