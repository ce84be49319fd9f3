// Buttons, toggles, sliders and the input field. Each takes the pointer in its whole rectangle.
#pragma once

#include <functional>

#include "base/events/Event.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphics.h"

namespace engine {

/// While it is pressed, it looks smaller and darker, with all below it.
class Control : public UIElement, public IPointerHandler {
public:
    bool IsPressed() const { return _pressed; }

    bool TakesPointer() const override { return true; }
    void Decorate(DrawState& state) const override;
    void OnPointerDown(const PointerEvent& /*event*/) override { _pressed = interactable; }
    void OnPointerUp(const PointerEvent& /*event*/) override { _pressed = false; }

    /// When false it does not react, but still hides from the pointer what lies below.
    bool interactable = true;
    bool showsPress = true;

protected:
    void OnDisable() override { _pressed = false; }

private:
    bool _pressed = false;
};

class Button : public Control {
public:
    /// For templates: subscribes for as long as the button lives.
    Button& OnClick(std::function<void()> handler);
    void OnPointerClick(const PointerEvent& event) override;

    base::Event<> Clicked;
};

class Toggle : public Control {
public:
    bool IsOn() const { return _isOn; }
    /// On a change, raises ValueChanged.
    void SetOn(bool isOn);
    void OnPointerClick(const PointerEvent& event) override;

    base::Event<bool> ValueChanged;
    /// Active while it is on, and while it is off. Either may be empty.
    Handle<GameObject> onGraphic, offGraphic;

protected:
    void Awake() override { Show(); }

private:
    void Show() const;

    bool _isOn = false;
};

/// A value from 0 at its left end to 1 at its right.
class Slider : public Control, public IDragHandler {
public:
    Slider() { showsPress = false; }

    float Value() const { return _value; }
    /// Clamps the value. On a change, raises ValueChanged.
    void SetValue(float value);

    void Arrange() override;
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;

    base::Event<float> ValueChanged;
    /// Children that it stretches up to the value, and moves to the value. Either may be empty.
    Handle<RectTransform> fill, knob;

private:
    float _value = 0;
};

/// One line of text, typed at its end. The edit ends with Enter, or with a press elsewhere.
class InputField : public Control, public IKeyboardHandler {
public:
    InputField() { showsPress = false; }

    const std::string& GetText() const { return _text; }
    /// On a change, raises ValueChanged.
    void SetText(std::string text);
    bool IsEditing() const { return _editing; }

    void Arrange() override;
    void OnFocusChanged(bool focused) override;
    void OnText(const std::string& text) override;
    void OnKey(KeyInput key) override;

    base::Event<const std::string&> ValueChanged;
    base::Event<const std::string&> EndEdit;
    /// Shows the text and the caret.
    Handle<Label> label;
    /// Active while there is neither text nor an edit. May be empty.
    Handle<GameObject> placeholder;

private:
    std::string _text;
    bool _editing = false;
};

}  // namespace engine
