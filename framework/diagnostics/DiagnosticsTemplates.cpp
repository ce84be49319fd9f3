/*
 * Builds the log display and the performance monitor as trees of game objects, and registers their
 * build functions as prefabs under resource paths. Small helpers place panels, buttons and lists;
 * the build functions combine them, hand the finished widgets to a view component as its parts,
 * and then connect the buttons, whose handlers need that view. The two dialogs are laid out by
 * hand in units from the top left corner, with their main blocks between 20 and 880 across, so a
 * changed size often moves its neighbours too.
 */
#include "framework/diagnostics/DiagnosticsTemplates.h"

#include "framework/diagnostics/LogDisplay.h"
#include "framework/diagnostics/UILogDisplayDialogView.h"
#include "framework/diagnostics/UIPerformanceMonitorDialogView.h"
#include "framework/utils/GameObjectPool.h"
#include "platform/engine/scene/Resources.h"
#include "platform/engine/ui/Builders.h"

namespace VeskEngineCore::DiagnosticsTemplates {
namespace {

using namespace engine;

constexpr Color kBackdrop{0.07f, 0.08f, 0.11f, 0.94f};
constexpr Color kPanel{0.16f, 0.17f, 0.22f, 1};
constexpr Color kButton{0.27f, 0.3f, 0.38f, 1};
constexpr Color kButtonOn{0.2f, 0.55f, 0.85f, 1};
constexpr Color kFaded{0.62f, 0.65f, 0.72f, 1};
constexpr Color kPaper{0.92f, 0.93f, 0.95f, 1};
constexpr Color kInk{0.12f, 0.13f, 0.18f, 1};
constexpr float kRowHeightShort = 64, kRowHeightLong = 150;
/// How many units a millisecond of a frame stands tall in the graphs.
constexpr float kGraphUnitsPerMillisecond = 5;

const char* const kPlain = "Art/UI/Plain";

/// A rectangle given by its top left corner in the parent, as in a picture of it.
Placement Box(float left, float top, float width, float height) {
    // The position is that of the centre, and y points up, hence the minus. Box(20, 24, 200, 72)
    // has its centre at {120, -60}: 20 + 100 across and 24 + 36 down.
    return Placement::At(Anchor::kTopLeft, {left + width / 2, -(top + height / 2)}, {width, height});
}

TextStyle Small(float size = 26, Color color = kWhite, HorizontalAlignment horizontal = HorizontalAlignment::Left) {
    return {.size = size, .color = color, .horizontal = horizontal, .minSize = 12};
}

/// A rounded rectangle of a plain colour.
Image& AddPanel(Node parent, std::string name, const Placement& placement, Color color = kPanel) {
    Image& panel = AddImage(parent, kPlain, placement, color);
    panel.GetGameObject().SetName(std::move(name));
    return panel;
}

/// Makes `root` fill the screen and dim what is behind it, and gives a panel of `size` in its middle.
Image& AddPopUpPanel(GameObject& root, glm::vec2 size) {
    Place(root, Placement::Fill());
    AddFill(root, "Dim", Color{0, 0, 0, 0.6f});
    return AddPanel(root, "Panel", Placement::Centered({0, 0}, size));
}

Button& AddFlatButton(Node parent, std::string name, const std::string& text, const Placement& placement,
                      Color color = kButton) {
    Button& button = AddButton(parent, std::move(name), "", placement);
    AddImage(button, kPlain, Placement::Fill(), color);
    AddLabel(button, "Label", text, Small(26, kWhite, HorizontalAlignment::Center));
    return button;
}

/// A button that stays on or off, brighter while it is on.
UIToggleStateButton& AddSwitchButton(Node parent, std::string name, const std::string& text, const Placement& placement,
                                     const std::string& icon = {}, Handle<GameObject> alsoShownWhenOn = nullptr) {
    GameObject& object = AddRect(parent, std::move(name), placement);
    // Both backgrounds fill the same rectangle. The component gets one among its on objects and
    // the other as its off object, so that its state picks the one to show.
    GameObject& on = AddImage(object, kPlain, Placement::Fill(), kButtonOn).GetGameObject();
    GameObject& off = AddImage(object, kPlain, Placement::Fill(), kButton).GetGameObject();
    // The icon is centred 36 from the left edge and 40 wide, so it ends at 36 + 20 = 56, where the
    // label's area begins. Without an icon the label starts at 0.
    if (!icon.empty()) AddImage(object, icon, Placement::At(Anchor::kLeft, {36, 0}, {40, 40}));
    AddLabel(object, "Label", text, Small(26, kWhite, HorizontalAlignment::Center),
             Placement::Fill(Edges{icon.empty() ? 0.0f : 56.0f, 0, 8, 0}));
    return object.AddComponent<UIToggleStateButton>(UIToggleStateButton::Objects{on, alsoShownWhenOn},
                                                    UIToggleStateButton::Objects{off});
}

/// A view that scrolls down through its rows, which stand one under the other, `spacing` apart, as wide as the view.
UIUtils::UIBetterScroll& AddList(Node parent, std::string name, const Placement& placement, float spacing) {
    auto& list = AddScrollView<UIUtils::UIBetterScroll>(parent, std::move(name), Axis::Vertical, placement);
    auto& layout = list.content->GetGameObject().AddComponent<LinearLayout>(Axis::Vertical, spacing);
    layout.fitContent = true;
    layout.expandAcross = true;
    return list;
}

// The Info, Warnings and Errors buttons of the dialog show the same three pictures in this order,
// so a change here belongs there too.
LogTypeIcons Icons() {
    return {Sprite::Load("Art/Icons/Document"), Sprite::Load("Art/Icons/Question"), Sprite::Load("Art/Icons/Close")};
}

/// A line of the list: its type's icon, its channel's badge and its message, over a tinted background.
void BuildLogItem(GameObject& root, float height, bool wraps) {
    Place(root, Placement::At(Anchor::kTop, {0, 0}, {860, height}));
    // Short and long rows have ids of their own, since their height and wrapping are fixed here
    // and one cannot serve as the other.
    root.AddComponent<PoolableGameObject>(wraps ? "log-item-long" : "log-item-short", 20);
    Image& background = AddImage(root, kPlain, Placement::Fill(Edges::Of(0, 2)));
    Button& details = AddButton(root, "Details", "", Placement::Fill());
    Image& icon = AddImage(root, "Art/Icons/Document", Placement::At(Anchor::kTopLeft, {32, -32}, {40, 40}));
    GameObject& badge =
        AddPanel(root, "Badge", Placement::At(Anchor::kTopRight, {-95, -32}, {170, 40})).GetGameObject();
    Label& channel = AddLabel(badge, "Channel", "", Small(22, kFaded, HorizontalAlignment::Center),
                              Placement::Fill(Edges::Of(8, 0)));
    TextStyle style = Small(24);
    style.wrap = wraps;
    style.vertical = wraps ? VerticalAlignment::Top : VerticalAlignment::Middle;
    // The message starts at 64, past the icon that ends at 32 + 20 = 52. On the right it stops 196
    // before the edge, 16 short of the badge, which begins 95 + 85 = 180 before it.
    Label& message = AddLabel(root, "Message", "", style, Placement::Fill(Edges{64, 12, 196, 12}));

    auto& view = root.AddComponent<UILogDisplayItemView>(UILogDisplayItemView::Parts{
        .messageText = message,
        .channelText = channel,
        .channelHolder = badge,
        .backgroundImage = background,
        .logTypeIcon = icon,
        .icons = Icons(),
    });
    // Captured by reference: the view is a component of root, and the button is a child of root.
    details.OnClick([&view] { view.OnDetailsButtonClicked(); });
}

void BuildItemDetails(GameObject& root) {
    // The boxes below count from this panel's corner. Down its 1100 units follow the heading to
    // 86, the message to 670, the stack trace from 690 to 970 and the buttons to 1070, which
    // leaves 30 at the bottom.
    Image& panel = AddPopUpPanel(root, {820, 1100});
    Image& icon = AddImage(panel, "Art/Icons/Document", Box(30, 30, 56, 56));
    Label& type = AddLabel(panel, "Type", "", Small(36), Box(100, 30, 300, 56));
    Label& channel = AddLabel(panel, "Channel", "", Small(28, kFaded), Box(400, 30, 390, 56));
    TextStyle paragraph = Small(26);
    paragraph.wrap = true;
    paragraph.vertical = VerticalAlignment::Top;
    Label& message = AddLabel(panel, "Message", "", paragraph, Box(30, 110, 760, 560));
    paragraph.color = kFaded;
    Label& stackTrace = AddLabel(panel, "StackTrace", "", paragraph, Box(30, 690, 760, 280));
    auto& view = root.AddComponent<UILogDisplayItemDetailsView>(UILogDisplayItemDetailsView::Parts{
        .logChannelNameText = channel,
        .logMessageText = message,
        .logStackTraceText = stackTrace,
        .logTypeText = type,
        .logTypeIcon = icon,
        .icons = Icons(),
    });
    AddFlatButton(panel, "Copy", "Copy", Box(30, 990, 370, 80)).OnClick([&view] { view.OnCopyButtonClicked(); });
    AddFlatButton(panel, "Close", "Close", Box(420, 990, 370, 80)).OnClick([&view] { view.OnCloseButtonClicked(); });
}

void BuildChannelToggle(GameObject& root) {
    Place(root, Placement::At(Anchor::kTop, {0, 0}, {700, 76}));
    AddImage(root, kPlain, Placement::Fill(Edges::Of(0, 4)), kButton);
    // The on and off dots share one place, in the middle of the row's height: 28 + 10 = 38, half
    // of 76.
    GameObject& on = AddImage(root, kPlain, Box(20, 28, 20, 20), Color{0.3f, 0.85f, 0.4f, 1}).GetGameObject();
    GameObject& off = AddImage(root, kPlain, Box(20, 28, 20, 20), kFaded).GetGameObject();
    Label& name = AddLabel(root, "Name", "", Small(28), Box(60, 0, 480, 76));
    // Centred 80 from the right edge and 112 wide, the switch covers 564 to 676 of the row's 700
    // units, past the name that ends at 540.
    Toggle& toggle = AddToggle(root, "Toggle", "Art/UI/SwitchOn", "Art/UI/SwitchOff",
                               Placement::At(Anchor::kRight, {-80, 0}, {112, 60}));
    root.AddComponent<UILogChannelToggleView>(UILogChannelToggleView::Parts{name, toggle, on, off});
}

void BuildChannelsMenu(GameObject& root) {
    Image& panel = AddPopUpPanel(root, {760, 820});
    AddLabel(panel, "Title", "Log channels", Small(36, kWhite, HorizontalAlignment::Center), Box(0, 24, 760, 60));
    GameObject& content = AddRect(panel, "Channels", Box(30, 110, 700, 580));
    // With rows of 76 and gaps of 8, seven channels take 7 * 76 + 6 * 8 = 580, just the height of
    // this area.
    content.AddComponent<LinearLayout>(Axis::Vertical, 8.0f);
    auto& menu = root.AddComponent<UILogChannelsMenuView>(
        UILogChannelsMenuView::Parts{content, Prefab("LogChannelToggle", BuildChannelToggle)});
    AddFlatButton(panel, "Close", "Close", Box(195, 716, 370, 80)).OnClick([&menu] { menu.OnCloseButtonClicked(); });
}

}  // namespace

void Register() {
    // Has to run before the first load of one of these paths, which have no prefab until then.
    Resources::RegisterPrefab(kLogDisplayPath, BuildLogDisplay);
    Resources::RegisterPrefab(kLogDisplayDialogPath, BuildLogDisplayDialog);
    Resources::RegisterPrefab(kPerformanceMonitorDialogPath, BuildPerformanceMonitorDialog);
}

void BuildLogDisplay(GameObject& root) {
    Place(root, Placement::Fill());
    GameObject& dialog = AddRect(root, "LogDisplayDialog");
    // Fills the child before GetComponent() looks for the view on it. The dialog is built in place
    // here, not loaded through kLogDisplayDialogPath.
    BuildLogDisplayDialog(dialog);
    root.AddComponent<LogDisplay>(LogDisplay::Settings{.dialogView = dialog.GetComponent<UILogDisplayDialogView>()});
    // A child of root and not of the dialog, which starts inactive and would take the button with
    // it.
    AddRect(root, "Trigger", Placement::At(Anchor::kBottomLeft, {60, 60}, {80, 80}))
        .AddComponent<LogDisplayTriggerButton>();
}

void BuildLogDisplayDialog(GameObject& root) {
    Place(root, Placement::Fill());
    root.SetActive(false);
    AddFill(root, "Backdrop", kBackdrop);

    // The buttons of this row stand 12 apart and end where the list does: 20 to 220, 232 to 482,
    // 494 to 714, and Extras from 726 to 880.
    auto& info = AddSwitchButton(root, "Info", "Info", Box(20, 24, 200, 72), "Art/Icons/Document");
    auto& warnings = AddSwitchButton(root, "Warnings", "Warnings", Box(232, 24, 250, 72), "Art/Icons/Question");
    auto& errors = AddSwitchButton(root, "Errors", "Errors", Box(494, 24, 220, 72), "Art/Icons/Close");
    GameObject& extrasMenu = AddPanel(root, "ExtrasMenu", Box(480, 104, 400, 260)).GetGameObject();
    AddLabel(extrasMenu, "AutoOpenLabel", "Open on errors", Small(28), Box(24, 20, 240, 80));
    Toggle& autoOpen = AddToggle(extrasMenu, "AutoOpen", "Art/UI/SwitchOn", "Art/UI/SwitchOff", Box(272, 30, 104, 60));
    Button& channels = AddFlatButton(extrasMenu, "Channels", "Log channels", Box(24, 140, 352, 90));
    auto& extras = AddSwitchButton(root, "Extras", "More", Box(726, 24, 154, 72), {}, extrasMenu);
    // Starts off, so that the extras menu, which belongs to the on state, is closed at first.
    extras.SetState(false);
    InputField& search =
        AddInputField(root, "Search", kPlain, "Search", Small(28, Color{0.1f, 0.1f, 0.12f, 1}), Box(20, 112, 700, 72));
    search.label->style.horizontal = HorizontalAlignment::Left;

    auto& list = AddList(root, "List", Box(20, 200, 860, 1280), 6);

    // The widgets have to exist before this, as the parts refer to them, and the handlers that
    // call the view come after it. Both row prefabs share BuildLogItem() and differ in height and
    // wrapping.
    auto& view = root.AddComponent<UILogDisplayDialogView>(UILogDisplayDialogView::Parts{
        .scrollview = list,
        .logDisplayItemShortPrefab =
            Prefab("LogItemShort", [](GameObject& item) { BuildLogItem(item, kRowHeightShort, false); }),
        .logDisplayItemLongPrefab =
            Prefab("LogItemLong", [](GameObject& item) { BuildLogItem(item, kRowHeightLong, true); }),
        .showInfoLevelLogsButton = info,
        .showWarningLevelLogsButton = warnings,
        .showErrorLevelLogsButton = errors,
        .searchBarInput = search,
        .logDisplayItemDetailsPrefab = Prefab("LogItemDetails", BuildItemDetails),
        .extrasMenuToggleButton = extras,
        .autoOpenOnErrorsToggle = autoOpen,
        .channelsMenuPrefab = Prefab("LogChannelsMenu", BuildChannelsMenu),
    });
    channels.OnClick([&view] { view.OnChannelsButtonClicked(); });
    AddFlatButton(root, "Close", "Close", Box(736, 112, 144, 72)).OnClick([&view] { view.Show(false); });
    // The menu reaches down from 104 to 364, over the search box, the Close button and the top of
    // the list, so it goes behind them in the sibling order to be drawn on top. The buttons added
    // below start at 1500 and do not meet it.
    extrasMenu.SetSiblingIndex(root.ChildCount());

    constexpr float kBottom = 1500, kWidth = 160, kGap = 15;
    const std::pair<const char*, void (UILogDisplayDialogView::*)()> kActions[] = {
        {"Clear", &UILogDisplayDialogView::Clear},
        {"Unload", &UILogDisplayDialogView::ClearLoadedLogItems},
        {"Top", &UILogDisplayDialogView::ScrollToEarliest},
        {"Latest", &UILogDisplayDialogView::ScrollToLatest},
    };
    float left = 20;
    for (const auto& [text, action] : kActions) {
        // `action` is captured by value, since it ends with this pass of the loop, while `view`
        // stays with root.
        AddFlatButton(root, text, text, Box(left, kBottom, kWidth, 80)).OnClick([&view, action] { (view.*action)(); });
        left += kWidth + kGap;
    }
    // After four buttons `left` is 20 + 4 * 175 = 720, so this one gets 880 - 720 = 160, the same
    // width as the others. A fifth action would make that -15, so kWidth has to shrink along with
    // it.
    AddFlatButton(root, "CopyAll", "Copy all", Box(left, kBottom, 860 + 20 - left, 80)).OnClick([&view] {
        view.OnCopyAllButtonClicked();
    });
}

void BuildPerformanceMonitorDialog(GameObject& root) {
    Place(root, Placement::Fill());
    AddFill(root, "Backdrop", kBackdrop);
    AddLabel(root, "Title", "Performance", Small(44), Box(30, 24, 600, 80));

    // Returns the label of the figure itself, for the view to fill. Three wells of 270 with 15
    // between them reach from 30 to 870.
    const auto addFigure = [&root](const char* caption, float left) -> Label& {
        GameObject& well = AddPanel(root, caption, Box(left, 120, 270, 120)).GetGameObject();
        AddLabel(well, "Caption", caption, Small(24, kFaded, HorizontalAlignment::Center), Box(0, 8, 270, 36));
        return AddLabel(well, "Value", "", Small(48, kWhite, HorizontalAlignment::Center), Box(0, 44, 270, 70));
    };
    Label& current = addFigure("FPS", 30);
    Label& frameTime = addFigure("Frame ms", 315);
    Label& average = addFigure("Average FPS", 600);

    GameObject& area =
        AddPanel(root, "FrameTimes", Box(20, 260, 860, 300), Color{0.03f, 0.04f, 0.06f, 1}).GetGameObject();
    // Cuts off bars that are taller than the area: at 5 units per millisecond, its 300 units end
    // at 60 ms.
    area.AddComponent<RectMask>();
    GameObject& holder = AddRect(area, "Holder");
    // The size before scaling: 300 / 5 = 60 units high, one for each millisecond, so a bar for 16
    // ms is 16 high in here and 80 in the area.
    constexpr glm::vec2 kBarsSize{860, 300 / kGraphUnitsPerMillisecond};
    // The pivot in the bottom left corner keeps the lower edge in place when the height is
    // stretched. About the middle, the bars' rectangle would reach from -120 to 180 instead of
    // from 0 to 300.
    GameObject& bars = AddRect(
        holder, "Bars", Placement::At(Anchor::kBottomLeft, kBarsSize / 2.0f, kBarsSize).WithPivot(Anchor::kBottomLeft));
    bars.GetTransform().localScale.y = kGraphUnitsPerMillisecond;
    const auto addGraph = [&bars](const char* name, Color color) -> UIBarGraphRenderer& {
        // Only the height is scaled, so a bar still takes 2.5 + 0.5 = 3 units across, and 286 of
        // them fit into 860.
        return AddRect(bars, name)
            .AddComponent<UIBarGraphRenderer>(UIBarGraphRenderer::Style{
                .thickness = 2.5f, .spacing = 0.5f, .orientation = UITypes::Orientation::Vertical, .color1 = color});
    };
    // The graphs share one rectangle, so their order counts: those added later lie over the
    // earlier ones, with update in front.
    auto& other = addGraph("Other", Color{0.35f, 0.42f, 0.6f, 1});
    auto& render = addGraph("Render", Color{1, 0.6f, 0.2f, 1});
    auto& update = addGraph("Update", Color{0.3f, 0.85f, 0.45f, 1});
    // The colours repeat those of the graphs as hex numbers, for example 0.85 * 255 = 217 = D9 for
    // the green of update, and have to be changed along with them.
    AddLabel(root, "Legend",
             "<color=#4DD973>update</color>  <color=#FF9933>render</color>  <color=#5A6B99>other</color>", Small(24),
             Box(30, 566, 560, 44));

    const auto addMemory = [&root](const char* caption, float top) -> std::pair<Label&, Slider&> {
        AddLabel(root, std::string(caption) + "Caption", caption, Small(28, kFaded), Box(30, top, 160, 60));
        Slider& slider =
            AddSlider(root, std::string(caption) + "Slider", kPlain, kButton, kButtonOn, Box(190, top + 12, 360, 36));
        Label& text = AddLabel(root, std::string(caption) + "Text", "", Small(28), Box(570, top, 310, 60));
        return {text, slider};
    };
    // The pairs hold references, so these names stand for the widgets themselves, not for copies.
    auto [heapText, heapSlider] = addMemory("Heap", 630);
    auto [totalText, totalSlider] = addMemory("Process", 695);

    // From here the blocks stand 16 apart: events to 1190, device from 1206 to 1496, and the
    // Collect button from 1512.
    GameObject& eventsPanel = AddPanel(root, "EventsPanel", Box(20, 775, 860, 415), kPaper).GetGameObject();
    auto& events = AddList(eventsPanel, "Events", Placement::Fill(Edges::All(10)), 2);
    const Prefab eventPrefab("PerformanceEvent", [](GameObject& item) {
        // 840 is the width inside the list: the panel's 860 less 10 on each side.
        Place(item, Placement::At(Anchor::kTop, {0, 0}, {840, 44}));
        item.AddComponent<PoolableGameObject>("performance-event", 20);
        item.AddComponent<UIPerformanceEvent>(
            AddLabel(item, "Text", "", Small(24, kInk), Placement::Fill(Edges::Of(12, 0))));
    });

    GameObject& devicePanel = AddPanel(root, "DevicePanel", Box(20, 1206, 860, 290), kPaper).GetGameObject();
    TextStyle facts = Small(24, Color{0.25f, 0.3f, 0.45f, 1});
    facts.vertical = VerticalAlignment::Top;
    Label& device = AddLabel(devicePanel, "Device", "", facts, Placement::Fill(Edges::All(20)));

    auto& view = root.AddComponent<UIPerformanceMonitorDialogView>(UIPerformanceMonitorDialogView::Parts{
        .currentFPSText = current,
        .frameTimeText = frameTime,
        .averageFPSText = average,
        .updateTimesBarGraph = update,
        .renderTimesBarGraph = render,
        .otherTimesBarGraph = other,
        .frameTimesBarGraphHolder = RectTransform::Of(holder),
        .managedMemoryText = heapText,
        .managedMemorySlider = heapSlider,
        .totalMemoryText = totalText,
        .totalMemorySlider = totalSlider,
        .performanceEventsScrollView = events,
        .performanceEventPrefab = eventPrefab,
        .deviceInfoText = device,
    });
    AddFlatButton(root, "Close", "Close", Box(700, 30, 180, 72)).OnClick([&view] { view.Show(false); });
    AddFlatButton(root, "Newest", "Newest", Box(600, 566, 280, 52)).OnClick([&view] {
        view.OnRefreshFrameTimesGraphClicked();
    });
    AddFlatButton(root, "Collect", "Collect", Box(20, 1512, 860, 72)).OnClick([&view] {
        view.OnCollectMemoryClicked();
    });
}

}  // namespace VeskEngineCore::DiagnosticsTemplates
