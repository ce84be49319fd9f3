// AttributionSdk: stands in for the attribution provider's SDK, which does not exist on a desktop. It contacts nobody:
// it keeps what it is given, and confirms each tracked event on a later frame through the configuration's callbacks.
// A test reads what it was given and can make the events that follow fail.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace providers {

enum class AttributionLogLevel { Verbose = 1, Debug = 2, Info = 3, Warn = 4, Error = 5, Assert = 6 };
enum class AttributionEnvironment { Sandbox = 0, Production = 1 };

struct AttributionEventSuccess {
    std::string message;
    std::string eventToken;
    /// The SDK's own id of this device.
    std::string adid;
};

struct AttributionEventFailure {
    std::string message;
    std::string eventToken;
    std::string adid;
    bool willRetry = false;
};

struct AttributionData {
    std::string trackerName;
    std::string network;
    std::string campaign;
    std::string adid;
};

struct AttributionAppSecret {
    std::int64_t secretId = 0;
    std::int64_t info1 = 0;
    std::int64_t info2 = 0;
    std::int64_t info3 = 0;
    std::int64_t info4 = 0;
};

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool eventBuffering = false;
    bool sendInBackground = false;
    bool allowAdServicesInfoReading = false;
    bool skAdNetworkHandling = true;
    std::optional<AttributionAppSecret> appSecret;
    // Each callback may be empty. They run on the main thread, in a later frame than the call that caused them.
    std::function<void(const AttributionEventSuccess&)> onEventSuccess;
    std::function<void(const AttributionEventFailure&)> onEventFailure;
    std::function<void(const AttributionData&)> onAttributionChanged;
    std::function<void(const std::string& url)> onDeferredDeepLink;
};

struct AttributionEvent {
    std::string eventToken;
    std::optional<std::pair<double, std::string>> revenue;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
};

/// Main thread only.
class AttributionSdk {
public:
    static AttributionSdk& Shared();

    /// The first start wins; later ones are ignored, as the SDK does. The first event after it brings the first
    /// attribution.
    void Start(AttributionConfig config);
    void SetEnabled(bool enabled) { _enabled = enabled; }
    void AddSessionCallbackParameter(std::string key, std::string value);
    /// While started and enabled, the event is confirmed, or failed, in the next frame. Otherwise it is dropped.
    void TrackEvent(AttributionEvent event);

    bool IsStarted() const { return _config.has_value(); }
    bool IsEnabled() const { return _enabled; }
    /// Null before Start().
    const AttributionConfig* Config() const { return _config ? &*_config : nullptr; }
    /// In the order they were set; a key set again keeps its place and takes the new value.
    const std::vector<std::pair<std::string, std::string>>& SessionParameters() const { return _sessionParameters; }
    /// Every event it accepted, in order.
    const std::vector<AttributionEvent>& Events() const { return _events; }
    /// The id that success data carries.
    const std::string& Adid() const { return _adid; }

    /// The events tracked from now on fail with `message`; none stops that.
    void SetFailure(std::optional<std::string> message) { _failure = std::move(message); }

private:
    std::optional<AttributionConfig> _config;
    bool _enabled = true;
    bool _attributed = false;
    std::vector<std::pair<std::string, std::string>> _sessionParameters;
    std::vector<AttributionEvent> _events;
    std::optional<std::string> _failure;
    std::string _adid = "0f3c2a91d7e84b6c9a15e2d4b8c7f061";
};

}  // namespace providers
