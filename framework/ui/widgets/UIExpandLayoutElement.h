// UIExpandLayoutElement: asks a layout for as much width, or height, as the parent has.
#pragma once

#include "framework/ui/widgets/UITypes.h"

namespace VeskEngineCore {

/// It measures once, when it starts, and writes to its object's layout element, which is added when there is none.
class UIExpandLayoutElement final : public engine::Component {
public:
    explicit UIExpandLayoutElement(UITypes::Orientation expandType = UITypes::Orientation::Horizontal)
        : _expandType(expandType) {}

    void SetExpandType(UITypes::Orientation expandType) { _expandType = expandType; }

private:
    void Start() override;

    UITypes::Orientation _expandType;
};

}  // namespace VeskEngineCore
