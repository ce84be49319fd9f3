// The banner that announces a new high score during a climb. It removes itself.
#pragma once

#include "framework/ui/dialogs/DialogControllerBase.h"

namespace GameScene {

/// The template holds all that it shows.
class UINewHighScoreToasterView final : public VeskEngineCore::DialogViewBase {};

class UINewHighScoreToasterController final : public VeskEngineCore::DialogControllerBase<UINewHighScoreToasterView> {
public:
    static constexpr char kPrefabPath[] = "Prefabs/UI/UINewHighScoreToasterView";

    using DialogControllerBase::DialogControllerBase;
    static constexpr float kSeconds = 4;

private:
    std::string GetDialogViewPrefabPath() const override { return kPrefabPath; }
    void ConfigureView() override;
};

}  // namespace GameScene
