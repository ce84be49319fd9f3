/*
 * Makes one row for each entry in the order given, so the caller must sort them, then scrolls to
 * the player's row if it lies too far down. A drag by the user stops that scrolling.
 */
#include "game/screens/leaderboard/UIFakeLeaderBoardView.h"

#include "framework/utils/GameObjectExtensions.h"

namespace Brindlewick {
namespace {

constexpr float kScrollDelaySeconds = 1;
constexpr float kScrollSeconds = 1;

}  // namespace

void UIFakeLeaderBoardEntry::Configure(int rank, const FakeLeaderBoardEntry& entry) {
    // With three medals, ranks 1 to 3 leave the number blank and rank 4 writes "4".
    _parts.rankText->SetText(rank > std::ssize(_parts.medals) ? std::to_string(rank) : "");
    for (int medalRank = 0; const auto& medal : _parts.medals) medal->SetActive(++medalRank == rank);

    _parts.nameText->SetText(entry.name);
    _parts.nameText->style.color = entry.isOurs ? _parts.isOurScoreTextColor : _parts.normalTextColor;
    _parts.scoreText->SetText(std::to_string(entry.score));
    for (const auto& highlight : _parts.ourScoreHighlightGameObjects)
        if (highlight) highlight->SetActive(entry.isOurs);
}

void UIFakeLeaderBoardView::Configure(const std::vector<FakeLeaderBoardEntry>& entries) {
    engine::GameObject& gridHolder = _parts.scrollView->content->GetGameObject();
    for (int rank = 0; const FakeLeaderBoardEntry& entry : entries) {
        const engine::GameObject& row = _parts.entryPrefab.Instantiate(&gridHolder);
        VeskEngineCore::GetRequiredComponent<UIFakeLeaderBoardEntry>(row).Configure(++rank, entry);
    }

    const auto ours = std::ranges::find(entries, true, &FakeLeaderBoardEntry::isOurs);
    if (ours != entries.end()) ScrollToRow(static_cast<int>(ours - entries.begin()));
}

void UIFakeLeaderBoardView::Update() {
    // Otherwise the tween would go on moving the content against the user's drag.
    if (_parts.scrollView->IsDragging()) _scrolling.Kill();
}

void UIFakeLeaderBoardView::ScrollToRow(int index) {
    const int wholeRowsVisible = static_cast<int>(_parts.scrollView->viewport->Size().y / _parts.entryHeight);
    if (index <= wholeRowsVisible) return;

    // Makes the row the last whole one in the window. With a height of 300 and rows of 56, 5 fit:
    // index 8 moves by 56 * 4 = 224, and the row, from 448 to 504, lies within 224 to 524.
    const float offset = _parts.entryHeight * static_cast<float>(index - wholeRowsVisible + 1);
    _scrolling =
        engine::Tween::LocalMoveY(*_parts.scrollView->content, offset, kScrollSeconds).SetDelay(kScrollDelaySeconds);
}

}  // namespace Brindlewick
