/*
 * Maps between world and screen for a camera, and moves the rig's camera towards the virtual
 * camera of highest priority. Each LateUpdate() first lets all the enabled virtual cameras follow
 * their targets, then picks one, starts a blend if the choice has changed, and writes position and
 * size to the real camera.
 */
#include "platform/engine/render/Camera.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/render/Screen.h"

namespace engine {
namespace {

void MoveInPlane(Transform& transform, glm::vec2 position) {
    transform.SetPosition({position, transform.Position().z});
}

void Follow(VirtualCamera& camera, bool inUse) {
    if (!camera.follow) return;
    const glm::vec2 goal = glm::vec2(camera.follow->GetTransform().Position()) + camera.followOffset;
    // The share of the distance that is left after this frame, whatever the frame rate: a lag of
    // 0.5 and a step of 0.5 leave exp(-1), about 0.37. A camera not in use gets 0 and sits right
    // at its goal.
    const float remaining = inUse && camera.followLag > 0 ? std::exp(-Time::DeltaTime() / camera.followLag) : 0;
    MoveInPlane(camera.GetTransform(), glm::mix(goal, glm::vec2(camera.GetTransform().Position()), remaining));
}

}  // namespace

Camera* Camera::Main() {
    const auto& cameras = Enabled();
    const auto main = std::find_if(cameras.rbegin(), cameras.rend(), [](Camera* camera) { return camera->showsWorld; });
    return main == cameras.rend() ? nullptr : *main;
}

Affine Camera::WorldToScreen() const {
    const glm::vec2 half = glm::vec2(Screen::Size()) * 0.5f;
    // Pixels per world unit: a screen 1080 high and a size of 5 give 540 / 5 = 108.
    const float scale = half.y / orthographicSize;
    return Affine::Scaling(scale, half - glm::vec2(GetTransform().Position()) * scale);
}

Rect Camera::View() const {
    return WorldToScreen().Inverse() * Rect{{0, 0}, Screen::Size()};
}

void CameraRig::LateUpdate() {
    const auto& candidates = VirtualCamera::Enabled();
    Camera* camera = GetGameObject().GetComponent<Camera>();
    if (!camera || candidates.empty()) return;

    for (VirtualCamera* candidate : candidates) Follow(*candidate, candidate == _inUse.Get());
    // NOLINTNEXTLINE(clang-analyzer-core.NonNullParamChecker): the list of enabled cameras holds no null.
    VirtualCamera& best = **std::ranges::max_element(candidates, {}, &VirtualCamera::priority);
    // Must precede the assignment to _inUse, whose linger time it reads. A linger of 2 starts
    // elapsed at -2, so with blendSeconds at 1 the change takes three seconds. With no camera in
    // use before, the view jumps.
    if (_inUse && _inUse.Get() != &best)
        _blend = Blend{GetTransform().Position(), camera->orthographicSize, -_inUse->lingerSeconds};
    _inUse = best;

    glm::vec2 position = best.GetTransform().Position();
    float size = best.orthographicSize;
    if (_blend && (_blend->elapsed += Time::DeltaTime()) >= blendSeconds) _blend.reset();
    if (_blend) {
        // smoothstep clamps, so the weight stays 0 while elapsed is negative.
        const float weight = glm::smoothstep(0.0f, blendSeconds, _blend->elapsed);
        position = glm::mix(_blend->position, position, weight);
        size = glm::mix(_blend->size, size, weight);
    }
    MoveInPlane(GetTransform(), position);
    camera->orthographicSize = size;
}

}  // namespace engine
