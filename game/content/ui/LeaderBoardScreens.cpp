// The templates of the leaderboard, and of its dialog.

#include "game/content/ui/ScreenBuilders.h"
#include "game/screens/leaderboard/UIFakeLeaderBoardDialogController.h"
#include "game/screens/leaderboard/UIFakeLeaderBoardView.h"

namespace Brindlewick {
namespace {

using namespace engine;

// The row template, the view and the holder's height all use this figure, so the three stay in
// step when it changes.
constexpr float kRowHeight = 84;
// BuildLeaderBoard insets the rows by this much at every edge, and AddLeaderBoardHolder adds it
// twice to the height to make up for that.
constexpr float kRim = 12;

void BuildRow(GameObject& root) {
    Place(root, Placement::Row(0, kRowHeight));
    const Placement rank = Placement::At(Anchor::kLeft, {50, 0}, {66, 66});

    UIFakeLeaderBoardEntry::Parts parts{.normalTextColor = Palette::kInk, .isOurScoreTextColor = Palette::kBlueShade};
    // The highlight is made before the texts, so that they lie over it.
    parts.ourScoreHighlightGameObjects = {
        AddImage(root, "Art/UI/RowOurs", Placement::Fill(Edges::Of(0, 2))).GetGameObject()};
    // The name's box stops 180 short of the right edge. The points, 150 wide and centred 102 from
    // that edge, begin at 177, so the two boxes do not meet.
    parts.nameText = AddLabel(root, "Name", "", InkText(40), Placement::Fill({.left = 104, .right = 180}));
    parts.nameText->style.horizontal = HorizontalAlignment::Left;
    parts.scoreText = AddLabel(root, "Points", "", InkText(40), Placement::At(Anchor::kRight, {-102, 0}, {150, 66}));
    parts.scoreText->style.horizontal = HorizontalAlignment::Right;
    parts.rankText = AddLabel(root, "Rank", "", InkText(34, Palette::kFadedInk), rank);
    // The medals share the box of the rank's number, and the list runs from gold at index 0 to
    // bronze at index 2.
    for (const char* medal : {"MedalGold", "MedalSilver", "MedalBronze"})
        parts.medals.emplace_back(AddIcon(root, medal, rank).GetGameObject());
    root.AddComponent<UIFakeLeaderBoardEntry>(std::move(parts));
}

}  // namespace

void BuildLeaderBoard(GameObject& root) {
    Place(root, Placement::Fill());
    auto& scroll = AddScrollView(root, "Rows", Axis::Vertical, Placement::Fill(Edges::All(kRim)));
    scroll.movementType = MovementType::Clamped;
    auto& column = scroll.content->GetGameObject().AddComponent<LinearLayout>(Axis::Vertical);
    column.expandAcross = true;
    column.fitContent = true;
    // No row is made here. The view gets the row's builder as a prefab.
    root.AddComponent<UIFakeLeaderBoardView>(UIFakeLeaderBoardView::Parts{scroll, Prefab("Row", BuildRow), kRowHeight});
}

GameObject& AddLeaderBoardHolder(Node screen, float top, int rows) {
    // The board scrolls only to a row beyond the first one that is not whole. A hair less than whole rows keeps that
    // one readable too.
    const float height = static_cast<float>(rows) * kRowHeight - 1 + 2 * kRim;
    // For 12 rows the height is 1008 - 1 + 24 = 1031. With the top at 320, the centre that
    // OnScreen wants is 835.5.
    GameObject& holder = AddRect(screen, "Board", OnScreen({450, top + height / 2}, {710, height}));
    holder.AddComponent<Image>(Sprite::Load("Art/UI/Inset"));
    return holder;
}

void BuildLeaderBoardDialog(GameObject& root) {
    const DialogFrame frame(root, "leaderboard.title", 210, 1414);
    auto& view = root.AddComponent<UIFakeLeaderBoardDialogView>(AddLeaderBoardHolder(frame.Content(), 320, 12));
    frame.AddCloseButton().OnClick([&view] { view.OnCloseButtonClicked(); });
}

}  // namespace Brindlewick
