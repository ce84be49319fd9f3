// The look that all screens share: their colours, texts, buttons and panels. See docs/art.md.
#pragma once

#include <string>

#include "platform/engine/ui/Builders.h"

namespace Brindlewick {

namespace Palette {
inline constexpr auto kInk = engine::Color::Hex(0x35224F);
inline constexpr auto kFadedInk = engine::Color::Hex(0x76607A);
inline constexpr auto kGold = engine::Color::Hex(0xFFCE3D);
inline constexpr auto kGoldLight = engine::Color::Hex(0xFFEB99);
inline constexpr auto kRedShade = engine::Color::Hex(0xD9465B);
inline constexpr auto kBlueShade = engine::Color::Hex(0x2D7FD6);
inline constexpr auto kVioletShade = engine::Color::Hex(0x7650CC);
inline constexpr auto kSky = engine::Color::Hex(0x62C4F5);
}  // namespace Palette

enum class ButtonColor { Green, Blue, Gold, Red, Violet, Grey };

/// A rectangle of that size, centred on a point that is given as in a picture of the screen: from the top left corner
/// of a parent that covers the 900 x 1600 canvas.
engine::Placement OnScreen(glm::vec2 center, glm::vec2 size);

// A text in any of these styles shrinks when it does not fit.
/// For panels.
engine::TextStyle InkText(float size, engine::Color color = Palette::kInk);
/// For panels, over several lines.
engine::TextStyle Paragraph(float size);
/// For buttons and the sky.
engine::TextStyle OutlinedText(float size, engine::Color color = engine::kWhite);

/// A label that shows the localised text of `key`, and is named after the key.
engine::Label& AddText(engine::Node parent, const std::string& key, const engine::TextStyle& style,
                       const engine::Placement& placement = engine::Placement::Fill());
/// `icon` names a picture in Art/Icons.
engine::Image& AddIcon(engine::Node parent, const std::string& icon, const engine::Placement& placement);

std::string ButtonArt(ButtonColor color);
/// Puts an icon on the face of a button.
void AddButtonIcon(engine::Node button, const std::string& icon);
engine::Button& AddIconButton(engine::Node parent, std::string name, ButtonColor color, const std::string& icon,
                              const engine::Placement& placement);
/// With an icon at its left end, if one is named.
engine::Button& AddTextButton(engine::Node parent, std::string name, ButtonColor color, const std::string& key,
                              const engine::Placement& placement, const std::string& icon = {});
/// For a button whose handler makes no sound of its own.
engine::Button& WithClickSound(engine::Button& button);

/// An icon and a number, on the sky. The label's parent is the whole pill.
engine::Label& AddPill(engine::Node parent, std::string name, const std::string& icon, glm::vec2 center);
/// The pill for coins, in the top left corner.
engine::Label& AddCoinsPill(engine::Node screen);
/// The same, following the wallet.
void AddBalance(engine::Node screen);

/// A title on its ribbon, in the middle of the screen's width.
engine::Image& AddRibbon(engine::Node screen, const std::string& key, float y, float width = 620);

/// The root of a template that covers the screen.
engine::GameObject& CoverScreen(engine::GameObject& root);

/// A panel with a title, over a backdrop that dims and blocks all below. It slides in whenever it is shown.
class DialogFrame {
public:
    DialogFrame(engine::GameObject& root, const std::string& titleKey, float top, float bottom);

    /// Covers the screen, and slides with the panel.
    engine::GameObject& Content() const { return _content; }
    /// On the panel's top right corner.
    engine::Button& AddCloseButton() const;

private:
    engine::GameObject& _content;
    float _top;
};

/// A well in a panel with an icon and the text of `key` above a figure. Gives the figure's label.
engine::Label& AddStatistic(engine::Node screen, std::string name, const std::string& icon, const std::string& key,
                            const engine::Placement& placement);

/// Turns the object clockwise, for ever.
void Spin(engine::Node object, float secondsPerTurn);
/// Rocks the object to and fro, for ever.
void Wobble(engine::Node object, float degrees, float seconds);

}  // namespace Brindlewick
