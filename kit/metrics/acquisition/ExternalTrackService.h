// The narrow face of the track service that user acquisition sees: the device association, the conversion and
// consent calls, the current app-load id, and the count records that mirror each attribution event.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/services/track/TrackServiceBase.h"

namespace Qorva::UserAcquisition::ExternalFacades {

using Text = std::optional<std::string>;

/// A mirror record in the shape of a count.
struct QTrackCountTaxonomy {
    Text EventName;
    Text EventVersion;
    Text Counter;
    Text Kingdom;
    Text Phylum;
    Text Class;
    Text Family;
    Text Genus;
    std::optional<std::int64_t> Value;
    std::optional<std::int64_t> ClientDeviceTs;
};

class QTrackTaxonomy {
public:
    virtual ~QTrackTaxonomy() = default;
    virtual QTrackCountTaxonomy ToQTrackCountTaxonomy() const = 0;
};

/// What every mirror record of an attribution event carries.
struct QTrackAdjustRecord : QTrackTaxonomy {
    QTrackAdjustRecord(std::string eventName, std::string eventVersion)
        : EventName(std::move(eventName)), EventVersion(std::move(eventVersion)) {}

    const std::string EventName;
    const std::string EventVersion;
    Text AdjustEventName;
    std::optional<std::int64_t> AppInstallTs;
    std::optional<std::int64_t> ClientDeviceTs;

protected:
    /// With the fields above.
    QTrackCountTaxonomy Count() const;
};

/// The token that an attribution event was sent with.
struct QTrackAdjustEventToken final : QTrackAdjustRecord {
    QTrackAdjustEventToken() : QTrackAdjustRecord("count.qtrack_adjust_event_token", "1.0.0") {}
    QTrackCountTaxonomy ToQTrackCountTaxonomy() const override;

    Text AdjustEventToken;
};

/// The revenue of an attribution event, as invariant text.
struct QTrackAdjustEventRevenue final : QTrackAdjustRecord {
    QTrackAdjustEventRevenue() : QTrackAdjustRecord("count.qtrack_adjust_revenue", "1.0.0") {}
    QTrackCountTaxonomy ToQTrackCountTaxonomy() const override;

    double RevenueAmount = 0;
    Text CurrencyCode;
};

/// An attribution event's transaction, or its own parameters as one JSON object.
struct QTrackAdjustEventCallbackParameter final : QTrackAdjustRecord {
    QTrackAdjustEventCallbackParameter() : QTrackAdjustRecord("count.qtrack_adjust_cb_param", "1.0.0") {}
    QTrackCountTaxonomy ToQTrackCountTaxonomy() const override;

    Text CallbackKey;
    Text CallbackValue;
    Text CallbackDictionary;
};

/// None of these waits for, or reads, what the track service answers.
class TrackServiceBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.UserAcquisition.ExternalFacades.TrackServiceBase";

    virtual ~TrackServiceBase() = default;

    /// Names the facade in traces.
    virtual std::string ToString() const = 0;

    /// Unless overridden, warns and calls the seven-text form.
    virtual void LogAssociate(const Text& key, const Text& value1, const Text& kingdom, const Text& phylum,
                              const Text& clazz, const Text& family, const Text& genus, const Text& value4);
    virtual void LogConversionValue(std::int32_t value) = 0;
    virtual void LogIosAdNetworkAttributionRegistration() = 0;
    virtual void LogIosAppTrackingTransparencyConsent(const Text& attAuthStatus, const Text& attSurface) = 0;
    virtual void LogIosAppTrackingTransparencyConsent(const Text& attSurface) = 0;
    /// Unless overridden, logs an error and throws base::NotImplementedException.
    virtual void LogAssociate(const Text& key, const Text& value1, const Text& kingdom, const Text& phylum,
                              const Text& clazz, const Text& family, const Text& genus);
    /// The smallest 64-bit value while the track service has none.
    virtual std::int64_t CurrentAppLoadId() const = 0;
    virtual void LogEvent(const QTrackTaxonomy& record) = 0;
};

}  // namespace Qorva::UserAcquisition::ExternalFacades

namespace Qorva::UserAcquisition::ExternalFacades::Implementations {

/// Over the kit's track service, which it keeps alive.
class TrackService final : public ExternalFacades::TrackServiceBase {
public:
    static constexpr std::string_view kTypeName =
        "Qorva.Metrics.UserAcquisition.ExternalFacades.Implementations.TrackService";

    explicit TrackService(std::shared_ptr<Track::TrackServiceBase> trackService)
        : _trackService(std::move(trackService)) {}

    std::string ToString() const override { return std::string(kTypeName); }

    void LogAssociate(const Text& key, const Text& value1, const Text& kingdom, const Text& phylum, const Text& clazz,
                      const Text& family, const Text& genus, const Text& value4) override;
    using ExternalFacades::TrackServiceBase::LogAssociate;
    void LogConversionValue(std::int32_t value) override;
    void LogIosAdNetworkAttributionRegistration() override;
    void LogIosAppTrackingTransparencyConsent(const Text& attAuthStatus, const Text& attSurface) override;
    void LogIosAppTrackingTransparencyConsent(const Text& attSurface) override;
    std::int64_t CurrentAppLoadId() const override;
    void LogEvent(const QTrackTaxonomy& record) override;

private:
    std::shared_ptr<Track::TrackServiceBase> _trackService;
};

}  // namespace Qorva::UserAcquisition::ExternalFacades::Implementations
