// AnalyticsSampler: the veto point of the non-critical reports. Before sending one, the analytics service asks; the
// answer is the default (the settings' TrackNonCritical) unless the subscribers of the matching veto event change it.
//
//     auto token = sampler->Veto<CountSamplerEventArgs>().Subscribe([](CountSamplerEventArgs& args) {
//         if (args.counter == "noisy") args.tracked = false;
//     });
//     if (sampler->ShouldTrack<CountSamplerEventArgs>(counter, parameters)) ...
#pragma once

#include <atomic>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "base/events/Event.h"
#include "kit/foundation/util/Disposable.h"
#include "kit/metrics/analytics/AnalyticsTypes.h"

namespace Qorva::Analytics {

// One record per veto event. Handlers run in subscription order on the same record, so the last writer of `tracked`
// decides. `kName` follows "ShouldTrack" in the name of the query.

struct GameLanguageSamplerEventArgs {
    static constexpr std::string_view kName = "GameLanguage";
    bool tracked = true;
};
struct LevelUpSamplerEventArgs {
    static constexpr std::string_view kName = "LevelUp";
    bool tracked = true;
};
struct FtueCompletedSamplerEventArgs {
    static constexpr std::string_view kName = "FtueCompleted";
    bool tracked = true;
};
struct TutorialCompletedSamplerEventArgs {
    static constexpr std::string_view kName = "TutorialCompleted";
    bool tracked = true;
    std::string tutorialName;
};
/// The record keeps its own copy of the caller's list, so a handler may keep it.
struct CountSamplerEventArgs {
    static constexpr std::string_view kName = "Count";
    CountSamplerEventArgs(bool tracked, std::string counter, std::span<const std::string> parameters)
        : tracked(tracked), counter(std::move(counter)), parameters(parameters.begin(), parameters.end()) {}
    bool tracked = true;
    std::string counter;
    std::vector<std::string> parameters;
};
/// Like CountSamplerEventArgs, a copy of the caller's list.
struct GameActionSamplerEventArgs {
    static constexpr std::string_view kName = "GameAction";
    GameActionSamplerEventArgs(bool tracked, std::string gameAction, std::span<const std::string> parameters)
        : tracked(tracked), gameAction(std::move(gameAction)), parameters(parameters.begin(), parameters.end()) {}
    bool tracked = true;
    std::string gameAction;
    std::vector<std::string> parameters;
};
struct LocalNotificationSamplerEventArgs {
    static constexpr std::string_view kName = "LocalNotification";
    bool tracked = true;
    std::string templateName;
};
struct PushNotificationSamplerEventArgs {
    static constexpr std::string_view kName = "PushNotification";
    bool tracked = true;
};
struct GameEconomyActionSamplerEventArgs {
    static constexpr std::string_view kName = "GameEconomyAction";
    bool tracked = true;
    std::string currency;
    std::string categoryAndFeaturePath;
};
struct TrackFrameTimeSamplerEventArgs {
    static constexpr std::string_view kName = "TrackFrameTime";
    bool tracked = true;
    Analytics::GamePhase gamePhase{};
    std::string userData;
};
struct RecordedEventSamplerEventArgs {
    static constexpr std::string_view kName = "RecordedEvent";
    bool tracked = true;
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

    /// `values` are the record's fields after `tracked`.
    template <typename TArgs, typename... TValues>
    bool ShouldTrack(TValues&&... values) const {
        const bool passed = CheckQuery(TArgs::kName);
        const bool tracked = DefaultTrackNonCritical();
        const auto& veto = Veto<TArgs>();
        if (!passed || !veto.HasHandlers()) return tracked;
        TArgs args{tracked, std::forward<TValues>(values)...};
        veto.Raise(args);
        return args.tracked;
    }

private:
    bool CheckQuery(std::string_view name) const;

    std::atomic<bool> _defaultTrackNonCritical = true;
};

}  // namespace Qorva::Analytics
