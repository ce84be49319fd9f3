// UIAppStringLabel: puts a localised text into its object's label, once, when it wakes.
#pragma once

#include <string>

#include "platform/engine/scene/Component.h"

namespace VeskEngineCore {

/// It serves UI and world labels alike. Without a label it disables itself.
class UIAppStringLabel final : public engine::Component {
public:
    explicit UIAppStringLabel(std::string appStringKey) : _appStringKey(std::move(appStringKey)) {}

    const std::string& AppStringKey() const { return _appStringKey; }

private:
    void Awake() override;

    std::string _appStringKey;
};

}  // namespace VeskEngineCore
