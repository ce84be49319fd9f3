#include "kit/metrics/analytics/AnalyticsSampler.h"

namespace Qorva::Analytics {

template <typename TArgs, typename TMake>
bool AnalyticsSampler::Ask(std::string_view operation, const TMake& make) const {
    const bool passed =
        Preconditions::False(IsDisposed(), "AnalyticsSampler was already disposed when calling {0}()", operation);
    const bool tracked = DefaultTrackNonCritical();
    const auto& veto = Veto<TArgs>();
    if (!passed || !veto.HasHandlers()) return tracked;
    TArgs args = make(tracked);
    veto.Raise(args);
    return args.tracked;
}

bool AnalyticsSampler::ShouldTrackGameLanguage() const {
    return Ask<GameLanguageSamplerEventArgs>("ShouldTrackGameLanguage",
                                             [](bool tracked) { return GameLanguageSamplerEventArgs{{tracked}}; });
}

bool AnalyticsSampler::ShouldTrackLevelUp() const {
    return Ask<LevelUpSamplerEventArgs>("ShouldTrackLevelUp",
                                        [](bool tracked) { return LevelUpSamplerEventArgs{{tracked}}; });
}

bool AnalyticsSampler::ShouldTrackFtueCompleted() const {
    return Ask<FtueCompletedSamplerEventArgs>("ShouldTrackFtueCompleted",
                                              [](bool tracked) { return FtueCompletedSamplerEventArgs{{tracked}}; });
}

bool AnalyticsSampler::ShouldTrackTutorialCompleted(std::string_view tutorialName) const {
    return Ask<TutorialCompletedSamplerEventArgs>("ShouldTrackTutorialCompleted", [&](bool tracked) {
        return TutorialCompletedSamplerEventArgs{{tracked}, std::string(tutorialName)};
    });
}

bool AnalyticsSampler::ShouldTrackCount(std::string_view counter, std::span<const std::string> parameters) const {
    return Ask<CountSamplerEventArgs>("ShouldTrackCount", [&](bool tracked) {
        return CountSamplerEventArgs(tracked, std::string(counter), parameters);
    });
}

bool AnalyticsSampler::ShouldTrackGameAction(std::string_view gameAction,
                                             std::span<const std::string> parameters) const {
    return Ask<GameActionSamplerEventArgs>("ShouldTrackGameAction", [&](bool tracked) {
        return GameActionSamplerEventArgs(tracked, std::string(gameAction), parameters);
    });
}

bool AnalyticsSampler::ShouldTrackLocalNotification(std::string_view templateName) const {
    return Ask<LocalNotificationSamplerEventArgs>("ShouldTrackLocalNotification", [&](bool tracked) {
        return LocalNotificationSamplerEventArgs{{tracked}, std::string(templateName)};
    });
}

bool AnalyticsSampler::ShouldTrackPushNotification() const {
    return Ask<PushNotificationSamplerEventArgs>(
        "ShouldTrackPushNotification", [](bool tracked) { return PushNotificationSamplerEventArgs{{tracked}}; });
}

bool AnalyticsSampler::ShouldTrackGameEconomyAction(std::string_view currency,
                                                    std::string_view categoryAndFeaturePath) const {
    return Ask<GameEconomyActionSamplerEventArgs>("ShouldTrackGameEconomyAction", [&](bool tracked) {
        return GameEconomyActionSamplerEventArgs{{tracked}, std::string(currency), std::string(categoryAndFeaturePath)};
    });
}

bool AnalyticsSampler::ShouldTrackFrameTime(GamePhase gamePhase, std::string_view userData) const {
    return Ask<TrackFrameTimeSamplerEventArgs>("ShouldTrackFrameTime", [&](bool tracked) {
        return TrackFrameTimeSamplerEventArgs{{tracked}, gamePhase, std::string(userData)};
    });
}

bool AnalyticsSampler::ShouldTrackRecordedEvent(GamePhase gamePhase, std::string_view userData,
                                                std::string_view eventName) const {
    return Ask<RecordedEventSamplerEventArgs>("ShouldTrackRecordedEvent", [&](bool tracked) {
        return RecordedEventSamplerEventArgs{{tracked}, std::string(eventName), gamePhase, std::string(userData)};
    });
}

}  // namespace Qorva::Analytics
