// The skins that the climber can wear: a tuning model.
#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "framework/data/DataModelBase.h"

namespace Data {

/// The tint of a skin's showcase picture, from 0 to 255.
struct SkinShowcaseOverlayColor {
    /// From 0 to 1, and opaque.
    glm::vec4 Color() const { return glm::vec4(r, g, b, 255) / 255.0f; }
    void DescribeFields(engine::Fields& fields);

    int r = 0;
    int g = 0;
    int b = 0;
};

struct SkinData : VeskEngineCore::Identifiable {
    enum class SkinType_t { HEAD, TORSO, FULL_BODY };

    void DescribeFields(engine::Fields& fields);

    std::string PrefabPath;
    /// The picture in the loot box and on the skins screen.
    std::string ShowcaseSpritePath;
    SkinShowcaseOverlayColor ShowcaseOverlayColor;
    SkinType_t SkinType = SkinType_t::HEAD;
};

class SkinListDataModel final : public VeskEngineCore::ListDataModelBase<SkinData> {
public:
    SkinListDataModel() : ListDataModelBase("SkinListDataModel") {}
};

}  // namespace Data
