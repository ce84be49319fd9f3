/*
 * Builds the container for the analytics tests and turns the recorded track calls into short texts
 * that a test can compare. Each build puts in a fresh recording service, and _taken marks how many
 * of its calls have been looked at. NewCalls() reads past that mark without moving it; TakeCalls()
 * and Counts() move it to the end.
 */
#include "tests/kit/metrics/analytics/AnalyticsTest.h"

#include "base/text/Strings.h"

namespace Qorva::Analytics {

// Trailing absent levels are cut: "load", "InGame", "average", "4" and no genus give
// "load/InGame/average/4". A gap before a present level stays as "-".
std::string Describe(const std::optional<Track::Taxonomy>& taxonomy) {
    if (!taxonomy) return "";
    std::vector<std::string> levels;
    for (const auto& level :
         {taxonomy->Kingdom(), taxonomy->Phylum(), taxonomy->Class(), taxonomy->Family(), taxonomy->Genus()})
        levels.push_back(level.value_or("-"));
    while (!levels.empty() && levels.back() == "-") levels.pop_back();
    return base::Join(levels, "/");
}

std::string Describe(const Track::TrackCallArgs& call) {
    return std::visit(
        [](const auto& args) {
            using T = std::decay_t<decltype(args)>;
            std::string text(T::kApi.TrackType());
            if constexpr (std::is_same_v<T, Track::CountArgs>)
                text += " " + args.counter.value_or("") + "=" + std::to_string(args.value.value_or(0)) + " " +
                        Describe(args.taxonomy);
            else if constexpr (std::is_same_v<T, Track::SessionArgs> || std::is_same_v<T, Track::LanguageArgs>)
                text += " " + Describe(args.taxonomy);
            else if constexpr (std::is_same_v<T, Track::InstallArgs>)
                text += " " + args.channel.value_or("");
            else if constexpr (std::is_same_v<T, Track::AssociateArgs>)
                text += " " + args.attribute.value_or("");
            return text;
        },
        call);
}

void AnalyticsTest::BuildAnalytics(std::function<void(AnalyticsSettings::Builder&)> change,
                                   std::function<void(Qdk::Builder&)> moreModules) {
    server.Always("track/events", {.body = R"({"batches":1})"});
    Qdk::Builder builder = MakeBuilder();
    builder.Register<QdkDependencyMetricsAnalytics>();
    if (moreModules) moreModules(builder);
    track = std::make_shared<RecordingTrackService>();
    builder.Set<Track::TrackServiceBase>(track);
    // The settings are changed through a builder's copy as the container makes them, so the tests
    // start from the usual defaults.
    if (change)
        builder.AddDecorator<AnalyticsSettings>(
            [change](const Qdk::Initializer&, std::shared_ptr<AnalyticsSettings> settings) {
                AnalyticsSettings::Builder copy(settings);
                change(copy);
                return std::const_pointer_cast<AnalyticsSettings>(copy.Build());
            });
    Build(builder);
    // The new service has an empty call list; an old mark would point past its end.
    _taken = 0;
}

std::vector<Track::TrackCallArgs> AnalyticsTest::NewCalls() const {
    return {track->calls.begin() + static_cast<std::ptrdiff_t>(_taken), track->calls.end()};
}

std::vector<std::string> AnalyticsTest::Counts(std::string_view counter) {
    std::vector<std::string> counts;
    for (const auto& count : NewCallsOf<Track::CountArgs>())
        if (count.counter == counter)
            counts.push_back(std::to_string(count.value.value_or(0)) + " " + Describe(count.taxonomy));
    // Called only to move the mark. Calls for other counters are used up as well, so one look
    // cannot be followed by a second for another counter.
    TakeCalls();
    return counts;
}

std::vector<std::string> AnalyticsTest::TakeCalls() {
    std::vector<std::string> described;
    for (const auto& call : NewCalls())
        if (const std::string text = Describe(call); !text.starts_with("count package_version"))
            described.push_back(text);
    // Moves past the package versions too, though they are not returned.
    _taken = track->calls.size();
    return described;
}

}  // namespace Qorva::Analytics
