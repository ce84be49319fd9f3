/*
 * Registers one template for each skin, which hangs pictures on the climber's bones. When a skin
 * is attached, it looks its bones up by name among the outlets and adds a sprite to each one it
 * finds. The names in the table serve both as outlet names and as picture names, so a new piece
 * must match both.
 */
#include "base/text/Strings.h"
#include "game/content/climber/ClimberTemplates.h"
#include "game/scene/climber/TumbakView.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Resources.h"

namespace Brindlewick {

using namespace engine;

namespace {

/// Of a piece over its bone. The face lies between.
constexpr int kOrderAboveBone = 2;

struct Skin {
    const char* name;
    /// The bones for which it has a picture.
    const char* pieces;
};

constexpr Skin kSkins[] = {{"Beanie", "Head"},
                           {"Pirate", "Head"},
                           {"Viking", "Head"},
                           {"Wizard", "Head"},
                           {"Sailor", "Torso UpperArm"},
                           {"Hero", "Torso Back UpperArm"},
                           {"Floatie", "Torso UpperArm"},
                           {"Tuxedo", "Torso Back UpperArm Forearm"},
                           {"Astronaut", "Torso Head Back UpperArm Forearm Leg"},
                           {"Dino", "Torso Head UpperArm Forearm Leg Tail"},
                           {"Bee", "Torso Head Back UpperArm Forearm Leg"},
                           {"Ninja", "Torso Head UpperArm Forearm Leg"}};

/// Puts each of its pieces on the bone of that name, on both sides for a limb, and takes them off when it goes.
class RiggedSkin final : public GameScene::TumbakSkinViewBase {
public:
    // Needs at least one piece. The base is set up first, so it reads the front piece before
    // `pieces` is moved from.
    RiggedSkin(std::string folder, std::vector<std::string> pieces)
        : TumbakSkinViewBase(pieces.front()), _folder(std::move(folder)), _pieces(std::move(pieces)) {}

private:
    void HandleAttached(const VeskEngineCore::ViewWithOutlets& outlets) override {
        // A prefix that doesn't fit finds no outlet and is skipped: "Head" is found bare, "Leg" as
        // "LeftLeg" and "RightLeg".
        for (const auto& piece : _pieces)
            for (const char* side : {"", "Left", "Right"})
                if (GameObject* bone = outlets.GetNamedOutlet(side + piece)) Dress(*bone, piece);
    }

    void Dress(GameObject& bone, const std::string& piece) {
        // Within the climber the head draws at 60 and the face at 61, so a hat comes to 62 and
        // covers both. A bone must have a Renderer to be dressed; even Back has one.
        const int order = bone.GetComponent<Renderer>()->order + kOrderAboveBone;
        _worn.emplace_back(AddSprite(bone, _folder + piece, {.order = order}).GetGameObject());
    }

    void OnDestroy() override {
        // The pieces are children of the bones, not of the skin, so they would outlive it.
        for (const auto& piece : _worn) Destroy(piece);
    }

    std::string _folder;
    std::vector<std::string> _pieces;
    std::vector<Handle<GameObject>> _worn;
};

}  // namespace

void RegisterSkinTemplates() {
    for (const Skin& skin : kSkins) {
        // The capture by reference holds, since kSkins lasts for the whole run.
        Resources::RegisterPrefab(std::string("Prefabs/Skins/") + skin.name, [&skin](GameObject& root) {
            root.AddComponent<RiggedSkin>(std::string("Art/Skins/") + skin.name + "/", base::Split(skin.pieces, ' '));
        });
    }
}

}  // namespace Brindlewick
