/*
 * Turns console lines into items, decides which of them the filters let through, and opens the
 * dialog on errors if asked to. A line reaches the provider first, which strips size tags, splits
 * off the channel, stores the item and tells its handler; LogDisplay hears the same line
 * afterwards and looks only at its type. Both subscriptions are made in Awake, and only when the
 * settings say connected.
 */
#include "framework/diagnostics/LogDisplay.h"

#include <algorithm>
#include <ranges>

#include "base/process/Global.h"
#include "base/text/Strings.h"
#include "framework/diagnostics/UILogDisplayDialogView.h"
#include "framework/logging/RichTextExtensions.h"
#include "platform/engine/Application.h"
#include "platform/engine/scene/GameObject.h"

namespace VeskEngineCore {
namespace {

/// The channel of a line that begins with the mark, and the rest of the line.
std::optional<std::pair<std::string, std::string>> SplitChannelMark(std::string_view line) {
    // For "[ Net ] hello" the bracket closes at 6, so the channel is the 3 characters from 2 and
    // the rest starts at 8. "[ ] x" closes at 2 and is refused, since one space cannot serve both
    // sides and close - 3 would wrap around. Only the first closing bracket counts, so a channel
    // cannot contain one.
    if (!line.starts_with("[ ")) return std::nullopt;
    const std::size_t close = line.find(']', 2);
    if (close == std::string_view::npos || close < 3 || line[close - 1] != ' ' || close + 1 >= line.size() ||
        line[close + 1] != ' ')
        return std::nullopt;
    // Both parts are copies, because the caller overwrites the message that the view looks into.
    return std::pair{std::string(line.substr(2, close - 3)), std::string(line.substr(close + 2))};
}

struct AutoOpen {
    bool onErrors = false;
};

}  // namespace

std::string_view LogTypeName(engine::LogType logType) {
    switch (logType) {
        case engine::LogType::Error: return "Error";
        case engine::LogType::Assert: return "Assert";
        case engine::LogType::Warning: return "Warning";
        case engine::LogType::Log: return "Log";
        case engine::LogType::Exception: return "Exception";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

std::string FormatLogItem(engine::LogType logType, const std::optional<std::string>& logChannel,
                          std::string_view logMessage, std::string_view logStackTrace) {
    return "Log Type: " + std::string(LogTypeName(logType)) + "\nLog Channel: " + logChannel.value_or("") +
           "\nMessage: " + StripAllRichText(logMessage) + "\nStack Trace:\n" + std::string(logStackTrace) + "\n";
}

// The provider.

LogDisplayDataProvider::LogDisplayDataProvider(int maxLogItems)
    : _maxLogItems(maxLogItems),
      _subscription(engine::Console::MessageReceived().Subscribe(
          [this](const engine::LogMessage& message) { HandleLogMessage(message.text, {}, message.type); })) {
    // Puts the do-nothing handler in place, as calling an empty std::function would throw.
    SetOnNewLogItemAvailable({});
}

void LogDisplayDataProvider::SetOnNewLogItemAvailable(Handler handler) {
    _onNewLogItemAvailable = handler ? std::move(handler) : [](const LogDisplayDataItem&) {};
}

void LogDisplayDataProvider::HandleLogMessage(const std::string& message, const std::string& stackTrace,
                                              engine::LogType logType) {
    // Size tags go first, so that a channel mark behind one still begins the line.
    LogDisplayDataItem item{.logType = logType, .logMessage = StripRichTextSize(message), .logStackTrace = stackTrace};
    if (auto marked = SplitChannelMark(item.logMessage)) {
        item.logChannel = std::move(marked->first);
        item.logMessage = std::move(marked->second);
    }
    _logDisplayDataItems.push_back(item);
    // With a limit of 100, the 101st line pushes out the first. The handler gets the local item,
    // so it is unaffected by this removal or by a Clear.
    if (std::ssize(_logDisplayDataItems) > _maxLogItems) _logDisplayDataItems.pop_front();
    // A copy, since the handler may replace itself.
    const Handler handler = _onNewLogItemAvailable;
    handler(item);
}

std::vector<LogDisplayDataItem> LogDisplayDataProvider::GetLogsToDisplay() const {
    return {_logDisplayDataItems.begin(), _logDisplayDataItems.end()};
}

// The filters.

bool LogDisplayFilter::ApplyFiltersToItem(const std::vector<std::shared_ptr<LogDisplayFilter>>& filters,
                                          const LogDisplayDataItem& item) {
    // Null and disabled filters are skipped. The type is captured by value because the view is
    // used after this lambda returns.
    const auto enabledOf = [&](LogDisplayFilterType type) {
        return filters | std::views::filter([type](const auto& filter) {
                   return filter && filter->Enabled && filter->FilterType() == type;
               });
    };
    const auto shows = [&](const auto& filter) { return filter->CanShowLogItem(item); };
    // With no enabled Deny filter this passes, but with no enabled Allow filter the next test
    // fails and the item is hidden.
    if (!std::ranges::all_of(enabledOf(LogDisplayFilterType::Deny), shows)) return false;
    return std::ranges::any_of(enabledOf(LogDisplayFilterType::Allow), shows);
}

bool LogDisplayFilterSearchString::CanShowLogItem(const LogDisplayDataItem& item) const {
    // The search text is already in lower case, so only the item's side is converted here.
    if (!_searchString || item.logMessage.empty()) return true;
    if (base::Contains(base::ToLower(item.logMessage), *_searchString)) return true;
    return item.logChannel && base::Contains(base::ToLower(*item.logChannel), *_searchString);
}

void LogDisplayFilterSearchString::SetSearchString(std::string_view searchString) {
    _searchString = searchString.empty() ? std::nullopt : std::optional(base::ToLower(searchString));
}

// The console.

bool LogDisplay::AutoOpenOnErrors() {
    return base::Global<AutoOpen>().onErrors;
}

void LogDisplay::SetAutoOpenOnErrors(bool autoOpen) {
    // The getter reads this flag alone; the stored preference does not feed back into it here.
    base::Global<AutoOpen>().onErrors = autoOpen;
    engine::Application::Preferences().SetInt(kStoreKeyAutoOpenOnErrors, autoOpen ? 1 : 0);
}

void LogDisplay::Awake() {
    // Returning here leaves an unconnected console without a provider or a subscription.
    if (!_settings.connected) {
        engine::Destroy(&GetGameObject());
        return;
    }
    // The provider hears of each line first, so that a dialog opened for it lists it.
    _dataProvider = std::make_shared<LogDisplayDataProvider>(_settings.maxLogItems);
    if (_settings.dialogView) _settings.dialogView->Initialize(_dataProvider);
    Keep(engine::Console::MessageReceived().Subscribe([this](const engine::LogMessage& message) {
        ApplicationOnLogMessageReceived(message.text, {}, message.type);
    }));
}

void LogDisplay::ToggleLogDisplayView() {
    if (!_settings.dialogView) return;
    // The scroll is started after hiding as well as after showing.
    _settings.dialogView->Show(!_settings.dialogView->IsShowing());
    StartRoutine(ScrollToLatestAfter(_settings.dialogView, 0.1f));
}

// The handle is taken by value so that the routine keeps its own copy across the wait, and tested
// afterwards because the dialog may be destroyed meanwhile.
base::Routine LogDisplay::ScrollToLatestAfter(engine::Handle<UILogDisplayDialogView> dialogView, float seconds) {
    co_yield base::WaitForSeconds(seconds);
    if (dialogView) dialogView->ScrollToLatest();
}

void LogDisplay::ApplicationOnLogMessageReceived(const std::string& /*condition*/, const std::string& /*stackTrace*/,
                                                 engine::LogType logType) {
    using enum engine::LogType;
    const bool isError = logType == Error || logType == Assert || logType == Exception;
    // The IsShowing test matters because the call toggles: without it, a second error would close
    // the dialog that the first one opened.
    if (AutoOpenOnErrors() && isError && _settings.dialogView && !_settings.dialogView->IsShowing())
        ToggleLogDisplayView();
}

void LogDisplayTriggerButton::Start() {
    engine::Destroy(&GetGameObject());
}

}  // namespace VeskEngineCore
