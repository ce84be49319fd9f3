// The in-app log console: the engine's log lines as items, the filters that choose among them, and the component that
// would connect them to the console's dialog.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/events/Subscription.h"
#include "platform/engine/Console.h"
#include "platform/engine/scene/Component.h"

namespace VeskEngineCore {

class UILogDisplayDialogView;

/// "Error", "Assert", "Warning", "Log" or "Exception".
std::string_view LogTypeName(engine::LogType logType);

/// Lists the type, the channel, the message without rich text and the stack trace, one to a line.
std::string FormatLogItem(engine::LogType logType, const std::optional<std::string>& logChannel,
                          std::string_view logMessage, std::string_view logStackTrace);

struct LogDisplayDataItem {
    engine::LogType logType = engine::LogType::Log;
    /// From the mark at the beginning of the line.
    std::optional<std::string> logChannel;
    /// Without size tags and without the channel mark.
    std::string logMessage;
    std::string logStackTrace;

    std::string ToString() const { return FormatLogItem(logType, logChannel, logMessage, logStackTrace); }
};

class ILogDisplayDataProvider {
public:
    using Handler = std::function<void(const LogDisplayDataItem&)>;

    virtual ~ILogDisplayDataProvider() = default;
    /// Never empty.
    virtual const Handler& OnNewLogItemAvailable() const = 0;
    /// An empty handler stands for one that does nothing.
    virtual void SetOnNewLogItemAvailable(Handler handler) = 0;
    /// Oldest first.
    virtual std::vector<LogDisplayDataItem> GetLogsToDisplay() const = 0;
    virtual void Clear() = 0;
};

/// Collects the lines of the engine's console from when it is made until it is destroyed, keeping the newest ones.
/// Main thread only.
class LogDisplayDataProvider final : public ILogDisplayDataProvider {
public:
    /// A line that begins with "[ " + channel + " ] " is of that channel.
    static constexpr std::string_view kLogChannelRegex = "^\\[ ([^]]*) \\] ";

    explicit LogDisplayDataProvider(int maxLogItems);
    LogDisplayDataProvider(const LogDisplayDataProvider&) = delete;
    LogDisplayDataProvider& operator=(const LogDisplayDataProvider&) = delete;

    const Handler& OnNewLogItemAvailable() const override { return _onNewLogItemAvailable; }
    void SetOnNewLogItemAvailable(Handler handler) override;
    std::vector<LogDisplayDataItem> GetLogsToDisplay() const override;
    void Clear() override { _logDisplayDataItems.clear(); }

    void HandleLogMessage(const std::string& message, const std::string& stackTrace, engine::LogType logType);

private:
    std::deque<LogDisplayDataItem> _logDisplayDataItems;
    int _maxLogItems;
    Handler _onNewLogItemAvailable;
    base::Subscription _subscription;
};

enum class LogDisplayFilterType { Allow, Deny };

/// An item is hidden when some enabled Deny filter cannot show it; otherwise it is shown when some enabled Allow filter
/// can.
class LogDisplayFilter {
public:
    virtual ~LogDisplayFilter() = default;

    virtual LogDisplayFilterType FilterType() const = 0;
    virtual bool CanShowLogItem(const LogDisplayDataItem& item) const = 0;

    static bool ApplyFiltersToItem(const std::vector<std::shared_ptr<LogDisplayFilter>>& filters,
                                   const LogDisplayDataItem& item);

    bool Enabled = true;
};

class LogDisplayFilterLogType final : public LogDisplayFilter {
public:
    explicit LogDisplayFilterLogType(engine::LogType logType) : LogType(logType) {}

    LogDisplayFilterType FilterType() const override { return LogDisplayFilterType::Allow; }
    bool CanShowLogItem(const LogDisplayDataItem& item) const override { return item.logType == LogType; }

    engine::LogType LogType;
};

/// Shows the items whose message or channel contains the search text, in any case, and those without a message.
class LogDisplayFilterSearchString final : public LogDisplayFilter {
public:
    LogDisplayFilterType FilterType() const override { return LogDisplayFilterType::Deny; }
    bool CanShowLogItem(const LogDisplayDataItem& item) const override;

    /// An empty text searches for nothing.
    void SetSearchString(std::string_view searchString);
    const std::optional<std::string>& SearchString() const { return _searchString; }

private:
    std::optional<std::string> _searchString;  // Lower-cased.
};

/// Players are not to see the console: unless it is made connected, it removes its object as soon as it is created.
/// A connected one collects the engine's lines for its dialog from then on, and may open it when an error is logged.
class LogDisplay final : public engine::Component {
public:
    static constexpr int kDefaultMaxLogItems = 100;
    static constexpr std::string_view kStoreKeyAutoOpenOnErrors = "uilogdisplay::aooe";

    struct Settings {
        engine::Handle<UILogDisplayDialogView> dialogView;
        int maxLogItems = kDefaultMaxLogItems;
        bool connected = false;
    };

    /// Off at the beginning of every run.
    static bool AutoOpenOnErrors();
    /// Also stores it, as 1 or 0.
    static void SetAutoOpenOnErrors(bool autoOpen);
    /// What the trigger button calls. Players are not to see the console, so it does nothing.
    static void ToggleLogDisplay() {}

    explicit LogDisplay(Settings settings) : _settings(std::move(settings)) {}

    /// Shows the dialog when it is hidden and hides it when it shows, then scrolls it to the latest line.
    void ToggleLogDisplayView();
    void ApplicationOnLogMessageReceived(const std::string& condition, const std::string& stackTrace,
                                         engine::LogType logType);

private:
    void Awake() override;
    static base::Routine ScrollToLatestAfter(engine::Handle<UILogDisplayDialogView> dialogView, float seconds);

    Settings _settings;
    std::shared_ptr<LogDisplayDataProvider> _dataProvider;
};

/// Players are not to see the console, so it removes its object when it starts.
class LogDisplayTriggerButton final : public engine::Component {
public:
    void OnClickTriggerButton() { LogDisplay::ToggleLogDisplay(); }

private:
    void Start() override;
};

}  // namespace VeskEngineCore
