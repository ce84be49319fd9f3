// Shorthand for building UI in templates. Each function adds a last child to `parent`, which is an object or any of
// its components.
//
//     auto& panel = AddImage(root, "Art/UI/Panel", Placement::Centered({0, 0}, {800, 600}));
//     AddLabel(panel, "Title", "Hello", {.size = 60}, Placement::Row(40, 100));
//     auto& ok = AddButton(panel, "OK", "Art/UI/ButtonGreen", Placement::At(Anchor::kBottom, {0, 120}, {300, 130}));
//     ok.OnClick([&view] { view.OnOkButtonClicked(); });
#pragma once

#include "platform/engine/ui/Controls.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ScrollView.h"

namespace engine {

/// Places the object itself, such as the root of a template.
RectTransform& Place(Node object, const Placement& placement);
/// An empty rectangle, to group things or to give components of one's own.
GameObject& AddRect(Node parent, std::string name, const Placement& placement = Placement::Fill());

/// Named after the last part of `path`.
Image& AddImage(Node parent, std::string_view path, const Placement& placement = Placement::Fill(),
                Color tint = kWhite);
/// A plain colour. Also when that is clear, it hides from the pointer what lies below.
Image& AddFill(Node parent, std::string name, Color color, const Placement& placement = Placement::Fill());
Label& AddLabel(Node parent, std::string name, std::string text, const TextStyle& style,
                const Placement& placement = Placement::Fill());

/// With an empty `path` it has no picture of its own.
Button& AddButton(Node parent, std::string name, std::string_view path, const Placement& placement = Placement::Fill());
Toggle& AddToggle(Node parent, std::string name, std::string_view onPath, std::string_view offPath,
                  const Placement& placement);
/// The track and the fill show the picture at `path`, in their two colours.
Slider& AddSlider(Node parent, std::string name, std::string_view path, Color track, Color fill,
                  const Placement& placement);
InputField& AddInputField(Node parent, std::string name, std::string_view path, std::string placeholder,
                          const TextStyle& style, const Placement& placement);

/// Gives the view a masked "Viewport" child, with a "Content" child of no length at its start. The content's local
/// position is (0, 0) there, and its y grows as a vertical view is scrolled down.
void BuildScrollView(ScrollView& view, Axis axis);

template <std::derived_from<ScrollView> T = ScrollView>
T& AddScrollView(Node parent, std::string name, Axis axis, const Placement& placement = Placement::Fill()) {
    T& view = AddRect(parent, std::move(name), placement).AddComponent<T>();
    BuildScrollView(view, axis);
    return view;
}

}  // namespace engine
