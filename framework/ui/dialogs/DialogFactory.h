// DialogFactory: gets the view of a dialog, from the pool or from its template.
#pragma once

#include <functional>
#include <string>

#include "framework/ui/dialogs/DialogViewBase.h"

namespace VeskEngineCore {

class DialogFactory final : public engine::Component {
public:
    /// Calls back inside this call for a pooled view, and otherwise in a later frame. A failure is logged, and drops
    /// the callback. Without a parent, the view goes under the main canvas.
    void CreateDialog(const std::string& prefabPath, std::function<void(DialogViewBase&)> callback,
                      engine::GameObject* parent = nullptr);
};

}  // namespace VeskEngineCore
