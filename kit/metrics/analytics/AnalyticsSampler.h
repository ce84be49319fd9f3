// AnalyticsSampler: the veto point of the non-critical reports. Before sending one, the analytics service asks; the
// answer is the default (the settings' TrackNonCritical) unless the subscribers of the matching veto event change it.
//
//     auto token = sampler->Veto<CountSamplerEventArgs>().Subscribe([](CountSamplerEventArgs& args) {
//         if (args.counter == "noisy") args.tracked = false;
//     });
//     if (sampler->ShouldTrackCount(counter, parameters)) ...
#pragma once

#include <atomic>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/events/Event.h"
#include "kit/foundation/util/Disposable.h"
#include "kit/metrics/analytics/AnalyticsTypes.h"

namespace Qorva::Analytics {

/// The base of every veto record: whether the report is sent, at first the sampler's default. Handlers run in
/// subscription order on the same record, so the last writer of `tracked` decides.
struct SamplerBaseEventArgs {
    bool tracked = true;
};

// One record per veto event.

struct GameLanguageSamplerEventArgs : SamplerBaseEventArgs {};
struct LevelUpSamplerEventArgs : SamplerBaseEventArgs {};
struct FtueCompletedSamplerEventArgs : SamplerBaseEventArgs {};
struct TutorialCompletedSamplerEventArgs : SamplerBaseEventArgs {
    std::string tutorialName;
};
/// The record keeps its own copy of the caller's list, so a handler may keep it.
struct CountSamplerEventArgs : SamplerBaseEventArgs {
    CountSamplerEventArgs(bool tracked, std::string counter, std::span<const std::string> parameters)
        : SamplerBaseEventArgs{tracked},
          counter(std::move(counter)),
          parameters(parameters.begin(), parameters.end()) {}
    std::string counter;
    std::vector<std::string> parameters;
};
/// Like CountSamplerEventArgs, a copy of the caller's list.
struct GameActionSamplerEventArgs : SamplerBaseEventArgs {
    GameActionSamplerEventArgs(bool tracked, std::string gameAction, std::span<const std::string> parameters)
        : SamplerBaseEventArgs{tracked},
          gameAction(std::move(gameAction)),
          parameters(parameters.begin(), parameters.end()) {}
    std::string gameAction;
    std::vector<std::string> parameters;
};
struct LocalNotificationSamplerEventArgs : SamplerBaseEventArgs {
    std::string templateName;
};
struct PushNotificationSamplerEventArgs : SamplerBaseEventArgs {};
struct GameEconomyActionSamplerEventArgs : SamplerBaseEventArgs {
    std::string currency;
    std::string categoryAndFeaturePath;
};
struct TrackFrameTimeSamplerEventArgs : SamplerBaseEventArgs {
    Analytics::GamePhase gamePhase{};
    std::string userData;
};
struct RecordedEventSamplerEventArgs : SamplerBaseEventArgs {
    std::string eventName;
    Analytics::GamePhase gamePhase{};
    std::string userData;
};

/// Usable from any thread. A veto handler's exception is not caught: it reaches whoever asked.
class AnalyticsSamplerBase : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.Analytics.AnalyticsSamplerBase";

    virtual bool DefaultTrackNonCritical() const = 0;
    virtual void SetDefaultTrackNonCritical(bool value) = 0;

    template <typename TArgs>
    const base::Event<TArgs&>& Veto() const {
        return std::get<base::Event<TArgs&>>(_vetoes);
    }

protected:
    std::tuple<base::Event<GameLanguageSamplerEventArgs&>, base::Event<LevelUpSamplerEventArgs&>,
               base::Event<FtueCompletedSamplerEventArgs&>, base::Event<TutorialCompletedSamplerEventArgs&>,
               base::Event<CountSamplerEventArgs&>, base::Event<GameActionSamplerEventArgs&>,
               base::Event<LocalNotificationSamplerEventArgs&>, base::Event<PushNotificationSamplerEventArgs&>,
               base::Event<GameEconomyActionSamplerEventArgs&>, base::Event<TrackFrameTimeSamplerEventArgs&>,
               base::Event<RecordedEventSamplerEventArgs&>>
        _vetoes;
};

/// Once disposed, every query fails a precondition and gives the default without asking anybody.
class AnalyticsSampler final : public AnalyticsSamplerBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.Analytics.AnalyticsSampler";

    explicit AnalyticsSampler(bool trackNonCritical) { SetDefaultTrackNonCritical(trackNonCritical); }

    bool DefaultTrackNonCritical() const override { return _defaultTrackNonCritical; }
    void SetDefaultTrackNonCritical(bool value) override { _defaultTrackNonCritical = value; }

    bool ShouldTrackGameLanguage() const;
    bool ShouldTrackLevelUp() const;
    bool ShouldTrackFtueCompleted() const;
    bool ShouldTrackTutorialCompleted(std::string_view tutorialName) const;
    bool ShouldTrackCount(std::string_view counter, std::span<const std::string> parameters) const;
    bool ShouldTrackGameAction(std::string_view gameAction, std::span<const std::string> parameters) const;
    bool ShouldTrackLocalNotification(std::string_view templateName) const;
    bool ShouldTrackPushNotification() const;
    bool ShouldTrackGameEconomyAction(std::string_view currency, std::string_view categoryAndFeaturePath) const;
    bool ShouldTrackFrameTime(GamePhase gamePhase, std::string_view userData) const;
    bool ShouldTrackRecordedEvent(GamePhase gamePhase, std::string_view userData, std::string_view eventName) const;

private:
    /// `operation` names the query in the text of a query after disposal; `make` builds the record from the default.
    template <typename TArgs, typename TMake>
    bool Ask(std::string_view operation, const TMake& make) const;

    std::atomic<bool> _defaultTrackNonCritical = true;
};

}  // namespace Qorva::Analytics
