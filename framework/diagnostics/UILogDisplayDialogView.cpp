/*
 * Shows a filtered, searchable list of log lines, the details of a chosen line and a menu of
 * channel switches. Initialize() has to come first: it hooks the dialog into the data provider and
 * wires the controls. After that, ConfigureView() rebuilds the whole list from the provider on a
 * show or a change of filter, while OnNewLogItemAvailable() appends a single line as it arrives.
 * Both go through TryAddItemView(), which applies the filters, picks a template and gives the item
 * a callback that leads back to the dialog to open the details.
 */
#include "framework/diagnostics/UILogDisplayDialogView.h"

#include "base/text/Unicode.h"

#include "framework/logging/Assertions.h"
#include "framework/logging/DebugLog.h"
#include "framework/logging/RichTextExtensions.h"
#include "framework/utils/GameObjectExtensions.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/ui/Graphics.h"

namespace VeskEngineCore {
namespace {

using engine::LogType;

// Exceptions count as errors for the background; asserts do not, and get the default colour.
bool IsErrorType(LogType logType) {
    return logType == LogType::Error || logType == LogType::Exception;
}

}  // namespace

void LogTypeIcons::Apply(engine::Image& image, LogType logType) const {
    switch (logType) {
        case LogType::Error:
        // Exceptions have no sprite of their own and share the one for errors.
        case LogType::Exception: image.sprite = error; break;
        case LogType::Warning: image.sprite = warning; break;
        case LogType::Log: image.sprite = info; break;
        case LogType::Assert: break;
    }
}

// A line of the list.

void UILogDisplayItemView::Configure() {
    const UILogDisplayItemConfig* config = Config();
    if (!config) return;
    if (_parts.messageText) _parts.messageText->SetText(config->message);
    // A missing channel and an empty one are treated alike: the holder is hidden and the text
    // emptied, so a reused line shows nothing of an earlier channel.
    const bool hasChannel = config->logChannel && !config->logChannel->empty();
    if (_parts.channelHolder) _parts.channelHolder->SetActive(hasChannel);
    if (_parts.channelText) _parts.channelText->SetText(hasChannel ? *config->logChannel : "");
    if (_parts.backgroundImage)
        _parts.backgroundImage->color = IsErrorType(config->logType)          ? kBackgroundColorError
                                        : config->logType == LogType::Warning ? kBackgroundColorWarning
                                                                              : kBackgroundColorDefault;
    if (_parts.logTypeIcon) _parts.icons.Apply(*_parts.logTypeIcon, config->logType);
}

void UILogDisplayItemView::OnDetailsButtonClicked() {
    const UILogDisplayItemConfig* config = Config();
    if (!config || !config->onDetailsClickedCallback) return;
    // The callback may outlive this view's configuration, so it gets a copy of its own.
    config->onDetailsClickedCallback(std::make_shared<const UILogDisplayItemConfig>(*config));
}

// The details.

void UILogDisplayItemDetailsView::ConfigureView(std::shared_ptr<const UILogDisplayItemConfig> config) {
    // Checked before the stored configuration is replaced, so a null argument leaves the view as
    // it was.
    Assertions::Verify(config != nullptr, "Item config cannot be null");
    _config = std::move(config);
    // Each outlet is checked just before it is used, so when one is missing those ahead of it have
    // already been filled.
    Assertions::VerifyNotNull(_parts.logChannelNameText, "Log channel name text");
    _parts.logChannelNameText->SetText(_config->logChannel.value_or(""));
    Assertions::VerifyNotNull(_parts.logMessageText, "Log message text");
    _parts.logMessageText->SetText(_config->message);
    Assertions::VerifyNotNull(_parts.logStackTraceText, "Log StackTrace text");
    _parts.logStackTraceText->SetText(_config->stackTrace);
    Assertions::VerifyNotNull(_parts.logTypeText, "Log Type text");
    _parts.logTypeText->SetText(std::string(LogTypeName(_config->logType)));
    Assertions::VerifyNotNull(_parts.logTypeIcon, "Log Type icon");
    _parts.icons.Apply(*_parts.logTypeIcon, _config->logType);
}

void UILogDisplayItemDetailsView::OnCopyButtonClicked() const {
    // Without a configured line the clipboard is left alone.
    if (_config) engine::Device::Current().SetClipboard(_config->ToString());
}

void UILogDisplayItemDetailsView::OnCloseButtonClicked() {
    engine::Destroy(&GetGameObject());
}

// The channels.

void UILogChannelToggleView::Awake() {
    if (_parts.toggle) Keep(_parts.toggle->ValueChanged.Subscribe([this](bool value) { OnToggleValueChanged(value); }));
}

void UILogChannelToggleView::Configure(const std::string& channelName, bool enabled) {
    try {
        Assertions::VerifyNotNull(_parts.channelNameText, "Channel name text");
        Assertions::VerifyNotNull(_parts.toggle, "Toggle");
    } catch (const UninitializedVariableException&) {
        // A missing outlet ends here and does not reach the caller as an exception.
        engine::Destroy(engine::Handle<engine::Component>(this));
        return;
    }
    // Set before the toggle, because a ValueChanged raised by SetOn() would make the handler
    // switch the channel of this name.
    _logChannelName = channelName;
    _parts.toggle->SetOn(enabled);
    // Called directly as well, so the view is right even if SetOn() raises nothing.
    ConfigureView();
}

void UILogChannelToggleView::ConfigureView() {
    if (_parts.channelNameText) _parts.channelNameText->SetText(_logChannelName);
    // The toggle itself holds the state; without one the channel is drawn as off.
    const bool on = _parts.toggle && _parts.toggle->IsOn();
    if (_parts.enabledGo) _parts.enabledGo->SetActive(on);
    if (_parts.disabledGo) _parts.disabledGo->SetActive(!on);
}

void UILogChannelToggleView::OnToggleValueChanged(bool value) {
    DebugLog::SetLogChannelEnabled(_logChannelName, value);
    ConfigureView();
}

// Rebuilds the toggles on each activation, so they follow the channels that DebugLog knows at that
// moment.
void UILogChannelsMenuView::OnEnable() {
    try {
        Assertions::VerifyNotNull(_parts.contentTransform, "Content Transform");
        Assertions::VerifyNotNull(_parts.logChannelTogglePrefab, "Log Channel Toggle Prefab");
    } catch (const UninitializedVariableException&) {
        engine::Destroy(engine::Handle<engine::Component>(this));
        return;
    }
    ConfigureView();
}

void UILogChannelsMenuView::ConfigureView() {
    if (!_parts.contentTransform) return;
    // The old toggles go at once, or they would stand among the new ones until the end of the frame.
    for (const auto& child : _parts.contentTransform->Children()) engine::DestroyImmediate(child);
    for (const auto& [name, enabled] : DebugLog::GetLogChannels()) {
        engine::GameObject& object = _parts.logChannelTogglePrefab.Instantiate(_parts.contentTransform.Get());
        auto* toggle = object.GetComponent<UILogChannelToggleView>();
        // A template without the component throws here, when its object already stands in the
        // list.
        Assertions::Verify(toggle != nullptr, "Cannot find component of type: UILogChannelToggleView");
        toggle->Configure(name, enabled);
    }
}

void UILogChannelsMenuView::OnCloseButtonClicked() {
    engine::Destroy(&GetGameObject());
}

// The dialog.

UILogDisplayDialogView::UILogDisplayDialogView(Parts parts)
    : _parts(std::move(parts)),
      _logLevelInfoFilter(std::make_shared<LogDisplayFilterLogType>(LogType::Log)),
      _logLevelWarningFilter(std::make_shared<LogDisplayFilterLogType>(LogType::Warning)),
      _logLevelErrorFilter(std::make_shared<LogDisplayFilterLogType>(LogType::Error)),
      _logLevelExceptionFilter(std::make_shared<LogDisplayFilterLogType>(LogType::Exception)),
      _logSearchStringFilter(std::make_shared<LogDisplayFilterSearchString>()) {}

bool UILogDisplayDialogView::IsShowing() const {
    // Both are asked, since a dialog that is active itself still does not show under an inactive
    // parent.
    return GetGameObject().IsActiveSelf() && GetGameObject().IsActiveInHierarchy();
}

void UILogDisplayDialogView::Show(bool show) {
    GetGameObject().SetActive(show);
    if (show) ConfigureView();
}

void UILogDisplayDialogView::Initialize(std::shared_ptr<ILogDisplayDataProvider> dataProvider) {
    // Stands outside the try block, so a missing provider throws to the caller while a missing
    // outlet does not.
    Assertions::Verify(dataProvider != nullptr, "Data-provider for LogDisplay cannot be null");
    try {
        Assertions::VerifyNotNull(_parts.scrollview, "Log Display Scroll-view");
        Assertions::VerifyNotNull(_parts.logDisplayItemShortPrefab, "Log Display Item (Short) Prefab");
        Assertions::VerifyNotNull(_parts.logDisplayItemLongPrefab, "Log Display Item (Long) Prefab");
        Assertions::VerifyNotNull(_parts.logDisplayItemDetailsPrefab, "Log Display Item Details Prefab");
        Assertions::VerifyNotNull(_parts.showInfoLevelLogsButton, "Show log level info button");
        Assertions::VerifyNotNull(_parts.showWarningLevelLogsButton, "Show log level warning button");
        Assertions::VerifyNotNull(_parts.showErrorLevelLogsButton, "Show log level error button");
        Assertions::VerifyNotNull(_parts.searchBarInput, "Search bar input field");
        Assertions::VerifyNotNull(_parts.autoOpenOnErrorsToggle, "Auto open on errors toggle");
        Assertions::VerifyNotNull(_parts.extrasMenuToggleButton, "Extras menu toggle button");
        Assertions::VerifyNotNull(_parts.channelsMenuPrefab, "Channels menu prefab");
    } catch (const UninitializedVariableException&) {
        engine::Destroy(engine::Handle<engine::Component>(this));
        return;
    }

    // Nothing is hooked up until every outlet has passed, so a dialog that removes itself above
    // leaves the provider's handler untouched.
    _dataProvider = std::move(dataProvider);
    // The provider's handler is replaced, not added to, so the earlier one is saved: the new
    // handler calls it first, and OnDestroy() puts it back.
    _previousHandler = _dataProvider->OnNewLogItemAvailable();
    _dataProvider->SetOnNewLogItemAvailable(
        [previous = _previousHandler, self = engine::Handle(this)](const LogDisplayDataItem& item) {
            previous(item);
            if (self) self->OnNewLogItemAvailable(item);
        });

    for (const auto& [button, handler] :
         {std::pair{_parts.showInfoLevelLogsButton, &UILogDisplayDialogView::OnShowInfoLevelLogsToggled},
          {_parts.showWarningLevelLogsButton, &UILogDisplayDialogView::OnShowWarningLevelLogsToggled},
          {_parts.showErrorLevelLogsButton, &UILogDisplayDialogView::OnShowErrorLevelLogsToggled}}) {
        // Subscribed before the state is set, so a raise from SetState() reaches the handler and
        // the filter agrees with the button.
        Keep(button->OnButtonStateToggled.Subscribe([this, handler](bool show) { (this->*handler)(show); }));
        button->SetState(true);
    }
    // These are the same objects that the handlers change through the named members, so a change
    // takes effect at the next rebuild without assembling the list again.
    _filters = {_logLevelInfoFilter, _logLevelWarningFilter, _logLevelErrorFilter, _logLevelExceptionFilter,
                _logSearchStringFilter};
    Keep(_parts.searchBarInput->EndEdit.Subscribe([this](const std::string& text) { OnSearchBarTextChanged(text); }));
    // Set before the subscription, so showing the stored setting does not write it back.
    _parts.autoOpenOnErrorsToggle->SetOn(LogDisplay::AutoOpenOnErrors());
    Keep(_parts.autoOpenOnErrorsToggle->ValueChanged.Subscribe([this](bool on) { OnAutoOpenOnErrorsToggled(on); }));

    // The pool gets its limit of 50 items per template before 10 of each are preloaded.
    _parts.scrollview->ConfigureItemPool(kMaxPooledItemsPerPrefab);
    _parts.scrollview->PreloadItemPrefabs(_parts.logDisplayItemShortPrefab, kNumPreloadedItemsPerPrefab);
    _parts.scrollview->PreloadItemPrefabs(_parts.logDisplayItemLongPrefab, kNumPreloadedItemsPerPrefab);
}

void UILogDisplayDialogView::OnDestroy() {
    // There is a provider only after Initialize() got past its checks; otherwise no handler was
    // replaced and there is nothing to restore.
    if (_dataProvider) _dataProvider->SetOnNewLogItemAvailable(_previousHandler);
}

void UILogDisplayDialogView::ConfigureView() {
    // Cleared ahead of the provider check, so without a provider the list ends up empty and not
    // stale.
    if (_parts.scrollview) _parts.scrollview->Clear();
    if (!_dataProvider) return;
    for (const LogDisplayDataItem& item : _dataProvider->GetLogsToDisplay()) TryAddItemView(item);
}

void UILogDisplayDialogView::TryAddItemView(const LogDisplayDataItem& dataItem) {
    if (!_parts.scrollview || !LogDisplayFilter::ApplyFiltersToItem(_filters, dataItem)) return;
    // Markup does not count towards the length, as it is not displayed: 99 units take the short
    // template, 100 the long one.
    const bool isShort = base::Utf16Length(StripAllRichText(dataItem.logMessage)) < kMaxMessageLengthForShortPrefab;
    _parts.scrollview->AddItemToEnd(std::make_shared<UILogDisplayItemConfig>(
        isShort ? _parts.logDisplayItemShortPrefab : _parts.logDisplayItemLongPrefab, dataItem,
        [self = engine::Handle(this)](std::shared_ptr<const UILogDisplayItemConfig> config) {
            if (self) self->OnDetailsClickedCallback(std::move(config));
        }));
}

void UILogDisplayDialogView::OnNewLogItemAvailable(const LogDisplayDataItem& item) {
    // Lines that arrive while the dialog is hidden are not added here; the next Show(true)
    // rebuilds the list from the provider.
    if (!IsShowing()) return;
    TryAddItemView(item);
    ScrollToLatest();
}

void UILogDisplayDialogView::Clear() {
    if (_dataProvider) _dataProvider->Clear();
    ClearLoadedLogItems();
}

// Empties only the view. The provider keeps its lines, so the next ConfigureView() lists them
// again; Clear() empties both.
void UILogDisplayDialogView::ClearLoadedLogItems() {
    if (_parts.scrollview) _parts.scrollview->Clear();
}

void UILogDisplayDialogView::ScrollToLatest() {
    if (_parts.scrollview) _parts.scrollview->ScrollToEnd(kScrollSpeedPixelsPerSecond);
}

void UILogDisplayDialogView::ScrollToEarliest() {
    if (_parts.scrollview) _parts.scrollview->ScrollToStart(kScrollSpeedPixelsPerSecond);
}

void UILogDisplayDialogView::OnShowInfoLevelLogsToggled(bool show) {
    _logLevelInfoFilter->Enabled = show;
    ConfigureView();
}

void UILogDisplayDialogView::OnShowWarningLevelLogsToggled(bool show) {
    _logLevelWarningFilter->Enabled = show;
    ConfigureView();
}

void UILogDisplayDialogView::OnShowErrorLevelLogsToggled(bool show) {
    // One button governs two filters, so exceptions are shown and hidden together with errors.
    _logLevelErrorFilter->Enabled = _logLevelExceptionFilter->Enabled = show;
    ConfigureView();
}

void UILogDisplayDialogView::OnSearchBarTextChanged(const std::string& /*searchString*/) {
    // The text is read from the field and not from the argument; without a field the search string
    // becomes empty.
    _logSearchStringFilter->SetSearchString(_parts.searchBarInput ? _parts.searchBarInput->GetText() : "");
    ConfigureView();
}

void UILogDisplayDialogView::OnCopyAllButtonClicked() const {
    if (!_dataProvider) return;
    const auto items = _dataProvider->GetLogsToDisplay();
    if (items.empty()) return;
    std::string text;
    // Every item is followed by a line break, the last one included.
    for (const auto& item : items) text += item.ToString() + "\n";
    engine::Device::Current().SetClipboard(text);
}

void UILogDisplayDialogView::OnAutoOpenOnErrorsToggled(bool value) {
    // Kept in LogDisplay and not in the dialog; Initialize() reads it from there to set the
    // toggle.
    LogDisplay::SetAutoOpenOnErrors(value);
}

void UILogDisplayDialogView::OnChannelsButtonClicked() {
    if (_parts.extrasMenuToggleButton) _parts.extrasMenuToggleButton->SetState(false);
    // The menu becomes a child of the dialog and fills itself with toggles when it is enabled.
    if (_parts.channelsMenuPrefab) _parts.channelsMenuPrefab.Instantiate(&GetGameObject());
}

// Reached from a line's details button through the callback made in TryAddItemView(). The
// configuration is the copy made for that click, and the details view keeps it for its copy
// button.
void UILogDisplayDialogView::OnDetailsClickedCallback(std::shared_ptr<const UILogDisplayItemConfig> itemConfig) {
    // This method is public, so it cannot count on Initialize() having checked the template.
    Assertions::VerifyNotNull(_parts.logDisplayItemDetailsPrefab, "LogDisplayItemDetailsView prefab");
    engine::GameObject& details = _parts.logDisplayItemDetailsPrefab.Instantiate(&GetGameObject());
    auto* view = details.GetComponent<UILogDisplayItemDetailsView>();
    Assertions::Verify(view != nullptr, "Cannot find component of type: UILogDisplayItemDetailsView");
    view->ConfigureView(std::move(itemConfig));
}

}  // namespace VeskEngineCore
