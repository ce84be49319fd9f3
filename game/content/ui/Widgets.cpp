/*
 * Builds the widgets that the screens are put together from: texts, buttons, pills, wells, ribbons
 * and the frame of a dialog. Screen places are given as a centre measured from the top left
 * corner, and OnScreen turns them into offsets from the middle. The larger widgets are composed of
 * the smaller ones, and sizes such as those of a button's icon and text follow from the button's
 * height. The functions keep no state of their own: they add objects under the given parent and
 * return the part that the caller is likely to need. Later additions lie over earlier ones, so the
 * order of calls matters.
 */
#include "game/content/ui/Widgets.h"

#include "framework/ui/widgets/CurrencyDisplays.h"
#include "framework/ui/widgets/UIAppStringLabel.h"
#include "game/data/AppConstants.h"
#include "game/scene/Feedback.h"
#include "game/screens/ScreenSounds.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/Screen.h"

namespace Brindlewick {
namespace {

using namespace engine;

constexpr float kMiddle = Screen::kReferenceSize.x / 2;
// A text may shrink to this share of its size to fit its box: 40 may go down to 28.
constexpr float kSmallestShareOfTextSize = 0.7f;
/// A button's face lies this far above its middle, on its thick lower edge.
constexpr float kButtonFaceLift = 6;
constexpr float kPanelWidth = 800;

// The object must already have its place, since the size is read from there.
float HeightOf(Node object) {
    return RectTransform::Of(*object).Size().y;
}

// The backdrop and the content are siblings, so the backdrop stays still and only darkens, to 0.6,
// while the content rises 90 to its place. The content is fully opaque after 0.1 seconds, halfway
// through the slide.
GameObject& AddSlidingContent(GameObject& root) {
    constexpr float kSeconds = 0.2f;
    Image& backdrop = AddFill(CoverScreen(root), "Backdrop", Palette::kInk);
    auto& content = AddRect(root, "Dialog").AddComponent<CanvasGroup>();
    PlayClip(root, AnimationClip(kSeconds)
                       .Drive(backdrop.color.a, {{0, 0}, {kSeconds, 0.6f}})
                       .Drive(content.alpha, {{0, 0}, {kSeconds / 2, 1}})
                       .MoveY(content, {{0, -90, 0, 900}, {kSeconds, 0}}));
    return content.GetGameObject();
}

}  // namespace

// Offsets count upwards while `center.y` counts downwards, hence the swapped subtraction. The
// result is relative to the parent's middle, so it is right only under a parent that is centred on
// the screen.
Placement OnScreen(glm::vec2 center, glm::vec2 size) {
    return Placement::Centered({center.x - kMiddle, Screen::kReferenceSize.y / 2 - center.y}, size);
}

TextStyle InkText(float size, Color color) {
    return {.size = size, .color = color, .minSize = size * kSmallestShareOfTextSize};
}

TextStyle Paragraph(float size) {
    TextStyle style = InkText(size);
    style.wrap = true;
    return style;
}

TextStyle OutlinedText(float size, Color color) {
    TextStyle style = InkText(size, color);
    style.outline = 0.08f;
    style.outlineColor = Palette::kInk;
    return style;
}

Label& AddText(Node parent, const std::string& key, const TextStyle& style, const Placement& placement) {
    // The key is the object's name and also its first text, so the key itself is what shows until
    // the string label replaces it.
    Label& label = AddLabel(parent, key, key, style, placement);
    label.GetGameObject().AddComponent<VeskEngineCore::UIAppStringLabel>(key);
    return label;
}

Image& AddIcon(Node parent, const std::string& icon, const Placement& placement) {
    return AddImage(parent, "Art/Icons/" + icon, placement);
}

std::string ButtonArt(ButtonColor color) {
    // The names must stand in the order of ButtonColor, whose value is the index. A new colour
    // needs its name here at the same position.
    constexpr const char* kNames[] = {"Green", "Blue", "Gold", "Red", "Violet", "Grey"};
    return std::string("Art/UI/Button") + kNames[static_cast<int>(color)];
}

void AddButtonIcon(Node button, const std::string& icon) {
    AddIcon(button, icon, Placement::Centered({0, kButtonFaceLift}, glm::vec2(HeightOf(button) * 0.64f)));
}

// The icon is the only child added here. BuildMainMenu relies on that to find its arrow as child
// 0.
Button& AddIconButton(Node parent, std::string name, ButtonColor color, const std::string& icon,
                      const Placement& placement) {
    Button& button = AddButton(parent, std::move(name), ButtonArt(color), placement);
    AddButtonIcon(button, icon);
    return button;
}

Button& AddTextButton(Node parent, std::string name, ButtonColor color, const std::string& key,
                      const Placement& placement, const std::string& icon) {
    Button& button = AddButton(parent, std::move(name), ButtonArt(color), placement);
    const float height = HeightOf(button);
    // A bottom margin of twice the lift moves the text's middle up by exactly the lift, onto the
    // button's face.
    Edges margins{.left = 30, .right = 30, .bottom = 2 * kButtonFaceLift};
    if (!icon.empty()) {
        const float size = height * 0.54f;
        // The icon is placed before the left margin grows. At a height of 116 it is about 62.6
        // wide with its centre at 61.3, and the text then begins at about 100.6.
        AddIcon(button, icon, Placement::At(Anchor::kLeft, {margins.left + size / 2, kButtonFaceLift}, {size, size}));
        margins.left += size + 8;
    }
    AddText(button, key, OutlinedText(height * 0.34f), Placement::Fill(margins));
    return button;
}

// Returns the button so that the caller can chain its own handler. This relies on OnClick adding a
// handler and not replacing the earlier one.
Button& WithClickSound(Button& button) {
    return button.OnClick([] { GameScene::PlaySound(GameScene::Sounds::kClick); });
}

Label& AddPill(Node parent, std::string name, const std::string& icon, glm::vec2 center) {
    GameObject& pill = AddRect(parent, std::move(name), OnScreen(center, {236, 80}));
    AddImage(pill, "Art/UI/Pill");
    // The icon is 96 high on a pill of 80 and centred 28 from its left edge, so it juts out by 20
    // on the left and ends at 76, just before the figure at 78.
    AddIcon(pill, icon, Placement::At(Anchor::kLeft, {28, 0}, {96, 96}));
    return AddLabel(pill, "Value", "", InkText(44, kWhite), Placement::Fill({.left = 78, .right = 18}));
}

Label& AddCoinsPill(Node screen) {
    return AddPill(screen, "Coins", "Coin", {166, 90});
}

void AddBalance(Node screen) {
    Label& coins = AddCoinsPill(screen);
    coins.GetGameObject().AddComponent<VeskEngineCore::UICurrencyDisplay>(nullptr, coins,
                                                                          Data::AppConstants::SoftCurrency1Id);
}

Image& AddRibbon(Node screen, const std::string& key, float y, float width) {
    Image& ribbon = AddImage(screen, "Art/UI/Ribbon", OnScreen({kMiddle, y}, {width, 128}));
    // The bottom margin of 24 centres the title 12 above the ribbon's middle.
    AddText(ribbon, key, OutlinedText(54), Placement::Fill({.left = 76, .right = 76, .bottom = 24}));
    return ribbon;
}

GameObject& CoverScreen(GameObject& root) {
    return Place(root, Placement::Fill()).GetGameObject();
}

DialogFrame::DialogFrame(GameObject& root, const std::string& titleKey, float top, float bottom)
    : _content(AddSlidingContent(root)), _top(top) {
    // The edges become a centre and a height: 160 and 1440 give 800 and 1280.
    AddImage(_content, "Art/UI/Panel", OnScreen({kMiddle, (top + bottom) / 2}, {kPanelWidth, bottom - top}));
    AddRibbon(_content, titleKey, top + 20);
}

// Each call adds another button. It lies over the panel's top right corner and juts out by 30 on
// the right and at the top.
Button& DialogFrame::AddCloseButton() const {
    const glm::vec2 corner(kMiddle + kPanelWidth / 2 - 26, _top + 26);
    return WithClickSound(AddIconButton(_content, "Close", ButtonColor::Red, "Close", OnScreen(corner, {112, 112})));
}

Label& AddStatistic(Node screen, std::string name, const std::string& icon, const std::string& key,
                    const Placement& placement) {
    GameObject& well = AddRect(screen, std::move(name), placement);
    AddImage(well, "Art/UI/Inset");
    // Icon, caption and figure are stacked from the top, and the figure gets the rest: 84 in a
    // well 204 high, 60 in one of 180.
    Label& figure = AddLabel(well, "Value", "", InkText(42), Placement::Fill({14, 110, 14, 10}));
    AddIcon(well, icon, Placement::At(Anchor::kTop, {0, -46}, {68, 68}));
    AddText(well, key, InkText(27, Palette::kFadedInk), Placement::Row(78, 34, 10));
    return figure;
}

void Spin(Node object, float secondsPerTurn) {
    PlayClip(
        object,
        AnimationClip(secondsPerTurn, WrapMode::Loop).Rotate(object, Curve::Linear({{0, 0}, {secondsPerTurn, -360}})));
}

// Negative degrees start the swing from the other side, which is how a pair can mirror each other.
void Wobble(Node object, float degrees, float seconds) {
    PlayClip(object, AnimationClip(seconds, WrapMode::Loop).Rotate(object, Curve::Sway(-degrees, degrees, seconds)));
}

}  // namespace Brindlewick
