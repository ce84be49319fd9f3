// UISkinView: one tile of the skins screen.
#pragma once

#include <functional>
#include <optional>

#include "game/data/SkinData.h"
#include "platform/engine/ui/Graphics.h"

namespace Brindlewick {

using SkinCallback = std::function<void(int skinId)>;

/// Gives the image the skin's picture and tint.
void ShowShowcase(engine::Image& image, const Data::SkinData& skin);

class UISkinView final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Brindlewick.UISkinView";
    /// The id of the tile for wearing nothing.
    static constexpr int kNoSkinId = -1;

    struct Parts {
        engine::Handle<engine::Image> showcaseSprite;
        /// Shown in place of a picture.
        engine::Handle<engine::GameObject> noneHolder;
        engine::Handle<engine::GameObject> selectedStateObject;
        /// It must take the taps on a locked tile, and pass them to OnSelectLockedItem().
        engine::Handle<engine::GameObject> lockedStateObject;
    };

    explicit UISkinView(Parts parts) : _parts(std::move(parts)) {}

    /// Null makes it the tile for wearing nothing.
    void Initialize(const Data::SkinData* skinData, bool isSelected, bool isLocked, SkinCallback selectButtonCallback,
                    SkinCallback showLockedItemCallback);
    void SetSelected(bool selected) { _parts.selectedStateObject->SetActive(selected); }
    void SetLocked(bool locked) { _parts.lockedStateObject->SetActive(locked); }

    int SkinId() const { return _skinData ? _skinData->Id : kNoSkinId; }

    void OnSelectButtonClicked() { Report(_selectButtonCallback); }
    void OnSelectLockedItem() { Report(_showLockedItemCallback); }

private:
    void Report(const SkinCallback& callback) const;

    Parts _parts;
    /// None on the tile for wearing nothing.
    std::optional<Data::SkinData> _skinData;
    SkinCallback _selectButtonCallback;
    SkinCallback _showLockedItemCallback;
};

}  // namespace Brindlewick
