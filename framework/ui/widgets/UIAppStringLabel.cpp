/*
 * Looks up the string for its key on waking and writes it into the text component on the same
 * object.
 */
#include "framework/ui/widgets/UIAppStringLabel.h"

#include "framework/logging/DebugLog.h"
#include "framework/services/strings/AppStrings.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/text/Text.h"

namespace VeskEngineCore {

void UIAppStringLabel::Awake() {
    // Without a key the label keeps the text it has.
    if (_appStringKey.empty()) return;

    if (auto* label = GetGameObject().GetComponent<engine::Text>()) {
        label->SetText(AppStrings::Instance()->GetString(_appStringKey));
    } else {
        DebugLog::LogWarning("No supported target label found on game-object " + GetGameObject().Name());
        SetEnabled(false);
    }
}

}  // namespace VeskEngineCore
