// UIFakeLeaderBoardController: the board of the invented rivals and the player, for showing inside another screen.
#pragma once

#include "framework/ui/dialogs/DialogControllerBase.h"
#include "game/screens/leaderboard/UIFakeLeaderBoardView.h"

namespace Brindlewick {

class UIFakeLeaderBoardController final : public VeskEngineCore::DialogControllerBase<UIFakeLeaderBoardView> {
public:
    static constexpr char kPrefabPath[] = "Prefabs/UI/UIFakeLeaderBoardView";

    using DialogControllerBase::DialogControllerBase;

    /// The highest score first, and the player above a rival with the same. The account id picks the rivals' names,
    /// by reseeding the game's one random generator.
    static std::vector<FakeLeaderBoardEntry> GetFakeEntries();

private:
    bool DisableOnHide() const override { return false; }
    std::string GetDialogViewPrefabPath() const override { return kPrefabPath; }
    void ConfigureView() override { View().Configure(GetFakeEntries()); }
};

/// The number behind the account id's first five characters. Any other text gives a seed that depends on it alone.
int RivalNamesSeed(std::string_view qid);

}  // namespace Brindlewick
