/*
 * Puts together the objects, components and child parts of UI controls. AddRect is the base of the
 * other Add functions: it creates and places a child, to which they add their component, and they
 * return that component so that the caller can go on setting it up. Controls with several parts
 * also store references to those parts in their own fields. Siblings are drawn in the order in
 * which they are added, so the order of the calls decides what lies on top.
 */
#include "platform/engine/ui/Builders.h"

#include "base/files/Files.h"

namespace engine {
namespace {

constexpr float kFieldPadding = 24;

// The picture sits on the new object itself, so a caller can add a control to that same object
// through GetGameObject().
Image& AddPicture(Node parent, std::string name, std::string_view path, Color tint, const Placement& placement) {
    return AddRect(parent, std::move(name), placement).AddComponent<Image>(Sprite::Load(path), tint);
}

}  // namespace

RectTransform& Place(Node object, const Placement& placement) {
    RectTransform& rect = RectTransform::Of(*object);
    rect.Place(placement);
    return rect;
}

GameObject& AddRect(Node parent, std::string name, const Placement& placement) {
    return Place(parent->AddChild(std::move(name)), placement).GetGameObject();
}

Image& AddImage(Node parent, std::string_view path, const Placement& placement, Color tint) {
    // Two images from the same path under one parent get the same name, so a lookup by name cannot
    // tell them apart.
    return AddPicture(parent, base::FileNameOf(path), path, tint, placement);
}

Image& AddFill(Node parent, std::string name, Color color, const Placement& placement) {
    return AddPicture(parent, std::move(name), "", color, placement);
}

Label& AddLabel(Node parent, std::string name, std::string text, const TextStyle& style, const Placement& placement) {
    return AddRect(parent, std::move(name), placement).AddComponent<Label>(std::move(text), style);
}

Button& AddButton(Node parent, std::string name, std::string_view path, const Placement& placement) {
    GameObject& object = AddRect(parent, std::move(name), placement);
    if (!path.empty()) object.AddComponent<Image>(Sprite::Load(path));
    return object.AddComponent<Button>();
}

Toggle& AddToggle(Node parent, std::string name, std::string_view onPath, std::string_view offPath,
                  const Placement& placement) {
    auto& toggle = AddRect(parent, std::move(name), placement).AddComponent<Toggle>();
    // Both pictures fill the toggle. The one for "on" is added second and so covers the other when
    // it is active.
    toggle.offGraphic = AddImage(toggle, offPath).GetGameObject();
    toggle.onGraphic = AddImage(toggle, onPath).GetGameObject();
    // A new toggle starts with its "on" picture hidden.
    toggle.onGraphic->SetActive(false);
    return toggle;
}

Slider& AddSlider(Node parent, std::string name, std::string_view path, Color track, Color fill,
                  const Placement& placement) {
    // The track is the slider's own picture, not a child, so the fill is drawn over it.
    auto& slider = AddPicture(parent, std::move(name), path, track, placement).GetGameObject().AddComponent<Slider>();
    // Starts at the full size of the track; the slider gets its rectangle, not its image.
    slider.fill = AddPicture(slider, "Fill", path, fill, Placement::Fill()).GetRectTransform();
    return slider;
}

InputField& AddInputField(Node parent, std::string name, std::string_view path, std::string placeholder,
                          const TextStyle& style, const Placement& placement) {
    auto& field =
        AddPicture(parent, std::move(name), path, kWhite, placement).GetGameObject().AddComponent<InputField>();
    // The text and the placeholder are both children of this mask, so neither is drawn beyond the
    // padded area of the field.
    auto& area = AddRect(field, "Area", Placement::Fill(Edges::Of(kFieldPadding, 0))).AddComponent<RectMask>();
    field.label = AddLabel(area, "Text", "", style);

    Label& hint = AddLabel(area, "Placeholder", std::move(placeholder), style);
    // Scales the style's alpha instead of replacing it: 1 becomes 0.45, and 0.5 becomes 0.225. The
    // typed text keeps the full colour.
    hint.style.color.a *= 0.45f;
    // The placeholder is left-aligned whatever the given style says, while the typed text follows
    // the style.
    hint.style.horizontal = HorizontalAlignment::Left;
    field.placeholder = hint.GetGameObject();
    return field;
}

void BuildScrollView(ScrollView& view, Axis axis) {
    view.horizontal = axis == Axis::Horizontal;
    // Exactly one direction is on after this, whatever the view had before.
    view.vertical = !view.horizontal;
    const glm::vec2 start = view.horizontal ? Anchor::kLeft : Anchor::kTop;
    // Half the breadth across the scrolling axis. Taken off and added to `start` below, it
    // stretches the content's anchors from side to side of the viewport, while along the axis they
    // coincide.
    const glm::vec2 breadth = view.horizontal ? glm::vec2(0, 0.5f) : glm::vec2(0.5f, 0);

    // The pivot lies on the same edge as the content's anchors and pivot, which is what makes the
    // content's local position zero at the start.
    auto& mask = AddRect(view, "Viewport", Placement::Fill().WithPivot(start)).AddComponent<RectMask>();
    view.viewport = mask.GetRectTransform();
    view.content =
        Place(mask.GetGameObject().AddChild("Content"), {start - breadth, start + breadth, start, {0, 0}, {0, 0}});
}

}  // namespace engine
