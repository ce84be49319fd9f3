/*
 * Moves the climber's body around its hands and dresses it in skins. Update swings the body about
 * the locked hand, while TranslateHandToPosition shifts the whole body until the chosen hand meets
 * its target. Skins live in two lists, one of the data worn and one of the views created, and a
 * skin whose prefab failed to load is only in the first. Awake finds the outlets, so it must run
 * before a skin is applied.
 */
#include "game/scene/climber/TumbakView.h"

#include "framework/logging/DebugLog.h"
#include "framework/services/PrefabLoader.h"
#include "framework/utils/GameObjectExtensions.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/Tween.h"

namespace GameScene {

using namespace VeskEngineCore;

namespace {

// A full-body skin excludes all others, and two skins of one type exclude each other, so a skin
// also conflicts with itself.
bool Conflict(const Data::SkinData& one, const Data::SkinData& other) {
    using enum Data::SkinData::SkinType_t;
    return one.SkinType == other.SkinType || one.SkinType == FULL_BODY || other.SkinType == FULL_BODY;
}

}  // namespace

engine::Transform* TumbakView::GetHandTransformForHand(Hand hand) const {
    const auto& anchor = hand == Hand::Left ? _parts.leftHandAnchor : _parts.rightHandAnchor;
    // Hand::None picks the right anchor above, but still returns null here.
    return hand != Hand::None && anchor ? &anchor->GetTransform() : nullptr;
}

void TumbakView::SetLockedHand(Hand hand) {
    _lockedHand = hand;
    // The trigger names the side opposite the locked hand: locking the right one fires LeftSwing.
    if (hand != Hand::None) _parts.artAnimator->SetTrigger(hand == Hand::Right ? "LeftSwing" : "RightSwing");
}

void TumbakView::SetRotationEnabled(bool enabled, float rotationSpeedDegreesPerSecond) {
    _rotationEnabled = enabled;
    RotationSpeedDegreesPerSecond = rotationSpeedDegreesPerSecond;
}

void TumbakView::TranslateHandToPosition(Hand hand, const glm::vec3& position, Action callback, float moveSpeed) {
    // The body moves by the offset the hand needs. A hand at (1, 2) bound for (4, 6) needs (3, 4),
    // a length of 5, so at speed 10 the move takes 0.5 s. The speed must not be 0.
    const glm::vec3 delta = position - (hand == Hand::Left ? LeftHandAnchor() : RightHandAnchor()).Position();
    engine::Tween::Move(*this, GetTransform().Position() + delta, glm::length(delta) / moveSpeed)
        .OnComplete(std::move(callback));
}

bool TumbakView::HasSkinApplied(const Data::SkinData& skinData) const {
    // Compares addresses, so an equal copy of the data doesn't count as worn.
    return std::ranges::count(_currentSkinDatas, &skinData) > 0;
}

void TumbakView::ApplySkin(const Data::SkinData* skinData) {
    if (!skinData) return;
    // Iterates over a copy, because RemoveSkin erases from the list. A skin applied twice is taken
    // off here and created anew.
    for (const Data::SkinData* worn : std::vector(_currentSkinDatas))
        if (Conflict(*worn, *skinData)) RemoveSkin(*worn);
    // Recorded before the load, so HasSkinApplied is true even when the prefab is missing;
    // OnSkinApplied is then not raised.
    _currentSkinDatas.push_back(skinData);

    const auto object = PrefabLoader::Instance()->InstantiateSynchronous(skinData->PrefabPath);
    if (!object) return;  // Logged by the loader. The game goes on, with the skin unseen.
    auto& skin = GetRequiredComponent<TumbakSkinViewBase>(*object);
    skin.Configure(*skinData);
    engine::GameObject* outlet = _viewWithOutlets->GetNamedOutlet(skin.OutletToParentTo());
    // Without a matching outlet the skin hangs on the climber itself, and keeps its local
    // placement either way.
    object->SetParent(outlet ? outlet : &GetGameObject(), engine::KeepPlacement::Local);
    _currentSkins.emplace_back(skin);
    skin.HandleAttached(*_viewWithOutlets);
    OnSkinApplied.Raise();
}

void TumbakView::RemoveSkin(const Data::SkinData& skinData) {
    if (std::erase(_currentSkinDatas, &skinData) == 0) {
        DebugLog::LogWarning("Trying to remove un-applied skin with id: " + std::to_string(skinData.Id));
        return;
    }
    // Finds the view by the address of its data, so it depends on the Configure call in ApplySkin.
    const auto skin = std::ranges::find(_currentSkins, &skinData, [](const auto& view) { return view->SkinData(); });
    // Reached for a skin whose prefab didn't load: the data is gone from the list and there is no
    // object to destroy.
    if (skin == _currentSkins.end()) return;
    engine::Destroy((*skin)->GetGameObject());
    _currentSkins.erase(skin);
}

void TumbakView::RemoveAllSkins() {
    for (const Data::SkinData* worn : std::vector(_currentSkinDatas)) RemoveSkin(*worn);
}

void TumbakView::Awake() {
    _viewWithOutlets = GetGameObject().GetComponentInChildren<ViewWithOutlets>();
}

void TumbakView::Update() {
    const engine::Transform* pivot = GetHandTransformForHand(_lockedHand);
    // Until a hand is locked there is no pivot, so enabling the rotation alone doesn't move the
    // body.
    if (!_rotationEnabled || !pivot) return;
    const float angle = RotationSpeedDegreesPerSecond * engine::Time::DeltaTime();
    // At 90 degrees per second a frame of 0.02 s turns the body by 1.8 degrees, in opposite
    // directions for the two hands.
    GetTransform().RotateAround(pivot->Position(), {0, 0, 1}, _lockedHand == Hand::Right ? -angle : angle);
}

}  // namespace GameScene
