// The template of the main menu.

#include "game/content/ui/ScreenBuilders.h"
#include "game/screens/menu/UIMainMenuView.h"
#include "platform/engine/animation/Animator.h"

namespace Brindlewick {

using namespace engine;

void BuildMainMenu(GameObject& root) {
    using enum ButtonColor;
    CoverScreen(root);
    AddImage(root, "Art/UI/Logo", OnScreen({450, 410}, {836, 408}));
    AddBalance(root);

    Button& leaderBoard = AddIconButton(root, "Leaderboard", Violet, "Leaderboard", OnScreen({668, 95}, {120, 120}));
    Button& settings = AddIconButton(root, "Settings", Blue, "Settings", OnScreen({805, 95}, {120, 120}));
    Button& skins = AddIconButton(root, "Skins", Violet, "Skins", OnScreen({130, 1370}, {160, 160}));
    Button& shop = AddIconButton(root, "Shop", Gold, "Shop", OnScreen({770, 1370}, {160, 160}));
    // Play spans 250 to 650. Skins ends at 210 and Shop begins at 690, which leaves 40 free on
    // either side.
    Button& play = AddIconButton(root, "Play", Green, "Play", OnScreen({450, 1360}, {400, 190}));
    // AddPill gives the label of the figure, not the pill. The pill is the label's parent, and
    // that is what the view gets below as the container.
    Label& highScore = AddPill(root, "HighScore", "Crown", {460, 1525});

    // The arrow beckons.
    GameObject& arrow = play.GetGameObject().Child(0);
    // Child 0 is the arrow as long as the icon is the first thing put on the button. The sway's
    // period equals the clip's length, so the loop has no jump.
    PlayClip(arrow, AnimationClip(1.4f, WrapMode::Loop).MoveX(arrow, Curve::Sway(-2, 14, 1.4f)));

    // The view is added after the widgets that it refers to, and before the click handlers that
    // capture it.
    auto& view = root.AddComponent<UIMainMenuView>(
        UIMainMenuView::Parts{.bgMusicClip = AudioClip::Load("Audio/Tumbak_Music_Menu"),
                              .highScoreContainer = highScore.GetGameObject().Parent(),
                              .lbButtonContainer = leaderBoard.GetGameObject(),
                              .highScoreText = highScore});
    play.OnClick([&view] { view.OnPlayClicked(); });
    shop.OnClick([&view] { view.OnShopClicked(); });
    skins.OnClick([&view] { view.OnSkinsClicked(); });
    settings.OnClick([&view] { view.OnSettingsButtonClicked(); });
    leaderBoard.OnClick([&view] { view.OnLeaderBoardButtonClicked(); });
}

}  // namespace Brindlewick
