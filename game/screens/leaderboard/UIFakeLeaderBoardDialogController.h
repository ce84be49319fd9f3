// The leaderboard as a dialog of its own.
#pragma once

#include "framework/ui/dialogs/DialogControllerBase.h"

namespace Brindlewick {

// Shows the leaderboard in a dialog that can be closed. ConfigureView hands the view a callback
// bound to HandleCloseButton; a click runs it, and the controller removes the dialog.
class UIFakeLeaderBoardDialogView final : public VeskEngineCore::DialogViewBase {
public:
    explicit UIFakeLeaderBoardDialogView(engine::Handle<engine::GameObject> leaderBoardHolder)
        : _leaderBoardHolder(std::move(leaderBoardHolder)) {}

    /// Presents a board in the holder, which is destroyed with this view.
    void Configure(VeskEngineCore::Action closeButtonCallback);

    // Does nothing before Configure has stored a callback.
    void OnCloseButtonClicked() { VeskEngineCore::InvokeIfSet(_closeButtonCallback); }

private:
    engine::Handle<engine::GameObject> _leaderBoardHolder;
    VeskEngineCore::Action _closeButtonCallback;
};

class UIFakeLeaderBoardDialogController final
    : public VeskEngineCore::DialogControllerBase<UIFakeLeaderBoardDialogView> {
public:
    static constexpr char kPrefabPath[] = "Prefabs/UI/UIFakeLeaderBoardDialogView";

    using DialogControllerBase::DialogControllerBase;

    void HandleCloseButton() { RemoveDialog(); }

private:
    // The view goes when it is hidden, and its board with it; a view kept for reuse would get a
    // second board from the next Configure.
    bool DisableOnHide() const override { return false; }
    std::string GetDialogViewPrefabPath() const override { return kPrefabPath; }
    void ConfigureView() override { View().Configure(Bind(&UIFakeLeaderBoardDialogController::HandleCloseButton)); }
};

}  // namespace Brindlewick
