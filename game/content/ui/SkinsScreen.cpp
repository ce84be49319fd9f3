// The template of the skins screen. Its upper half is open, for the climber in the scene.

#include "game/content/ui/ScreenBuilders.h"
#include "game/screens/skins/UISkinsInventoryView.h"

namespace Brindlewick {
namespace {

using namespace engine;

// The tile's own place and the grid's cells both use this size.
constexpr glm::vec2 kTileSize{156, 182};

void BuildTile(GameObject& root) {
    Place(root, Placement::Centered({0, 0}, kTileSize));  // The grid lays out only what has a place of its own.
    Button& select = AddButton(root, "Select", "Art/UI/Tile");
    // The picture and the "None" icon have the same centre. The view gets both, to choose between
    // them.
    Image& picture = AddFill(select, "Showcase", kWhite, Placement::Centered({0, 4}, {142, 142}));
    Image& none = AddIcon(select, "None", Placement::Centered({0, 4}, {100, 100}));

    Image& selected = AddImage(select, "Art/UI/TileSelected");
    AddIcon(selected, "Selected", Placement::At(Anchor::kTopRight, {-24, -24}, {54, 54}));
    // This button covers the whole tile above the select button, so while it is active it takes
    // the press. When it is inactive, the press reaches the select button.
    Button& locked = AddButton(select, "Locked", "Art/UI/TileLocked");
    locked.showsPress = false;
    AddIcon(locked, "Lock", Placement::At(Anchor::kBottomRight, {-36, 40}, {58, 58}));

    // The selected and locked layers are passed as objects, so that each can be switched on or off
    // together with its icon.
    auto& tile = root.AddComponent<UISkinView>(
        UISkinView::Parts{picture, none.GetGameObject(), selected.GetGameObject(), locked.GetGameObject()});
    select.OnClick([&tile] { tile.OnSelectButtonClicked(); });
    locked.OnClick([&tile] { tile.OnSelectLockedItem(); });
}

/// Gives the image of the skin.
Image& AddLockedSkinDescription(GameObject& details) {
    Image& well = AddImage(details, "Art/UI/Inset", OnScreen({240, 1150}, {340, 350}));
    // The picture is left plain here, because which skin it shows is known only once a locked tile
    // is pressed.
    Image& picture = AddFill(well, "Showcase", kWhite, Placement::Centered({0, 0}, {300, 300}));
    AddIcon(well, "Lock", Placement::At(Anchor::kBottomRight, {-44, 50}, {96, 96}));
    AddText(details, "skins.locked", InkText(50, Palette::kRedShade), OnScreen({636, 1040}, {400, 70}));
    AddText(details, "skins.locked_hint", Paragraph(38), OnScreen({636, 1190}, {400, 220}));
    return picture;
}

}  // namespace

void BuildSkinsInventory(GameObject& root) {
    using enum ButtonColor;
    CoverScreen(root);
    Button& back = AddIconButton(root, "Back", Blue, "Back", OnScreen({95, 95}, {120, 120}));
    Button& shop = AddIconButton(root, "Shop", Gold, "Shop", OnScreen({805, 95}, {120, 120}));
    AddImage(root, "Art/UI/Panel", OnScreen({450, 1226}, {880, 728}));
    AddRibbon(root, "skins.title", 872);

    GameObject& grid = AddRect(root, "Grid", OnScreen({450, 1240}, {804, 576}));
    // Five tiles take 5 * 156 + 4 * 5 = 800 of the 804 in width, and three rows take 3 * 182 + 2 *
    // 12 = 570 of the 576 in height. So 15 tiles fit.
    grid.AddComponent<GridLayout>(kTileSize, glm::vec2(5, 12));

    // The details lie over the same part of the panel as the grid, so the two are not meant to be
    // seen together.
    GameObject& details = AddRect(root, "LockedSkin");
    Image& lockedSkin = AddLockedSkinDescription(details);
    // Both buttons keep to the columns above them: this one has the centre and width of the
    // picture's well, the next one those of the texts.
    Button& close = AddTextButton(details, "Close", Blue, "common.back", OnScreen({240, 1440}, {340, 130}));
    Button& toShop = AddTextButton(details, "ToShop", Gold, "shop.title", OnScreen({636, 1440}, {400, 130}), "Shop");

    auto& view = root.AddComponent<UISkinsInventoryView>(
        UISkinsInventoryView::Parts{grid, Prefab("SkinTile", BuildTile), details, lockedSkin});
    WithClickSound(back).OnClick([&view] { view.OnBackButtonClicked(); });
    WithClickSound(close).OnClick([&view] { view.OnLockedSkinDetailsClosed(); });
    // The handler captures the view and not the loop's pointer, which is gone when a press comes.
    for (Button* button : {&shop, &toShop}) WithClickSound(*button).OnClick([&view] { view.OnShopButtonClicked(); });
}

}  // namespace Brindlewick
