// The templates of the player's settings, and of the developer's.

#include "game/content/ui/ScreenBuilders.h"
#include "game/screens/settings/UIAppSettingsController.h"
#include "game/screens/settings/UIDebugSettingsView.h"

namespace Brindlewick {
namespace {

using namespace engine;
using namespace GameScene;
using enum ButtonColor;
using VeskEngineCore::UIToggleStateButton;

/// Its icons are `name` with "On" and "Off".
UIToggleStateButton& AddSwitch(GameObject& screen, const std::string& name, const std::string& key, float x) {
    AddText(screen, key, InkText(30), OnScreen({x, 442}, {226, 40}));
    // The button has no art of its own, because the two faces supply it.
    Button& button = AddButton(screen, name, "", OnScreen({x, 342}, {150, 150}));
    // A face is a coloured image with the icon as its child, so switching that one object changes
    // colour and icon together. For "Sound" the icons are "SoundOn" on green and "SoundOff" on
    // grey.
    const auto addFace = [&](ButtonColor color, const char* state) -> UIToggleStateButton::Objects {
        Image& face = AddImage(button, ButtonArt(color));
        // The icon is sized by the height of the face, so the face must fill the button: 150 high
        // gives an icon of 96.
        AddButtonIcon(face, name + state);
        return {face.GetGameObject()};
    };
    return button.GetGameObject().AddComponent<UIToggleStateButton>(addFace(Green, "On"), addFace(Grey, "Off"));
}

Button& AddWideButton(GameObject& screen, std::string name, ButtonColor color, const std::string& key,
                      const std::string& icon, float y) {
    // The click sound is already attached here, so callers must not add it again.
    return WithClickSound(AddTextButton(screen, std::move(name), color, key, OnScreen({450, y}, {710, 116}), icon));
}

UIAppSettingsView::Statistics AddStatistics(GameObject& screen) {
    // Two wells of 347 and three of 226, with gaps of 16, both span 95 to 805, so the rows share
    // their outer edges. The upper row ends at 670 and the lower begins at 686, again 16 apart.
    const auto upper = [](float x) { return OnScreen({x, 580}, {347, 180}); };
    const auto lower = [](float x) { return OnScreen({x, 788}, {226, 204}); };
    return {.highScoreText = AddStatistic(screen, "BestScore", "Crown", "stats.high_score", upper(268.5f)),
            .softCurrencyText = AddStatistic(screen, "Balance", "Coin", "currency.coins", upper(631.5f)),
            .timeSpentText = AddStatistic(screen, "TotalTime", "Clock", "stats.time", lower(208)),
            .totalHeightClimbedText = AddStatistic(screen, "TotalHeight", "Height", "stats.height", lower(450)),
            .totalRocksScaledText = AddStatistic(screen, "TotalRocks", "Rock", "stats.rocks", lower(692))};
}

Button& AddCoinsGrant(GameObject& screen, const std::string& amount, float x) {
    // The amount serves only for the name and the caption, as in "Add100" and "+100". What a press
    // grants depends on the field of Parts that the button is put in, so the two must agree.
    Button& button = AddButton(screen, "Add" + amount, ButtonArt(Gold), OnScreen({x, 740}, {226, 116}));
    AddIcon(button, "Coin", Placement::At(Anchor::kLeft, {54, 6}, {56, 56}));
    // This is a plain label, because the caption is not a text key. The bottom margin of 12
    // centres it 6 above the button's middle, level with the coin.
    AddLabel(button, "Amount", "+" + amount, OutlinedText(40),
             Placement::Fill({.left = 84, .right = 20, .bottom = 12}));
    return button;
}

}  // namespace

void BuildSettings(GameObject& root) {
    const DialogFrame frame(root, "settings.title", 160, 1440);
    GameObject& screen = frame.Content();
    AddText(screen, "settings.player_id", InkText(26, Palette::kFadedInk), OnScreen({450, 1318}, {680, 34}));

    // The widgets are made in the order of these fields, which must be the order in which Parts
    // declares them. The three wide buttons, 116 high and 124 apart, leave gaps of 8.
    const UIAppSettingsView::Parts parts{
        .qidText = AddLabel(screen, "PlayerId", "", InkText(32), OnScreen({450, 1358}, {680, 42})),
        .closeButtons = {frame.AddCloseButton()},
        .volumeToggleButton = AddSwitch(screen, "Sound", "settings.sound", 208),
        .musicToggleButton = AddSwitch(screen, "Music", "settings.music", 450),
        .hapticsToggleButton = AddSwitch(screen, "Haptics", "settings.haptics", 692),
        .contactUsButton = AddWideButton(screen, "Contact", Blue, "settings.contact", "Mail", 974),
        .termsOfServiceButton = AddWideButton(screen, "Terms", Blue, "settings.terms", "Document", 1098),
        .privacyPolicyButton = AddWideButton(screen, "Privacy", Blue, "settings.privacy", "Shield", 1222)};
    // No click handler that calls the view is attached here. The view gets the buttons themselves.
    root.AddComponent<UIAppSettingsView>(parts, AddStatistics(screen));
}

void BuildDebugSettings(GameObject& root) {
    const DialogFrame frame(root, "debug.title", 440, 1140);
    GameObject& screen = frame.Content();
    AddText(screen, "debug.easy_grab", InkText(42), OnScreen({370, 606}, {520, 60})).style.horizontal =
        HorizontalAlignment::Left;

    // The order is that of the fields and not of the places: Clear is made before Grant, yet lies
    // below it, at 1010 against 876.
    root.AddComponent<UIDebugSettingsView>(UIDebugSettingsView::Parts{
        .easyGrabToggle =
            AddToggle(screen, "EasyGrab", "Art/UI/SwitchOn", "Art/UI/SwitchOff", OnScreen({730, 606}, {140, 84})),
        .add1SCButton = AddCoinsGrant(screen, "1", 208),
        .add10SCButton = AddCoinsGrant(screen, "10", 450),
        .add100SCButton = AddCoinsGrant(screen, "100", 692),
        .clearUserDataButton = AddWideButton(screen, "Clear", Red, "debug.clear", "None", 1010),
        .grantAllCostumesButton = AddWideButton(screen, "Grant", Violet, "debug.grant", "Skins", 876),
        .closeButtons = {frame.AddCloseButton()}});
}

}  // namespace Brindlewick
