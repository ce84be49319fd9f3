// How the attribution strategy sets up the attribution provider's SDK: the app token, the app secret, the SDK's
// switches, the bound of the queue of events tracked before the session starts, and each event's token.
//
//     AdjustSettings::Builder builder(appToken, secretId, info1, info2, info3, info4);
//     builder.AppOpenToken("k3x9a1");
//     builder.AddCustomEvent("boss_beaten", "q8w2e4");
//     const auto settings = builder.Build();
#pragma once

#include <memory>

#include "base/time/TimeSpan.h"
#include "base/values/OrderedMap.h"
#include "kit/metrics/acquisition/UATypes.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/providers/attribution/AttributionSdk.h"

namespace Qorva::UserAcquisition {

using Token = std::optional<std::string>;
/// Event name to event token. A name may be present without a token.
using EventTokens = base::OrderedMap<std::string, Token>;

/// The seam between the attribution strategy and the SDK. Main thread only.
class AdjustWrapperBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.UserAcquisition.AdjustWrapperBase";

    virtual ~AdjustWrapperBase() = default;

    /// Names the wrapper in traces.
    virtual std::string ToString() const = 0;

    /// The object through which the SDK delivers its callbacks.
    virtual engine::Handle<engine::GameObject> CreateAdjustSceneObject() = 0;
    virtual void AddPurchaseComponent(engine::Handle<engine::GameObject> sceneObject) = 0;
    /// Starts the SDK.
    virtual void Initialize(providers::AttributionConfig config) = 0;
    virtual void AddSessionCallbackParameter(const std::string& key, const std::string& value) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void TrackEvent(providers::AttributionEvent event) = 0;
};

/// One property per predefined event, whose token is kept under the event's name. `TOwner` reads with Get() and writes
/// with Put() by its own rule.
template <typename TOwner>
class TokenProperties {
public:
    Token AppOpenToken() const { return Self().Get(TrackerEvent::AppOpen); }
    void AppOpenToken(Token token) { Self().Put(TrackerEvent::AppOpen, std::move(token)); }
    Token RegistrationToken() const { return Self().Get(TrackerEvent::Registration); }
    void RegistrationToken(Token token) { Self().Put(TrackerEvent::Registration, std::move(token)); }
    Token FTUECompleteToken() const { return Self().Get(TrackerEvent::FTUEComplete); }
    void FTUECompleteToken(Token token) { Self().Put(TrackerEvent::FTUEComplete, std::move(token)); }
    Token PurchaseToken() const { return Self().Get(TrackerEvent::Purchase); }
    void PurchaseToken(Token token) { Self().Put(TrackerEvent::Purchase, std::move(token)); }
    Token PurchaseFailedToken() const { return Self().Get(TrackerEvent::PurchaseFailed); }
    void PurchaseFailedToken(Token token) { Self().Put(TrackerEvent::PurchaseFailed, std::move(token)); }
    Token PurchaseUnknownToken() const { return Self().Get(TrackerEvent::PurchaseUnknown); }
    void PurchaseUnknownToken(Token token) { Self().Put(TrackerEvent::PurchaseUnknown, std::move(token)); }
    Token PurchaseNotVerifiedToken() const { return Self().Get(TrackerEvent::PurchaseNotVerified); }
    void PurchaseNotVerifiedToken(Token token) { Self().Put(TrackerEvent::PurchaseNotVerified, std::move(token)); }
    Token AdjustDeviceTrackingToken() const { return Self().Get(TrackerEvent::AdjustDeviceTracking); }
    void AdjustDeviceTrackingToken(Token token) { Self().Put(TrackerEvent::AdjustDeviceTracking, std::move(token)); }
    Token GameUpdatedToken() const { return Self().Get(TrackerEvent::GameUpdated); }
    void GameUpdatedToken(Token token) { Self().Put(TrackerEvent::GameUpdated, std::move(token)); }
    Token TutorialCompleteToken() const { return Self().Get(TrackerEvent::TutorialComplete); }
    void TutorialCompleteToken(Token token) { Self().Put(TrackerEvent::TutorialComplete, std::move(token)); }
    Token LeveledUpToken() const { return Self().Get(TrackerEvent::LeveledUp); }
    void LeveledUpToken(Token token) { Self().Put(TrackerEvent::LeveledUp, std::move(token)); }

private:
    TOwner& Self() { return static_cast<TOwner&>(*this); }
    const TOwner& Self() const { return static_cast<const TOwner&>(*this); }
};

