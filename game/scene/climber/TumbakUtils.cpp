/*
 * Measures from the hand's anchor to each object with the rock tag and returns the nearest,
 * ignoring depth.
 */
#include "game/scene/climber/TumbakUtils.h"

#include "framework/utils/GameObjectExtensions.h"

namespace GameScene::TumbakUtils {

ClosestRock GetClosestRockToTumbakHand(const TumbakView& tumbak, TumbakView::Hand hand) {
    const auto rocks = engine::Scenes::FindObjectsWithTag(Rock::kRockTag);
    const engine::Transform* anchor = tumbak.GetHandTransformForHand(hand);
    // The default result has a null rock and the largest distance; the early return also keeps
    // min_element from yielding an end iterator that would be dereferenced.
    if (rocks.empty() || !anchor) return {};

    const auto distanceTo = [from = glm::vec2(anchor->Position())](const engine::GameObject* rock) {
        return glm::distance(from, glm::vec2(rock->GetTransform().Position()));
    };
    const engine::GameObject* closest = *std::ranges::min_element(rocks, {}, distanceTo);
    return {&VeskEngineCore::GetRequiredComponent<Rock>(*closest), distanceTo(closest)};
}

}  // namespace GameScene::TumbakUtils
