/*
 * Removes the notice when its button is tapped, then runs the close callback if there is one.
 */
#include "game/screens/shop/UIAllLootDoneController.h"

namespace Brindlewick {

void UIAllLootDoneController::ConfigureView() {
    View().Configure(Bind(&UIAllLootDoneController::HandleButtonCallback));
}

void UIAllLootDoneController::HandleButtonCallback() {
    RemoveDialog();
    VeskEngineCore::InvokeIfSet(_onClose);
}

}  // namespace Brindlewick
