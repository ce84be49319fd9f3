// The templates of the shop: the offer of a loot box, and the notice that there is nothing left to win.

#include "game/content/ui/ScreenBuilders.h"
#include "game/data/AppDataModels.h"
#include "game/screens/shop/UIAllLootDoneController.h"
#include "game/screens/shop/UILootBoxConfirmationView.h"
#include "game/screens/skins/UISkinView.h"

namespace Brindlewick {
namespace {

using namespace engine;

/// A violet stage with turning rays.
GameObject& AddStage(GameObject& screen, float y) {
    Image& stage = AddImage(screen, "Art/UI/Plain", OnScreen({450, y}, {710, 460}), Palette::kVioletShade);
    // The rays are 800 square and the stage is 710 by 460. The mask cuts off what would spill over
    // the panel. What callers put on the stage itself is outside the window, and so is not cut.
    auto& window = AddRect(stage, "Window").AddComponent<RectMask>();
    Spin(AddImage(window, "Art/LootBox/Rays", Placement::Centered({0, 0}, {800, 800}), Palette::kGoldLight), 24);
    return stage.GetGameObject();
}

/// A picture of every skin, on one tile. The first is shown.
std::vector<Handle<GameObject>> AddRewardImages(Node tile) {
    std::vector<Handle<GameObject>> pictures;
    // The skins are read when the screen is built, so the data models must exist by then.
    // Registering the template does not need them yet. With an empty list the tile shows no
    // picture, just its question mark.
    for (const Data::SkinData& skin : Data::AppDataModels::Instance()->SkinList().Items()) {
        Image& picture = AddFill(tile, "Reward", kWhite, Placement::Centered({0, 4}, {206, 206}));
        ShowShowcase(picture, skin);
        // This must come before the picture joins the list: the list is empty only on the first
        // pass, so only the first picture is active.
        picture.GetGameObject().SetActive(pictures.empty());
        pictures.emplace_back(picture.GetGameObject());
    }
    return pictures;
}

}  // namespace

void BuildLootBoxConfirmation(GameObject& root) {
    const DialogFrame frame(root, "shop.title", 290, 1330);
    GameObject& screen = frame.Content();
    // The balance hangs on the root and not on the dialog's content, so it neither slides nor
    // fades in with the dialog. Added after the frame, it lies over the backdrop.
    AddBalance(root);

    GameObject& stage = AddStage(screen, 630);
    Wobble(AddImage(stage, "Art/LootBox/Closed", Placement::Centered({-140, -6}, {340, 320})), 3, 1.6f);
    Image& tile = AddImage(stage, "Art/UI/Tile", Placement::Centered({190, 0}, {236, 256}));
    const auto rewards = AddRewardImages(tile);
    AddIcon(tile, "Question", Placement::At(Anchor::kTopRight, {-14, -14}, {84, 84}));

    AddIcon(screen, "Coin", OnScreen({350, 1046}, {96, 96}));
    Label& cost = AddLabel(screen, "Cost", "", InkText(68), OnScreen({570, 1050}, {320, 90}));
    cost.style.horizontal = HorizontalAlignment::Left;

    // The two groups below use the same places for their hint and button, so one of them must be
    // hidden at a time. Neither is hidden here; the view gets both.
    const Placement hint = OnScreen({450, 930}, {680, 110}), button = OnScreen({450, 1190}, {440, 150});
    GameObject& affordable = AddRect(screen, "Affordable");
    AddText(affordable, "shop.offer", Paragraph(40), hint);
    Button& buy = AddTextButton(affordable, "Buy", ButtonColor::Green, "shop.buy", button);
    GameObject& tooDear = AddRect(screen, "TooDear");
    AddText(tooDear, "shop.too_dear", Paragraph(40), hint);
    // The grey button has no handler and does not react. It only keeps the place of the green one.
    AddTextButton(tooDear, "CannotBuy", ButtonColor::Grey, "shop.buy", button).interactable = false;

    auto& view = root.AddComponent<UILootBoxConfirmationView>(
        UILootBoxConfirmationView::Parts{cost, affordable, tooDear, rewards});
    WithClickSound(buy).OnClick([&view] { view.OnYesButtonClicked(); });
    // Closing the dialog counts as the answer no.
    frame.AddCloseButton().OnClick([&view] { view.OnNoButtonClicked(); });
}

void BuildAllLootDone(GameObject& root) {
    GameObject& screen = DialogFrame(root, "all_loot.title", 320, 1280).Content();
    Wobble(AddIcon(AddStage(screen, 660), "Trophy", Placement::Centered({0, 0}, {340, 340})), 4, 2);
    AddText(screen, "all_loot.text", Paragraph(42), OnScreen({450, 978}, {680, 130}));

    auto& view = root.AddComponent<UIAllLootDoneView>();
    // This dialog has no close button, so OK is the one way out that the template offers.
    Button& ok = AddTextButton(screen, "OK", ButtonColor::Green, "common.ok", OnScreen({450, 1140}, {400, 150}));
    WithClickSound(ok).OnClick([&view] { view.OnOkButtonClicked(); });
}

}  // namespace Brindlewick
