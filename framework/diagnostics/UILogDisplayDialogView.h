// The log console's dialog: the filtered list of lines, the details of one line and the menu of log channels.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/diagnostics/LogDisplay.h"
#include "framework/ui/betterscroll/UIBetterScroll.h"
#include "framework/ui/widgets/UIToggleStateButton.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Controls.h"

namespace VeskEngineCore {

/// One line of the list.
class UILogDisplayItemConfig final : public UIUtils::UIItemConfig {
public:
    using DetailsCallback = std::function<void(std::shared_ptr<const UILogDisplayItemConfig>)>;

    UILogDisplayItemConfig(engine::Prefab prefab, const LogDisplayDataItem& item, DetailsCallback detailsCallback)
        : UIUtils::UIItemConfig(std::move(prefab)),
          message(item.logMessage),
          stackTrace(item.logStackTrace),
          logType(item.logType),
          logChannel(item.logChannel),
          onDetailsClickedCallback(std::move(detailsCallback)) {}

    /// As a log item's.
    std::string ToString() const { return FormatLogItem(logType, logChannel, message, stackTrace); }

    std::string message;
    std::string stackTrace;
    engine::LogType logType;
    std::optional<std::string> logChannel;
    DetailsCallback onDetailsClickedCallback;
};

/// The sprites that stand for the log types.
struct LogTypeIcons {
    engine::Sprite info, warning, error;

    /// Leaves the image alone for a type without an icon.
    void Apply(engine::Image& image, engine::LogType logType) const;
};

/// A line in the list. Every outlet may be missing.
class UILogDisplayItemView final : public UIUtils::UIConfigurableItem<UILogDisplayItemConfig> {
public:
    static constexpr engine::Color kBackgroundColorDefault{0.5f, 0.5f, 0.5f, 1};
    static constexpr engine::Color kBackgroundColorWarning{1, 0.55f, 0, 0.25f};
    static constexpr engine::Color kBackgroundColorError{0.9f, 0, 0, 0.25f};

    struct Parts {
        engine::Handle<engine::Label> messageText, channelText;
        engine::Handle<engine::GameObject> channelHolder;
        engine::Handle<engine::Image> backgroundImage, logTypeIcon;
        LogTypeIcons icons;
    };

    explicit UILogDisplayItemView(Parts parts) : _parts(std::move(parts)) {}

    void Configure() override;
    void OnDetailsButtonClicked();

private:
    Parts _parts;
};

/// The whole of one line, over the list.
class UILogDisplayItemDetailsView final : public engine::Component {
public:
    struct Parts {
        engine::Handle<engine::Label> logChannelNameText, logMessageText, logStackTraceText, logTypeText;
        engine::Handle<engine::Image> logTypeIcon;
        LogTypeIcons icons;
    };

    explicit UILogDisplayItemDetailsView(Parts parts) : _parts(std::move(parts)) {}

    /// Throws through Assertions for a missing configuration or outlet.
    void ConfigureView(std::shared_ptr<const UILogDisplayItemConfig> config);
    void OnCopyButtonClicked() const;
    void OnCloseButtonClicked();

private:
    Parts _parts;
    std::shared_ptr<const UILogDisplayItemConfig> _config;
};

/// One log channel, to be switched on and off.
class UILogChannelToggleView final : public engine::Component {
public:
    struct Parts {
        engine::Handle<engine::Label> channelNameText;
        engine::Handle<engine::Toggle> toggle;
        /// Optional: shown while the channel is on, and while it is off.
        engine::Handle<engine::GameObject> enabledGo, disabledGo;
    };

    explicit UILogChannelToggleView(Parts parts) : _parts(std::move(parts)) {}

    /// Without its label or toggle the view removes itself.
    void Configure(const std::string& channelName, bool enabled);
    void ConfigureView();
    void OnToggleValueChanged(bool value);

private:
    void Awake() override;

    Parts _parts;
    std::string _logChannelName;
};

/// A toggle for every log channel. Without its outlets it removes itself when it becomes active.
class UILogChannelsMenuView final : public engine::Component {
public:
    struct Parts {
        engine::Handle<engine::GameObject> contentTransform;
        engine::Prefab logChannelTogglePrefab;
    };

    explicit UILogChannelsMenuView(Parts parts) : _parts(std::move(parts)) {}

    void ConfigureView();
    void OnCloseButtonClicked();

private:
    void OnEnable() override;

    Parts _parts;
};

/// Until Initialize() it lists nothing. It adds new lines only while it shows, and rebuilds its list on every show and
/// every change of filter. Main thread only.
class UILogDisplayDialogView final : public engine::Component {
public:
    static constexpr float kScrollSpeedPixelsPerSecond = 800;
    /// Of the message without its rich text, in UTF-16 units.
    static constexpr int kMaxMessageLengthForShortPrefab = 100;
    static constexpr int kMaxPooledItemsPerPrefab = 50;
    static constexpr int kNumPreloadedItemsPerPrefab = 10;

    struct Parts {
        engine::Handle<UIUtils::UIBetterScroll> scrollview;
        engine::Prefab logDisplayItemShortPrefab, logDisplayItemLongPrefab;
        engine::Handle<UIToggleStateButton> showInfoLevelLogsButton, showWarningLevelLogsButton,
            showErrorLevelLogsButton;
        engine::Handle<engine::InputField> searchBarInput;
        engine::Prefab logDisplayItemDetailsPrefab;
        engine::Handle<UIToggleStateButton> extrasMenuToggleButton;
        engine::Handle<engine::Toggle> autoOpenOnErrorsToggle;
        engine::Prefab channelsMenuPrefab;
    };

    explicit UILogDisplayDialogView(Parts parts);

    bool IsShowing() const;
    /// On show, rebuilds the list.
    void Show(bool show);
    /// Throws base::Exception without a provider. Without an outlet the dialog removes itself instead.
    void Initialize(std::shared_ptr<ILogDisplayDataProvider> dataProvider);
    void ConfigureView();
    /// Forgets the collected lines too.
    void Clear();
    void ClearLoadedLogItems();
    void ScrollToLatest();
    void ScrollToEarliest();

    void OnShowInfoLevelLogsToggled(bool show);
    void OnShowWarningLevelLogsToggled(bool show);
    void OnShowErrorLevelLogsToggled(bool show);
    void OnSearchBarTextChanged(const std::string& searchString);
    /// Every collected line, whatever the filters. With none, the clipboard keeps what it had.
    void OnCopyAllButtonClicked() const;
    void OnAutoOpenOnErrorsToggled(bool value);
    void OnChannelsButtonClicked();

    void TryAddItemView(const LogDisplayDataItem& dataItem);
    void OnNewLogItemAvailable(const LogDisplayDataItem& item);
    /// Throws through Assertions without a details template.
    void OnDetailsClickedCallback(std::shared_ptr<const UILogDisplayItemConfig> itemConfig);

private:
    void OnDestroy() override;

    Parts _parts;
    std::shared_ptr<ILogDisplayDataProvider> _dataProvider;
    ILogDisplayDataProvider::Handler _previousHandler;
    std::vector<std::shared_ptr<LogDisplayFilter>> _filters;
    std::shared_ptr<LogDisplayFilterLogType> _logLevelInfoFilter, _logLevelWarningFilter, _logLevelErrorFilter,
        _logLevelExceptionFilter;
    std::shared_ptr<LogDisplayFilterSearchString> _logSearchStringFilter;
};

}  // namespace VeskEngineCore
