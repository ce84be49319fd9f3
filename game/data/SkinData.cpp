/*
 * Ties the members of a skin and of its tint to their field names; a skin describes the fields of
 * its base first.
 */
#include "game/data/SkinData.h"

namespace Data {

void SkinShowcaseOverlayColor::DescribeFields(engine::Fields& fields) {
    fields("r", r);
    fields("g", g);
    fields("b", b);
}

void SkinData::DescribeFields(engine::Fields& fields) {
    Identifiable::DescribeFields(fields);
    fields("_prefabPath", PrefabPath);
    fields("_showcaseSpritePath", ShowcaseSpritePath);
    fields("_showcaseOverlayColor", ShowcaseOverlayColor);
    fields("_skinType", SkinType);
}

}  // namespace Data
