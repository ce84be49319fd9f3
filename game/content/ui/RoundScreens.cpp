// The templates of what is shown during a climb, and after it.

#include "game/content/ui/ScreenBuilders.h"
#include "game/screens/gameover/UIGameOverScreenView.h"
#include "game/screens/hud/UIInGameController.h"
#include "game/screens/hud/UINewHighScoreToasterController.h"
#include "game/screens/hud/UIScoreStreakNotificationController.h"
#include "platform/engine/animation/Animator.h"

namespace Brindlewick {
namespace {

using namespace engine;
using namespace GameScene;

/// A sheet over the screen that the pointer passes through. It is clear until its clip fades it in.
CanvasGroup& AddOverlay(GameObject& root) {
    auto& overlay = AddRect(CoverScreen(root), "Overlay").AddComponent<CanvasGroup>();
    // The caller's clip drives this same field from 0. Starting clear keeps the overlay from
    // showing before the clip has run.
    overlay.alpha = 0;
    overlay.takesPointer = false;
    return overlay;
}

GameObject& AddNewHighScoreBadge(GameObject& screen) {
    GameObject& badge = AddRect(screen, "NewHighScore");
    // The side sets both the place and the sign of the swing: the crowns stand at 180 and 720 and
    // lean in opposite directions, like mirror images.
    for (const float side : {-1.0f, 1.0f})
        Wobble(AddIcon(badge, "Crown", OnScreen({450 + side * 270, 300}, {104, 104})), side * 9, 1.2f);
    AddText(badge, "score.new_high", InkText(42, Palette::kRedShade), OnScreen({450, 404}, {680, 56}));
    return badge;
}

}  // namespace

void BuildHud(GameObject& root) {
    // The HUD covers the whole screen, so it must let the pointer through to what lies beneath.
    CoverScreen(root).AddComponent<CanvasGroup>().takesPointer = false;
    // This is the bare pill and not AddBalance, so no currency display is attached. The figure's
    // label goes to the view instead.
    Label& coins = AddCoinsPill(root);
    root.AddComponent<UIInGameView>(coins,
                                    AddLabel(root, "Score", "", OutlinedText(130), OnScreen({450, 200}, {440, 170})));
}

void BuildNewHighScoreToaster(GameObject& root) {
    constexpr float kEnd = UINewHighScoreToasterController::kSeconds;
    CanvasGroup& overlay = AddOverlay(root);
    AddRibbon(overlay, "score.new_high", 1420, 760);
    Wobble(AddIcon(overlay, "Crown", OnScreen({450, 1318}, {120, 120})), 8, 0.8f);

    // The fade-out is counted back from the end, so it follows kSeconds. The keys stay in order
    // only while kSeconds is above 0.65, since 0.15 must come before kEnd - 0.5. The overlay rises
    // from 260 below its place, overshoots by 24 and settles at 0.4 seconds.
    PlayClip(root, AnimationClip(kEnd)
                       .Drive(overlay.alpha, {{0, 0}, {0.15f, 1}, {kEnd - 0.5f, 1}, {kEnd - 0.1f, 0}})
                       .MoveY(overlay, {{0, -260}, {0.25f, 24}, {0.4f, 0}}));
    root.AddComponent<UINewHighScoreToasterView>();
}

void BuildStreakNotice(GameObject& root) {
    // It has faded before the next grab can bring another one to the same place.
    constexpr float kSeconds = 1.1f;
    CanvasGroup& overlay = AddOverlay(root);
    AddIcon(overlay, "Streak", OnScreen({372, 330}, {84, 84}));
    Label& bonus = AddLabel(overlay, "Bonus", "", OutlinedText(76, Palette::kGold), OnScreen({540, 334}, {240, 100}));
    // The icon ends at 414 and this box begins at 420. Aligned left, the bonus stays beside the
    // icon however short it is.
    bonus.style.horizontal = HorizontalAlignment::Left;

    // It climbs 70 to its place in 0.35 seconds, then drifts 24 higher while it fades, from 0.75
    // seconds to the end.
    PlayClip(root, AnimationClip(kSeconds)
                       .Drive(overlay.alpha, {{0, 0}, {0.1f, 1}, {0.75f, 1}, {kSeconds, 0}})
                       .MoveY(overlay, {{0, -70, 0, 420}, {0.35f, 0, 20, 20}, {kSeconds, 24}}));
    root.AddComponent<UIScoreStreakNotificationView>(bonus);
}

void BuildGameOver(GameObject& root) {
    // The frame is a temporary, but what it built hangs under the root and outlives it.
    GameObject& screen = DialogFrame(root, "game_over.title", 130, 1262).Content();
    // Wells 226 wide, centred 242 apart, leave gaps of 16 and span 95 to 805, the same 710 as the
    // board below them.
    const auto well = [](float x) { return OnScreen({x, 552}, {226, 204}); };

    auto& view = root.AddComponent<UIGameOverScreenView>(UIGameOverScreenView::Parts{
        .scoreText = AddLabel(screen, "Score", "", OutlinedText(140, Palette::kGold), OnScreen({450, 304}, {420, 170})),
        .newHighScoreObject = AddNewHighScoreBadge(screen),
        .leaderBoardHolder = AddLeaderBoardHolder(screen, 672, 6),
        .timeSpentText = AddStatistic(screen, "TimeSpent", "Clock", "stats.time", well(208)),
        .maxHeightReachedText = AddStatistic(screen, "HeightReached", "Height", "stats.height", well(450)),
        .numRocksScaledText = AddStatistic(screen, "RocksScaled", "Rock", "stats.rocks", well(692))});

    // The button's upper edge is at 1380 - 95 = 1285, so it hangs below the panel, which ends at
    // 1262.
    Button& ok = AddTextButton(screen, "OK", ButtonColor::Green, "common.ok", OnScreen({450, 1380}, {400, 190}));
    WithClickSound(ok).OnClick([&view] { view.OnOkButtonClicked(); });
}

}  // namespace Brindlewick
