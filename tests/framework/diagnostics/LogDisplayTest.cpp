/*
 * Drives the in-game log console from the engine's log to the clipboard. A provider collects the
 * newest lines and splits off their channel marks; the dialog puts them through its filters and
 * builds views for those that pass. The tests write to the engine's Console, press the dialog's
 * controls by calling their handlers or raising their events, and let a frame pass before they
 * read the list.
 */
#include "framework/diagnostics/LogDisplay.h"

#include <gmock/gmock.h>

#include "framework/diagnostics/DiagnosticsTemplates.h"
#include "framework/diagnostics/UILogDisplayDialogView.h"
#include "framework/logging/Assertions.h"
#include "framework/logging/DebugLog.h"
#include "platform/engine/Application.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/scene/Resources.h"
#include "platform/engine/ui/Canvas.h"
#include "tests/support/AppTest.h"

namespace {

using namespace VeskEngineCore;
using namespace testing;
using engine::Console;
using engine::GameObject;
using engine::LogType;

LogDisplayDataItem Item(LogType type, std::string message, std::optional<std::string> channel = {}) {
    return {.logType = type, .logChannel = std::move(channel), .logMessage = std::move(message)};
}

struct LogDisplayTest : test::AppTest {
    // The templates must be registered before a prefab is loaded by its path, and the dialogs need
    // a canvas as parent.
    void SetUp() override {
        DiagnosticsTemplates::Register();
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    /// The console's dialog, connected as a developer build would connect it.
    UILogDisplayDialogView& OpenConsole(int maxLogItems = 100) {
        GameObject& dialog =
            engine::Resources::LoadPrefab(DiagnosticsTemplates::kLogDisplayDialogPath).Instantiate(canvas);
        auto& view = *dialog.GetComponent<UILogDisplayDialogView>();
        console = canvas->AddChild("Console").AddComponent<LogDisplay>(
            LogDisplay::Settings{.dialogView = view, .maxLogItems = maxLogItems, .connected = true});
        return view;
    }

    /// The messages of the views in the list, in their order.
    std::vector<std::string> Listed(const UILogDisplayDialogView& view) {
        // Runs a frame first so that the list has caught up with the collected lines and with
        // removed views.
        Step();
        std::vector<std::string> messages;
        // Item views can sit elsewhere in the dialog as well, so those whose parent is not
        // "Content" are passed over.
        for (auto* item : view.GetGameObject().GetComponentsInChildren<UILogDisplayItemView>())
            if (item->GetGameObject().Parent()->Name() == "Content") messages.push_back(item->Config()->message);
        return messages;
    }

    // The name has to match an object in the dialog's template, since the result is used without a
    // check.
    static UIToggleStateButton& Button(const UILogDisplayDialogView& view, const std::string& name) {
        return *view.GetGameObject().FindChild(name)->GetComponent<UIToggleStateButton>();
    }

    GameObject* canvas = nullptr;
    // A handle, unlike the plain canvas pointer, turns empty once its object is destroyed.
    engine::Handle<LogDisplay> console;
};

TEST_F(LogDisplayTest, TheProviderKeepsTheNewestLinesWithTheirChannels) {
    // Room for three lines, so the fourth pushes out "first". That line was still announced,
    // because the announcement comes when a line arrives.
    LogDisplayDataProvider provider(3);
    std::vector<std::string> announced;
    provider.SetOnNewLogItemAvailable([&](const LogDisplayDataItem& item) { announced.push_back(item.logMessage); });
    Console::Log("first");
    // A mark at the very start becomes the channel. The size tags go, so that a line cannot upset
    // the list's layout, while bold stays.
    Console::Warning("[ Start Up ] <size=40>Loading</size> <b>models</b>");
    // Neither of these two has a channel: here the mark is not at the start, and in the next line
    // it is empty.
    Console::Error("VESK: [ Start Up ] not a mark");
    Console::Log("[ ] neither");

    const auto items = provider.GetLogsToDisplay();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_THAT(items[0], FieldsAre(LogType::Warning, Optional(std::string("Start Up")), "Loading <b>models</b>", ""));
    EXPECT_THAT(items[1], FieldsAre(LogType::Error, std::nullopt, "VESK: [ Start Up ] not a mark", ""));
    EXPECT_EQ(items[2].logChannel, std::nullopt);
    // The plain text drops the bold tags that the item itself keeps. An empty stack trace leaves a
    // blank line.
    EXPECT_EQ(items[0].ToString(),
              "Log Type: Warning\nLog Channel: Start Up\nMessage: Loading models\nStack Trace:\n\n");
    EXPECT_THAT(announced, ElementsAre("first", "Loading <b>models</b>", _, _));

    provider.Clear();
    EXPECT_THAT(provider.GetLogsToDisplay(), IsEmpty());
}

// A line needs a type filter that allows it and must not be denied by the search. A disabled type
// filter allows nothing, and a type without a filter, such as Assert here, stays hidden even when
// the search matches.
TEST_F(LogDisplayTest, FiltersAllowByLevelAndDenyWhatTheSearchMisses) {
    auto info = std::make_shared<LogDisplayFilterLogType>(LogType::Log);
    auto warning = std::make_shared<LogDisplayFilterLogType>(LogType::Warning);
    auto search = std::make_shared<LogDisplayFilterSearchString>();
    const std::vector<std::shared_ptr<LogDisplayFilter>> filters{info, warning, search};
    warning->Enabled = false;
    search->SetSearchString("ROCK");

    // The search ignores case and also looks at the channel: "a cloud" is shown once its channel
    // is "Rocks". An empty message is not held against the search.
    for (const auto& [item, shown] : {std::pair{Item(LogType::Log, "a rock fell"), true},
                                      {Item(LogType::Log, "a cloud"), false},
                                      {Item(LogType::Log, "a cloud", "Rocks"), true},
                                      {Item(LogType::Log, ""), true},
                                      {Item(LogType::Warning, "rock"), false},
                                      {Item(LogType::Assert, "rock"), false}})
        EXPECT_EQ(LogDisplayFilter::ApplyFiltersToItem(filters, item), shown) << item.logMessage;

    search->SetSearchString("");
    // An empty text means no search at all, not a search for nothing.
    EXPECT_EQ(search->SearchString(), std::nullopt);
}

TEST_F(LogDisplayTest, TheDialogListsTheLinesThatItsFiltersLetThrough) {
    UILogDisplayDialogView& view = OpenConsole();
    Console::Log("hello");
    Console::Warning("careful");
    Console::Error("broken");
    // Collected like the others but absent from the list below, because the dialog has no filter
    // that lets this type through.
    Console::Write({LogType::Assert, "asserted"});
    EXPECT_FALSE(view.IsShowing());

    view.Show(true);
    EXPECT_THAT(Listed(view), ElementsAre("hello", "careful", "broken"));
    // Raises the click as a press would; it switches warnings off, and they stay off through the
    // searches that follow.
    Button(view, "Warnings").Button().Clicked.Raise();
    EXPECT_THAT(Listed(view), ElementsAre("hello", "broken"));

    auto& search = *view.GetGameObject().FindChild("Search")->GetComponent<engine::InputField>();
    search.SetText("HELL");
    // Setting the text is not enough: the search is taken over when editing ends.
    search.EndEdit.Raise(search.GetText());
    EXPECT_THAT(Listed(view), ElementsAre("hello"));
    search.SetText("");
    search.EndEdit.Raise("");
    EXPECT_THAT(Listed(view), ElementsAre("hello", "broken"));

    // The three lines sit around the limit for a long item: 99 letters stay short, while 100
    // letters in tags and 50 emoji of two units are long. Counted as characters, the emoji would
    // be 50 and get a short item.
    Console::Log(std::string(99, 'x'));
    Console::Log("<b>" + std::string(100, 'y') + "</b>");
    const std::string emoji = "\U0001F600";  // two UTF-16 units
    std::string fiftyEmoji;
    for (int i = 0; i < 50; ++i) fiftyEmoji += emoji;
    Console::Log(fiftyEmoji);
    // Looked at before Listed() runs a frame, which could already use up the pending target.
    EXPECT_TRUE(view.GetGameObject().GetComponentInChildren<UIUtils::UIBetterScroll>()->PendingScrollTarget())
        << "a new line scrolls the list to the end";
    EXPECT_THAT(Listed(view), ElementsAre("hello", "broken", std::string(99, 'x'),
                                          "<b>" + std::string(100, 'y') + "</b>", fiftyEmoji));
    const auto items = view.GetGameObject().GetComponentsInChildren<UILogDisplayItemView>();
    const auto long_ =
        std::ranges::count_if(items, [](auto* item) { return item->GetGameObject().Name() == "LogItemLong"; });
    EXPECT_EQ(long_, 2) << "the length is counted in UTF-16 units";

    view.Clear();
    EXPECT_THAT(Listed(view), IsEmpty());
    // Showing the dialog again brings nothing back, so Clear() empties the collected lines and not
    // just their views.
    view.Show(true);
    EXPECT_THAT(Listed(view), IsEmpty());
}

TEST_F(LogDisplayTest, CopiesEveryCollectedLineAndLeavesAnEmptyClipboardAlone) {
    UILogDisplayDialogView& view = OpenConsole(2);
    engine::Device::Current().SetClipboard("before");
    // With nothing collected, the player's own clipboard text must survive.
    view.OnCopyAllButtonClicked();
    EXPECT_EQ(engine::Device::Current().Clipboard(), "before");

    Console::Warning("one");
    Console::Log("two");
    Console::Log("three");
    // Hides both remaining lines from the list, yet they are copied: copying ignores the filters.
    // "one" is missing because the console holds just two lines.
    Button(view, "Info").SetState(false);
    view.OnCopyAllButtonClicked();
    EXPECT_EQ(engine::Device::Current().Clipboard(),
              Item(LogType::Log, "two").ToString() + "\n" + Item(LogType::Log, "three").ToString() + "\n");
}

TEST_F(LogDisplayTest, OpensItselfOnAnErrorOnlyWhenAskedTo) {
    UILogDisplayDialogView& view = OpenConsole();
    // Arrives before the option is on, so the dialog stays shut; the line is collected all the
    // same and listed later.
    Console::Error("first failure");
    EXPECT_FALSE(view.IsShowing());

    view.OnAutoOpenOnErrorsToggled(true);
    // The choice goes into the preferences at once, as 1 for on.
    EXPECT_EQ(engine::Application::Preferences().GetInt(LogDisplay::kStoreKeyAutoOpenOnErrors), 1);
    Console::Warning("only a warning");
    EXPECT_FALSE(view.IsShowing());
    Console::Error("second failure");
    EXPECT_TRUE(view.IsShowing());
    EXPECT_THAT(Listed(view), ElementsAre("first failure", "only a warning", "second failure"));
}

TEST_F(LogDisplayTest, ShowsTheDetailsOfALineAndCopiesThem) {
    UILogDisplayDialogView& view = OpenConsole();
    Console::Error("[ Data Models ] cannot read <color=red>Rocks</color>");
    view.Show(true);
    // The item's view has to exist before its details button can be pressed.
    Step();
    view.GetGameObject().GetComponentInChildren<UILogDisplayItemView>()->OnDetailsButtonClicked();

    auto* details = view.GetGameObject().GetComponentInChildren<UILogDisplayItemDetailsView>();
    ASSERT_NE(details, nullptr);
    // Gives "(none)" for a label that is not there, so that a missing part fails with a readable
    // message instead of a crash.
    const auto text = [&](const std::string& name) {
        const GameObject* label = details->GetGameObject().FindChild("Panel/" + name);
        return label ? label->GetComponent<engine::Label>()->GetText() : "(none)";
    };
    EXPECT_EQ(text("Type"), "Error");
    EXPECT_EQ(text("Channel"), "Data Models");
    EXPECT_EQ(text("Message"), "cannot read <color=red>Rocks</color>");
    // The panel shows the colour tags as markup, while the copied text is without them.
    details->OnCopyButtonClicked();
    EXPECT_THAT(engine::Device::Current().Clipboard(), HasSubstr("Message: cannot read Rocks\n"));
}

TEST_F(LogDisplayTest, TheChannelsMenuSwitchesChannels) {
    UILogDisplayDialogView& view = OpenConsole();
    view.Show(true);
    view.OnChannelsButtonClicked();
    const auto toggles = view.GetGameObject().GetComponentsInChildren<UILogChannelToggleView>();
    ASSERT_EQ(toggles.size(), DebugLog::GetLogChannels().size());

    // The toggles stand in the order of GetLogChannels(), so the first one must switch the first
    // channel.
    toggles[0]->GetGameObject().GetComponentInChildren<engine::Toggle>()->SetOn(false);
    EXPECT_THAT(DebugLog::GetLogChannels()[0], FieldsAre(std::string(LogChannels::LOG_DISPLAY), false));
}

TEST_F(LogDisplayTest, StaysOutOfSightAsItShipsAndWithoutItsParts) {
    // Unlike OpenConsole(), this leaves the prefab's settings as they are; the object then removes
    // itself within a frame.
    engine::Handle<GameObject> shipped =
        &engine::Resources::LoadPrefab(DiagnosticsTemplates::kLogDisplayPath).Instantiate(canvas);
    Step();
    EXPECT_FALSE(shipped);

    GameObject& bare = canvas->AddChild("Bare");
    engine::Handle<UILogDisplayDialogView> view =
        bare.AddComponent<UILogDisplayDialogView>(UILogDisplayDialogView::Parts{});
    // A null provider is refused by an exception, and the view can still be initialised
    // afterwards. Missing parts are handled differently: they are logged and the view goes away
    // with the next frame.
    EXPECT_THROW(view->Initialize(nullptr), base::Exception);
    view->Initialize(std::make_shared<LogDisplayDataProvider>(10));
    Step();
    EXPECT_FALSE(view);
    EXPECT_THAT(Problems(), Contains(HasSubstr("Log Display Scroll-view")));
}

}  // namespace
