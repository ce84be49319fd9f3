// TumbakView: the visible climber. It swings round the hand that holds a rock, reaches for the next, and wears skins.
#pragma once

#include <vector>

#include "base/events/Event.h"
#include "framework/ui/ViewWithOutlets.h"
#include "framework/utils/Action.h"
#include "game/data/SkinData.h"
#include "game/scene/climber/TumbakVFX.h"
#include "platform/engine/animation/Animator.h"

namespace GameScene {

/// The root component of a skin's template.
class TumbakSkinViewBase : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "GameScene.TumbakSkinViewBase";

    explicit TumbakSkinViewBase(std::string outletToParentTo) : _outletToParentTo(std::move(outletToParentTo)) {}

    void Configure(const Data::SkinData& skinData) { _skinData = &skinData; }
    const Data::SkinData* SkinData() const { return _skinData; }
    const std::string& OutletToParentTo() const { return _outletToParentTo; }

    /// Runs once the skin is on the climber. A skin with pieces for other outlets puts them there.
    virtual void HandleAttached(const VeskEngineCore::ViewWithOutlets& /*outlets*/) {}

private:
    const Data::SkinData* _skinData = nullptr;
    std::string _outletToParentTo;
};

/// A ViewWithOutlets on or below its object says where skins go.
class TumbakView final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "GameScene.TumbakView";
    /// In units a second.
    static constexpr float kTumbakSnapSpeed = 4;

    enum class Hand { None, Left, Right };

    struct Parts {
        engine::Handle<engine::GameObject> leftHandAnchor;
        engine::Handle<engine::GameObject> rightHandAnchor;
        engine::Handle<engine::Animator> artAnimator;
        engine::Handle<TumbakVFX> tumbakVfx;
    };

    explicit TumbakView(Parts parts) : _parts(std::move(parts)) {}

    engine::Transform& LeftHandAnchor() const { return _parts.leftHandAnchor->GetTransform(); }
    engine::Transform& RightHandAnchor() const { return _parts.rightHandAnchor->GetTransform(); }
    /// Null for no hand, and for an anchor that is missing.
    engine::Transform* GetHandTransformForHand(Hand hand) const;
    TumbakVFX& GetTumbakVFX() const { return *_parts.tumbakVfx; }

    Hand LockedHand() const { return _lockedHand; }
    Hand FreeHand() const { return _lockedHand == Hand::Right ? Hand::Left : Hand::Right; }
    /// The climber swings counter-clockwise round the left hand, and clockwise round the right.
    void SetLockedHand(Hand hand);
    void SetRotationEnabled(bool enabled, float rotationSpeedDegreesPerSecond);
    /// Moves the whole climber, so that the hand lands on `position`.
    void TranslateHandToPosition(Hand hand, const glm::vec3& position, VeskEngineCore::Action callback,
                                 float moveSpeed);

    void ShowIdleAnimation() { _parts.artAnimator->SetTrigger("Idle"); }
    void ShowWardrobeAnimation() { _parts.artAnimator->SetTrigger("Wardrobe"); }
    void ShowJumpAnimation() { _parts.artAnimator->SetTrigger("Jump"); }
    void ShowFallAnimation() { _parts.artAnimator->SetTrigger("Fall"); }

    // A skin is known by the address of its record in the skin list.

    /// In the order they were put on.
    const std::vector<const Data::SkinData*>& CurrentSkinDatas() const { return _currentSkinDatas; }
    bool HasSkinApplied(const Data::SkinData& skinData) const;
    /// Takes off what is in its way: a head and a torso skin go together, a full-body skin with nothing. Ignores null.
    void ApplySkin(const Data::SkinData* skinData);
    void RemoveSkin(const Data::SkinData& skinData);
    void RemoveAllSkins();

    float RotationSpeedDegreesPerSecond = 0;
    base::Event<> OnSkinApplied;

private:
    void Awake() override;
    void Update() override;

    Parts _parts;
    engine::Handle<VeskEngineCore::ViewWithOutlets> _viewWithOutlets;
    std::vector<engine::Handle<TumbakSkinViewBase>> _currentSkins;
    std::vector<const Data::SkinData*> _currentSkinDatas;
    bool _rotationEnabled = false;
    Hand _lockedHand = Hand::None;
};

}  // namespace GameScene
