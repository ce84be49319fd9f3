// UIFakeLeaderBoardView: the rows of the leaderboard, in a window that scrolls to the player's.
#pragma once

#include <string>
#include <vector>

#include "framework/ui/dialogs/DialogViewBase.h"
#include "platform/engine/animation/Tween.h"
#include "platform/engine/scene/Prefab.h"
#include "platform/engine/ui/Graphics.h"
#include "platform/engine/ui/ScrollView.h"

namespace Brindlewick {

struct FakeLeaderBoardEntry {
    std::string name;
    int score = 0;
    /// Whether it is the player's own row.
    bool isOurs = false;
};

/// The component of one row.
class UIFakeLeaderBoardEntry final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Brindlewick.UIFakeLeaderBoardEntry";

    struct Parts {
        engine::Handle<engine::Label> rankText;
        /// One each for the first ranks, shown in place of the number.
        std::vector<engine::Handle<engine::GameObject>> medals;
        engine::Handle<engine::Label> nameText;
        engine::Handle<engine::Label> scoreText;
        std::vector<engine::Handle<engine::GameObject>> ourScoreHighlightGameObjects;
        // Of the name.
        engine::Color normalTextColor = engine::kBlack;
        engine::Color isOurScoreTextColor{0, 0, 1, 1};
    };

    explicit UIFakeLeaderBoardEntry(Parts parts) : _parts(std::move(parts)) {}

    /// The top row has rank 1.
    void Configure(int rank, const FakeLeaderBoardEntry& entry);

private:
    Parts _parts;
};

/// It is configured once, and never pooled.
class UIFakeLeaderBoardView final : public VeskEngineCore::DialogViewBase {
public:
    struct Parts {
        /// Its content holds the rows.
        engine::Handle<engine::ScrollView> scrollView;
        engine::Prefab entryPrefab;
        float entryHeight = 56;
    };

    explicit UIFakeLeaderBoardView(Parts parts) : _parts(std::move(parts)) {}

    void Configure(const std::vector<FakeLeaderBoardEntry>& entries);

private:
    void Update() override;
    void ScrollToRow(int index);

    Parts _parts;
    engine::Tween _scrolling;
};

}  // namespace Brindlewick
