#include <cmath>

#include "game/content/Depths.h"
#include "game/content/world/World.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/Curve.h"
#include "platform/engine/render/Camera.h"

namespace Brindlewick {

using namespace engine;
using namespace GameScene;

namespace {

/// The height after which a day and a night have passed.
constexpr float kDayHeight = 300;
constexpr float kBandHeight = 25;
constexpr std::uint32_t kBands[] = {0xD6F6EE, 0x62C4F5, 0x4C92EE, 0x9C8CF0, 0xFFA98F, 0xE0609A, 0x6B3FA8,
                                    0x2A2670, 0x1B1C52, 0x4B4AA6, 0xE99BC4, 0xFFD9AE, 0xD6F6EE};

/// Something far away, which passes slowly as the camera climbs, and comes round again.
struct Distant {
    const char* picture;
    /// It is level with the camera at that height, and again after each period.
    float height;
    float period;
    float x;
    float scale;
    /// The part of the camera's movement that it shows.
    float parallax;
    /// In units a second.
    float drift;
};

constexpr Distant kDistantClouds[] = {{"Clouds/Puffy", 14, 44, 2.6f, 0.8f, 0.42f, 0.07f},
                                      {"Clouds/Small", 6, 52, -3, 0.8f, 0.34f, 0.1f},
                                      {"Clouds/Long", 26, 40, -1.8f, 0.85f, 0.5f, -0.09f},
                                      {"Clouds/Tall", 38, 58, 2, 0.6f, 0.3f, -0.05f}};

constexpr Distant kSights[] = {
    {"Sky/Birds", 20, kDayHeight, 0, 0.9f, 0.35f, 0.25f},  {"Sky/Balloon", 45, kDayHeight, -2.3f, 0.9f, 0.28f, 0},
    {"Sky/Birds", 72, kDayHeight, 2, 0.7f, 0.3f, 0.2f},    {"Sky/Island", 105, kDayHeight, -2, 0.9f, 0.25f, 0},
    {"Sky/Island", 195, kDayHeight, -2.2f, 0.6f, 0.2f, 0}, {"Sky/Balloon", 266, kDayHeight, -2, 0.7f, 0.28f, 0}};

/// Holds its object over the main camera's view, as large as if that were the climbing camera, and moves what is in
/// the sky by the camera's height.
class SkyDome final : public Component {
public:
    /// The curve runs over the heights of one day. `value` must belong to this object or one below it.
    void Drive(float& value, Curve byHeight) {
        byHeight.preWrap = byHeight.postWrap = WrapMode::Loop;
        _driven.emplace_back(&value, std::move(byHeight));
    }

    SpriteRenderer& Add(const Distant& distant, int order) {
        auto& sprite =
            AddSprite(*this, std::string("Art/") + distant.picture, {.scale = distant.scale, .order = order});
        _distant.emplace_back(sprite, distant);
        return sprite;
    }

private:
    void LateUpdate() override {
        constexpr float kWrapWidth = 14;
        const Camera* camera = Camera::Main();
        if (!camera) return;
        const glm::vec2 center = camera->GetTransform().Position();
        GetTransform().localPosition = {center, Depth::kSky};
        GetTransform().localScale = {glm::vec2(camera->orthographicSize / kClimbingHalfHeight), 1};

        for (const auto& [value, curve] : _driven) *value = curve.Evaluate(center.y);
        for (const auto& [sprite, distant] : _distant) {
            const double x = distant.x + distant.drift * Time::Now() - center.x * distant.parallax / 2;
            const float y = std::remainder(distant.height - center.y, distant.period) * distant.parallax;
            sprite->GetTransform().localPosition = {std::remainder(x, kWrapWidth), y, 0};
        }
    }

    std::vector<std::pair<float*, Curve>> _driven;
    std::vector<std::pair<Handle<SpriteRenderer>, Distant>> _distant;
};

Curve DayAndNight(float byDay, float byNight) {
    return {{0, byDay}, {125, byDay}, {160, byNight}, {215, byNight}, {245, byDay}, {kDayHeight, byDay}};
}

void AddLights(SkyDome& dome) {
    constexpr float kBelowTheScreen = -9;
    dome.Drive(AddSprite(dome, "Art/Sky/Stars", {.order = 1}).color.a, DayAndNight(0, 1));

    auto& moon = AddSprite(dome, "Art/Sky/Moon", {.position = {2.2f, 3.4f}, .order = 2});
    dome.Drive(moon.color.a, DayAndNight(0, 1));

    auto& sun = AddSprite(dome, "Art/Sky/Sun", {.position = {2.5f, 0}, .order = 2});
    dome.Drive(sun.GetTransform().localPosition.y,
               {{0, 1.4f}, {20, 3.7f}, {70, 3.7f}, {140, kBelowTheScreen}, {225, kBelowTheScreen}, {kDayHeight, 1.4f}});
}

}  // namespace

EnvironmentBackgroundGradient& AddSky(GameObject& root) {
    auto& dome = root.AddComponent<SkyDome>();
    AddLights(dome);
    for (const Distant& sight : kSights) dome.Drive(dome.Add(sight, 3).color.a, DayAndNight(0.75f, 0.4f));
    for (const Distant& cloud : kDistantClouds) dome.Drive(dome.Add(cloud, 4).color.a, DayAndNight(0.65f, 0.14f));

    std::vector<ColorForHeight> bands;
    for (const std::uint32_t rgb : kBands) bands.push_back({bands.size() * kBandHeight, Color::Hex(rgb)});
    // Square, so that it also covers a screen that is not quite 9:16.
    auto& gradient = root.AddComponent<VertexGradient>(glm::vec2(2 * kClimbingHalfHeight));
    return root.AddComponent<EnvironmentBackgroundGradient>(gradient, std::move(bands), kBandHeight);
}

}  // namespace Brindlewick
