// The fixture of the analytics tests: the kit's container with the analytics module over a real service client, and a
// track service that writes down every call it is given.
#pragma once

#include "kit/foundation/preferences/PreferencesBase.h"
#include "kit/metrics/analytics/AnalyticsPackage.h"
#include "tests/support/services/ServicesTest.h"

namespace Qorva::Analytics {

/// Accepts everything at once.
class RecordingTrackService final : public Track::TrackServiceBase {
public:
    void SendImmediately() override { ++sends; }
    base::Task<Result<>> Log(Track::TrackCallArgs call) override {
        calls.push_back(std::move(call));
        return base::CompletedTask(outcome);
    }
    base::Task<Result<Track::TrackEventError>> LogEvent(Track::TrackEventPtr trackEvent) override {
        if (throwFromLogEvent) throw throwFromLogEvent;
        events.push_back(std::move(trackEvent));
        return base::CompletedTask(Result<Track::TrackEventError>());
    }
    std::optional<std::int64_t> InitializeAppLoadId(std::string_view action, bool) override {
        appLoadActions.push_back("initialize " + std::string(action));
        return 1;
    }
    std::optional<std::int64_t> RefreshAppLoadId(std::string_view action, bool) override {
        appLoadActions.push_back("refresh " + std::string(action));
        return 1;
    }

    base::Task<Track::SendKeyResult> BuildSendKey(Track::BuildSendKeyArgs) override {
        return Unused<Track::SendKeyResult>();
    }
    base::Task<Track::SendKeyResult> RebuildSendKey(Track::RebuildSendKeyArgs) override {
        return Unused<Track::SendKeyResult>();
    }
    base::Task<Track::AnalyticsFlowResult> GetAnalyticsFlow(Track::Text) override {
        return Unused<Track::AnalyticsFlowResult>();
    }
    base::Task<Track::AnalyticsFlowResult> GetSandboxAndAnalyticsFlow(Track::Text) override {
        return Unused<Track::AnalyticsFlowResult>();
    }
    base::Task<Result<>> LogConversionValue(std::int32_t) override { return Unused<Result<>>(); }
    base::Task<Result<>> LogIosAppTrackingTransparencyConsent(Track::Text, Track::Text) override {
        return Unused<Result<>>();
    }
    base::Task<Result<>> LogIosAdNetworkAttributionRegistration() override { return Unused<Result<>>(); }
    base::Task<Track::TrackMultiResult> LogMulti(std::vector<Track::TrackCallPtr>) override {
        return Unused<Track::TrackMultiResult>();
    }
    base::Task<Track::TrackMultiResult> LogMultiCount(std::vector<Track::TrackCallPtr>) override {
        return Unused<Track::TrackMultiResult>();
    }
    base::Task<Track::LogBatchOutcome> LogBatch(std::vector<Track::TrackCallPtr>) override {
        return Unused<Track::LogBatchOutcome>();
    }
    base::Task<Track::LogEventsOutcome> LogEvents(std::vector<Track::TrackEventPtr>) override {
        return Unused<Track::LogEventsOutcome>();
    }
    std::shared_ptr<const Track::TrackCallFactoryBase> GetTrackCallFactory() const override { return nullptr; }
    std::optional<std::int64_t> AppLoadId() override { return 1; }
    std::optional<std::int64_t> CurrentAppLoadId() override { return 1; }

    std::vector<Track::TrackCallArgs> calls;
    std::vector<Track::TrackEventPtr> events;
    std::vector<std::string> appLoadActions;
    int sends = 0;
    Result<> outcome;
    /// Thrown as it stands, not as a standard exception, when set.
    int throwFromLogEvent = 0;

private:
    template <typename T>
    static base::Task<T> Unused() {
        return base::FaultedTask<T>(std::make_exception_ptr(base::NotSupportedException("Not used by analytics.")));
    }
};

/// "count session=30 backgrounded/background", "install QisGameAccount", "session online", and the like.
std::string Describe(const Track::TrackCallArgs& call);
/// The levels present, joined by "/"; an absent one between them is "-".
std::string Describe(const std::optional<Track::Taxonomy>& taxonomy);

class AnalyticsTest : public test::ServicesTest {
protected:
    AnalyticsTest() { BuildAnalytics(); }

    /// The container anew, in the same process, with these settings.
    void BuildAnalytics(std::function<void(AnalyticsSettings::Builder&)> change = {},
                        std::function<void(Qdk::Builder&)> moreModules = {});
    /// As after the process was killed and started again.
    void RestartProcess(std::function<void(AnalyticsSettings::Builder&)> change = {}) {
        Restart();
        BuildAnalytics(std::move(change));
    }

    std::shared_ptr<AnalyticsServiceBase> Analytics() { return Get<AnalyticsPackageBase>()->AnalyticsService(); }
    IApplicationLifecycleProducer& Lifecycle() { return *Get<IApplicationLifecycleProducer>(); }
    PreferencesBase& Preferences() { return *Get<PreferencesBase>(); }
    std::string Key(std::string_view subKey) const {
        return "Qorva_Metrics_Analytics_" + std::string(subKey) + "_" + kAppId;
    }

    /// What the track service was given since the last call, package versions left out.
    std::vector<std::string> TakeCalls();
    /// The calls themselves since the last TakeCalls(), all of them.
    std::vector<Track::TrackCallArgs> NewCalls() const;
    template <typename TArgs>
    std::vector<TArgs> NewCallsOf() const {
        std::vector<TArgs> found;
        for (const auto& call : NewCalls())
            if (const auto* args = std::get_if<TArgs>(&call)) found.push_back(*args);
        return found;
    }

    /// "value kingdom/phylum/class/family[/genus]" of each count of `counter` since the last look, which this is.
    std::vector<std::string> Counts(std::string_view counter);

    std::shared_ptr<RecordingTrackService> track;

private:
    std::size_t _taken = 0;
};

}  // namespace Qorva::Analytics
