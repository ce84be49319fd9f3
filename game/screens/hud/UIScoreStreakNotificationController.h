// The notice of the bonus points for a perfect grab.
#pragma once

#include "framework/ui/dialogs/DialogControllerBase.h"
#include "platform/engine/ui/Graphics.h"

namespace GameScene {

// Shows a bonus as one line of text. The controller keeps the number it was created with and
// writes it to the label when the view is configured. It sets no timer, so whoever presents the
// notice must also remove it.
class UIScoreStreakNotificationView final : public VeskEngineCore::DialogViewBase {
public:
    explicit UIScoreStreakNotificationView(engine::Handle<engine::Label> messageText)
        : _messageText(std::move(messageText)) {}

    void Configure(std::string message) { _messageText->SetText(std::move(message)); }

private:
    engine::Handle<engine::Label> _messageText;
};

class UIScoreStreakNotificationController final
    : public VeskEngineCore::DialogControllerBase<UIScoreStreakNotificationView> {
public:
    static constexpr char kPrefabPath[] = "Prefabs/UI/UIScoreStreakNotificationView";

    UIScoreStreakNotificationController(Token token, int bonus) : DialogControllerBase(token), _bonus(bonus) {}

private:
    std::string GetDialogViewPrefabPath() const override { return kPrefabPath; }
    // A bonus of 5 reads "+ 5".
    void ConfigureView() override { View().Configure("+ " + std::to_string(_bonus)); }

    // Fixed at creation, so each bonus needs a notice of its own.
    int _bonus;
};

}  // namespace GameScene
