/*
 * Builds a scene with world drawings at the top and a panel of controls below them, and loads it
 * under the name "Gallery". The registered builder makes the world first and then the canvas. The
 * UI tests find these objects by name and count on their sizes and order, so a changed row height,
 * gap or position here changes the numbers expected there.
 */
#include "tests/platform/engine/gallery/Gallery.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Builders.h"

namespace test {

using namespace engine;

namespace {

constexpr Color kInk = Color::Hex(0x35224F), kGreen = Color::Hex(0x5CCB6B), kSand = Color::Hex(0xE9CFA3);
constexpr TextStyle kOnButton{.size = 52, .outline = 0.08f, .outlineColor = kInk};
constexpr TextStyle kOnPanel{.size = 34, .color = kInk};

// The drawings sit around y = 4, in the strip that the panel leaves free. With 10 world units in
// view, 300 of 1600 canvas units are 1.875, so the strip begins at 3.125.
void BuildWorld(Scene& scene) {
    scene.AddObject("Camera").AddComponent<Camera>().backgroundColor = Color::Hex(0x62C4F5);
    GameObject& world = scene.AddObject("World");
    AddSprite(world, "Art/Rocks/Crystal", {.position = {-1.8f, 4}}).GetTransform().localRotation = RotationZ(25);
    AddSprite(world, "Art/Climber/Tail", {.position = {0, 3.7f}}).GetTransform().localScale.x = -1;
    AddSprite(world, "Art/Rocks/Ember", {.position = {0.6f, 4}, .scale = 0.4f, .color = Color::Hex(0x9CC8FF)});

    GameObject& band = world.AddChild("Band");
    // Puts the band behind the sprites, which stay at z = 0.
    band.GetTransform().localPosition.z = -1;
    // The upper colour is the camera's background, so the band fades out into it.
    const Color32 low = kSand.ToColor32(), high = Color::Hex(0x62C4F5).ToColor32();
    band.AddComponent<MeshRenderer>().mesh.AddQuad(
        {{{{-3, 3.2f}, low}, {{-3, 4.8f}, high}, {{3, 4.8f}, high}, {{3, 3.2f}, low}}});

    GameObject& sign = world.AddChild("Sign");
    sign.GetTransform().localPosition = {1.8f, 4, 0};
    sign.GetTransform().localRotation = RotationZ(15);
    sign.AddComponent<WorldText>("World", TextStyle{.size = 0.45f, .outline = 0.1f, .outlineColor = kInk});
}

void BuildLists(Image& panel) {
    auto& list = AddScrollView(panel, "List", Axis::Vertical, Placement::At(Anchor::kBottom, {-200, 300}, {340, 400}));
    auto& rows = list.content->GetGameObject().AddComponent<LinearLayout>(Axis::Vertical, 10);
    rows.fitContent = rows.expandAcross = true;
    // Ten rows of 90 with nine gaps of 10 make 990 units in a view of 400, which leaves 590 to
    // scroll.
    for (int i = 0; i < 10; ++i) {
        const std::string name = "Row " + std::to_string(i);
        AddLabel(AddButton(rows, name, "Art/UI/Inset", {.sizeDelta = {0, 90}}), "Name", name, kOnPanel);
    }

    // Three cells of 100 and two gaps of 20 fill the width of 340 exactly, so the fourth icon
    // starts a second row.
    auto& grid = AddRect(panel, "Grid", Placement::At(Anchor::kBottom, {190, 300}, {340, 400}))
                     .AddComponent<GridLayout>(glm::vec2(100), glm::vec2(20));
    for (const std::string icon : {"Coin", "Crown", "Shop", "Skins", "Star"}) AddImage(grid, "Art/Icons/" + icon);
}

void BuildControls(Scene& scene) {
    scene.AddObject("Events").AddComponent<EventSystem>().GetGameObject().AddComponent<StandaloneInputModule>();
    auto& canvas = scene.AddObject("Canvas").AddComponent<Canvas>();
    // The edges are left, top, right and bottom: the 300 is the free strip.
    auto& panel = AddImage(canvas, "Art/UI/Panel", Placement::Fill({30, 300, 30, 30}));

    AddLabel(AddButton(panel, "Go", "Art/UI/ButtonGreen", Placement::At(Anchor::kTop, {-180, -130}, {380, 140})),
             "Name", "AVATAR", kOnButton);
    AddToggle(panel, "Switch", "Art/UI/SwitchOn", "Art/UI/SwitchOff",
              Placement::At(Anchor::kTop, {220, -130}, {140, 84}));
    // Row takes the distance from the top, the height and the inset at both sides: this one covers
    // 230 to 280, and the next begins at 310.
    AddSlider(panel, "Slider", "Art/UI/Plain", kSand, kGreen, Placement::Row(230, 50, 70)).SetValue(0.4f);
    AddInputField(panel, "Search", "Art/UI/Inset", "Search", kOnPanel, Placement::Row(310, 90, 70));
    AddLabel(panel, "Prose",
             "Plain, <b>bold</b>, <i>italic</i>, <color=#D9465B>red</color> and <size=150%>large</size>. "
             "Größere Höhen überwältigen. Съешь ещё этих мягких французских булок.",
             {.size = 34, .color = kInk, .horizontal = HorizontalAlignment::Left, .wrap = true},
             Placement::Row(420, 240, 70));
    AddLabel(panel, "Shrunk", "This line is far too long for its box, so it shrinks",
             {.size = 60, .color = kInk, .minSize = 10}, Placement::Row(670, 70, 70));
    BuildLists(panel);
}

}  // namespace

void OpenGallery() {
    Scenes::Register("Gallery", [](Scene& scene) {
        BuildWorld(scene);
        BuildControls(scene);
    });
    Scenes::Load("Gallery");
}

}  // namespace test