/// What the settings and their builder share.
struct AdjustSettingsValues {
    Token AppToken;
    std::int64_t SecretID = 0;
    std::int64_t Info1 = 0;
    std::int64_t Info2 = 0;
    std::int64_t Info3 = 0;
    std::int64_t Info4 = 0;
    bool EventBufferingEnabled = false;
    bool UsingPurchaseVerification = false;
    bool SendInBackground = false;
    std::shared_ptr<AdjustWrapperBase> AdjustWrapperOverride;
    std::int32_t MaxEventQueueSize = 500;
    bool DisableAdjustIfIDFAUnavailable = false;
    base::TimeSpan TrackingPermissionInterval = std::chrono::seconds(5);
    bool DisableAdjustSkAdNetwork = true;
    bool EnableQTrackAdjustEvents = false;
    EventTokens events;

    /// Whether the SDK is given the app secret: only when its id and all four parts are 1 or more.
    bool HasAppSecret() const { return SecretID >= 1 && Info1 >= 1 && Info2 >= 1 && Info3 >= 1 && Info4 >= 1; }
};

/// Immutable once built, but for the three switches that have setters. Its text shows no token and no secret.
class AdjustSettings : public AdjustSettingsValues {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.UserAcquisition.AdjustSettings";

    struct Builder : AdjustSettingsValues, TokenProperties<Builder> {
        explicit Builder(Token appToken) { AppToken = std::move(appToken); }
        Builder(Token appToken, std::int64_t secretId, std::int64_t info1, std::int64_t info2, std::int64_t info3,
                std::int64_t info4, bool disableAdjustSkAdNetwork = true, bool enableQTrackAdjustEvents = false)
            : AdjustSettingsValues{.AppToken = std::move(appToken),
                                   .SecretID = secretId,
                                   .Info1 = info1,
                                   .Info2 = info2,
                                   .Info3 = info3,
                                   .Info4 = info4,
                                   .DisableAdjustSkAdNetwork = disableAdjustSkAdNetwork,
                                   .EnableQTrackAdjustEvents = enableQTrackAdjustEvents} {}

        /// A predefined event's name is refused, with a logged error; another name's token is replaced.
        void AddCustomEvent(const std::string& eventName, Token eventToken);
        std::shared_ptr<AdjustSettings> Build() const;

        Token Get(TrackerEvent event) const;
        void Put(TrackerEvent event, Token token) { events.Set(base::NameOf(event), std::move(token)); }
    };

    /// Without a token, with which no session starts.
    AdjustSettings() = default;
    explicit AdjustSettings(AdjustSettingsValues values) : AdjustSettingsValues(std::move(values)) {}

    /// Absent for a name that has none.
    Token GetEventToken(std::string_view eventName) const;
    /// Also for a name that is present without a token.
    bool HasEventDefinition(std::string_view eventName) const { return events.Find(std::string(eventName)) != nullptr; }
    /// What can be logged: the switches and the number of events, never the token or the secret.
    std::string ToString() const;

    bool AllowAdServicesInfoReading = false;
};

namespace ExternalFacades {
class TrackServiceBase;
}

/// The options of a strategy made without the container. A token, once set, stays.
class AdjustOptions : public TokenProperties<AdjustOptions> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.UserAcquisition.AdjustOptions";

    explicit AdjustOptions(Token appToken, std::shared_ptr<ExternalFacades::TrackServiceBase> trackService = nullptr)
        : _appToken(std::move(appToken)), _trackService(std::move(trackService)) {}

    Token PurchaseNotVerified() const { return PurchaseNotVerifiedToken(); }
    void PurchaseNotVerified(Token token) { PurchaseNotVerifiedToken(std::move(token)); }

    /// A predefined event's name, and a name that has a token already, are refused with a logged error.
    AdjustOptions& AddCustomEvent(const std::string& eventName, Token eventToken);
    Token GetEventToken(std::string_view eventName) const;
    bool HasEventDefinition(std::string_view eventName) const {
        return _events.Find(std::string(eventName)) != nullptr;
    }
    AdjustOptions DeepClone() const { return *this; }

    Token Get(TrackerEvent event) const { return GetEventToken(base::NameOf(event)); }
    void Put(TrackerEvent event, Token token) { Add(base::NameOf(event), std::move(token)); }

    const Token& AppToken() const { return _appToken; }
    const std::shared_ptr<ExternalFacades::TrackServiceBase>& TrackService() const { return _trackService; }

    bool EventBufferingEnabled = false;
    bool UsingPurchaseVerification = false;
    bool SendInBackground = false;

private:
    void Add(const std::string& eventName, Token eventToken);

    Token _appToken;
    std::shared_ptr<ExternalFacades::TrackServiceBase> _trackService;
    EventTokens _events;
};

}  // namespace Qorva::UserAcquisition
