/*
 * Turns attribution events into count records and passes them, with the association, conversion
 * and consent calls, to the kit's track service. Each record type starts from Count, which fills
 * the shared fields, and adds its own detail; TrackService::LogEvent then asks the record for that
 * count and builds a track event from it. The base class supplies fallback LogAssociate forms,
 * while TrackService overrides the eight-text form and hands the result of its logging calls to
 * IgnoreErrors.
 */
#include "kit/metrics/acquisition/ExternalTrackService.h"

#include <limits>

#include "base/errors/Exception.h"
#include "kit/foundation/conversion/StringUtil.h"
#include "kit/logger/Log.h"
#include "kit/services/common/results/ServiceUtils.h"
#include "kit/services/track/TrackEventBuilder.h"

namespace Qorva::UserAcquisition::ExternalFacades {

namespace {

constexpr std::string_view kAssociateSignature =
    "LogAssociate(string key, string value1, string kingdom, string phylum, string clazz, string family, string "
    "genus, string value4)";

}  // namespace

// EventName goes in twice, as the name of the event and as its counter, so a revenue record has
// count.qtrack_adjust_revenue in both. The install time travels as the count's value; Phylum,
// Class, Family and Genus stay absent for the record types to fill.
QTrackCountTaxonomy QTrackAdjustRecord::Count() const {
    return {.EventName = EventName,
            .EventVersion = EventVersion,
            .Counter = EventName,
            .Kingdom = AdjustEventName,
            .Value = AppInstallTs,
            .ClientDeviceTs = ClientDeviceTs};
}

QTrackCountTaxonomy QTrackAdjustEventToken::ToQTrackCountTaxonomy() const {
    auto count = Count();
    count.Phylum = AdjustEventToken;
    return count;
}

// With an AdjustEventName of Purchase, an amount of 4.99 and the code USD, the count has kingdom
// Purchase, phylum 4.99 and family USD.
QTrackCountTaxonomy QTrackAdjustEventRevenue::ToQTrackCountTaxonomy() const {
    auto count = Count();
    count.Phylum = StringUtil::ToStringInvariant(RevenueAmount);
    count.Family = CurrencyCode;
    return count;
}

QTrackCountTaxonomy QTrackAdjustEventCallbackParameter::ToQTrackCountTaxonomy() const {
    auto count = Count();
    count.Phylum = CallbackKey;
    count.Class = CallbackValue;
    count.Genus = CallbackDictionary;
    return count;
}

// Drops value4, since the seven-text form has no place for it. An implementation has to override
// at least one of the two forms: with neither, this call warns and then ends in the exception
// below.
void TrackServiceBase::LogAssociate(const Text& key, const Text& value1, const Text& kingdom, const Text& phylum,
                                    const Text& clazz, const Text& family, const Text& genus, const Text&) {
    Log<TrackServiceBase>::Warn("[Deprecation Notice] Please implement {0}", kAssociateSignature);
    LogAssociate(key, value1, kingdom, phylum, clazz, family, genus);
}

void TrackServiceBase::LogAssociate(const Text&, const Text&, const Text&, const Text&, const Text&, const Text&,
                                    const Text&) {
    Log<TrackServiceBase>::Error("Please implement {0}", kAssociateSignature);
    throw base::NotImplementedException(
        "LogAssociate not implemented, no data sent to qTrack for the install/dau (adjust_device_tracking) stat");
}

}  // namespace Qorva::UserAcquisition::ExternalFacades

namespace Qorva::UserAcquisition::ExternalFacades::Implementations {

void TrackService::LogAssociate(const Text& key, const Text& value1, const Text& kingdom, const Text& phylum,
                                const Text& clazz, const Text& family, const Text& genus, const Text& value4) {
    ServiceUtils::IgnoreErrors(
        _trackService->LogAssociate({.attribute = key,
                                     .value1 = value1,
                                     .taxonomy = Track::Taxonomy(kingdom, phylum, clazz, family, genus),
                                     .value4 = value4}));
}

void TrackService::LogConversionValue(std::int32_t value) {
    ServiceUtils::IgnoreErrors(_trackService->LogConversionValue(value));
}

void TrackService::LogIosAdNetworkAttributionRegistration() {
    ServiceUtils::IgnoreErrors(_trackService->LogIosAdNetworkAttributionRegistration());
}

void TrackService::LogIosAppTrackingTransparencyConsent(const Text& attAuthStatus, const Text& attSurface) {
    ServiceUtils::IgnoreErrors(_trackService->LogIosAppTrackingTransparencyConsent(attAuthStatus, attSurface));
}

void TrackService::LogIosAppTrackingTransparencyConsent(const Text& attSurface) {
    ServiceUtils::IgnoreErrors(_trackService->LogIosAppTrackingTransparencyConsent(attSurface));
}

// An app-load id of 0 stays distinct from having none, which a fallback of 0 would hide.
std::int64_t TrackService::CurrentAppLoadId() const {
    return _trackService->CurrentAppLoadId().value_or(std::numeric_limits<std::int64_t>::min());
}

void TrackService::LogEvent(const QTrackTaxonomy& record) {
    const QTrackCountTaxonomy count = record.ToQTrackCountTaxonomy();
    Track::TrackEventBuilder builder(count.EventName.value_or(""), count.EventVersion.value_or(""));
    // A field that the record left absent adds no datum, so a token record without a token has no
    // phylum rather than an empty one.
    builder.DatumIfSet("counter", count.Counter)
        .DatumIfSet("kingdom", count.Kingdom)
        .DatumIfSet("phylum", count.Phylum)
        .DatumIfSet("family", count.Family)
        .DatumIfSet("class", count.Class)
        .DatumIfSet("value", count.Value)
        .DatumIfSet("genus", count.Genus);
    ServiceUtils::IgnoreErrors(_trackService->LogEvent(builder.Build()));
}

}  // namespace Qorva::UserAcquisition::ExternalFacades::Implementations
