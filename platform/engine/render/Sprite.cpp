/*
 * Turns SVG files into sprites, reading their size, pivot and border from the root element's
 * attributes. Each path is read once and then served from a process-wide catalog. Rasterising can
 * be done ahead of drawing, at the size that the raster cache would choose.
 */
#include "platform/engine/render/Sprite.h"

#include <map>

#include "base/files/Files.h"
#include "base/process/Global.h"
#include "base/text/Numbers.h"
#include "platform/engine/Console.h"
#include "platform/engine/render/RasterCache.h"
#include "platform/engine/scene/Resources.h"

namespace engine {
namespace {

// The transparent comparison lets a string_view be looked up without making a string.
struct SpriteCatalog {
    std::map<std::string, Sprite, std::less<>> sprites;
};

/// The numbers in an attribute of the root element.
std::vector<float> RootAttribute(std::string_view svg, const std::string& name) {
    // Cut at the end of the root's tag, so that attributes of inner elements are not taken for its
    // own.
    const std::string_view root = svg.substr(0, svg.find('>', svg.find("<svg")));
    // The leading space keeps "width" from matching inside "stroke-width".
    const std::string opening = " " + name + "=\"";
    const std::size_t start = root.find(opening);
    if (start == std::string_view::npos) return {};

    const std::string_view rest = root.substr(start + opening.size());
    std::vector<float> numbers;
    for (const auto& word : base::Split(rest.substr(0, rest.find('"')), ' '))
        if (const auto number = base::ParseDouble(word)) numbers.push_back(static_cast<float>(*number));
    return numbers;
}

Sprite ReadSprite(std::string_view path) {
    const auto file = Resources::FindFile(path, {".svg"});
    const std::string svg = file ? base::ReadFile(*file) : "";
    const auto width = RootAttribute(svg, "width"), height = RootAttribute(svg, "height");
    if (width.empty() || height.empty()) {
        Console::Warning("There is no picture at '" + std::string(path) + "'.");
        return {};
    }

    Sprite sprite{Texture::FromSvg(svg, static_cast<int>(width[0]), static_cast<int>(height[0]))};
    // The file measures from the top left in its own units, the sprite in fractions from the
    // bottom: in a 200 x 100 picture, "50 25" becomes 0.25, 0.75.
    if (const auto pivot = RootAttribute(svg, "data-pivot"); pivot.size() == 2)
        sprite.pivot = {pivot[0] / width[0], 1 - pivot[1] / height[0]};
    if (const auto border = RootAttribute(svg, "data-border"); border.size() == 2)
        sprite.border = Edges::Of(border[0], border[1]);
    return sprite;
}

}  // namespace

// A path without a picture is remembered as an empty sprite too, so its warning comes once and the
// file is not looked for again.
Sprite Sprite::Load(std::string_view path) {
    if (path.empty()) return {};
    auto& sprites = base::Global<SpriteCatalog>().sprites;
    if (const auto known = sprites.find(path); known != sprites.end()) return known->second;
    return sprites.emplace(path, ReadSprite(path)).first->second;
}

void Sprite::Prepare(float magnification) const {
    if (!texture) return;
    const glm::ivec2 size = RasterCache::SizeFor(*texture, magnification);
    texture->Prepare(size.x, size.y);
}

glm::vec2 Sprite::Size() const {
    return texture ? glm::vec2(texture->Width(), texture->Height()) : glm::vec2(0);
}

}  // namespace engine
