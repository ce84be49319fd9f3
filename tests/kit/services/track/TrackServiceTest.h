// The fixture of the track service's tests: the kit's container with the track module, whose client talks to a real
// server that accepts every batch.
#pragma once

#include <atomic>
#include <functional>
#include <set>

#include "kit/foundation/util/TimeUtil.h"
#include "kit/json/Json.h"
#include "kit/services/track/TrackEventBuilder.h"
#include "kit/services/track/TrackPackage.h"
#include "tests/support/services/ServicesTest.h"

namespace Qorva::Track {

using testing::ElementsAre;
using testing::ElementsAreArray;

inline std::vector<std::string> KeysOf(const base::Dictionary& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object) keys.push_back(key);
    return keys;
}

inline const base::Dictionary& Object(const base::Value& value) {
    return value.Get<base::Dictionary>();
}

/// Every record of every "/track/events" body, in the order of arrival.
inline std::vector<base::Dictionary> RecordsOf(const std::vector<test::HttpRequest>& requests) {
    std::vector<base::Dictionary> records;
    for (const auto& request : requests) {
        const base::Value body = Json::Deserialize(request.body);
        for (const auto& batch : Object(body).Find("batches")->Get<base::List>())
            for (const auto& record : Object(batch).Find("records")->Get<base::List>())
                records.push_back(Object(record));
    }
    return records;
}

inline std::string TextAt(const base::Dictionary& object, std::string_view key) {
    const base::Value* value = object.Find(key);
    return value ? value->ToString() : "(absent)";
}

class TrackServiceTest : public test::ServicesTest {
protected:
    TrackServiceTest() {
        server.Always("track/events", {.body = R"({"batches":1})"});
        BuildTrack();
    }

    void BuildTrack() {
        // What the web client of an earlier run ends is not counted. It raises these on any thread.
        for (auto* counted : {&_startedCounted, &_failedCounted, &_succeededCounted}) counted->Reset();
        _started = _ended = 0;
        Qdk::Builder builder = MakeBuilder();
        builder.Register<QdkDependencyServicesTrack>();
        Build(builder);
        auto& web = *Get<WebClientBase>();
        _startedCounted = web.OnRequestStarted.Subscribe([this](const auto&) { ++_started; });
        _failedCounted = web.OnError.Subscribe([this](const auto&) { ++_ended; });
        _succeededCounted = web.OnSuccess.Subscribe([this](const auto&) { ++_ended; });
    }

    void RestartTrack() {
        Restart();
        BuildTrack();
    }

    std::shared_ptr<TrackServiceBase> Track() { return Get<TrackServiceBase>(); }
    std::shared_ptr<BatchedTrackService> Batched() {
        return std::dynamic_pointer_cast<BatchedTrackService>(Get<BatchedTrackServiceBase>());
    }

    void GoOffline() { Get<NetStatusBase>()->SetIsOnline(false); }

    /// Runs frames, with the clock standing still, until every request that the web client has sent has ended, so that
    /// the server has had each of them and no reply is still to come.
    [[nodiscard]] bool AwaitAnswers() {
        const bool answered = PumpUntil([&] { return _ended == _started; });
        EXPECT_TRUE(answered) << _started << " requests went out, " << _ended << " ended";
        return answered;
    }

    /// Steps `seconds` a second at a time, for as long as `until` does not hold. While a request is under way the
    /// clock stands still until it has ended, so that none times out and the server has had every request that went
    /// out, whatever the speed of its threads.
    void StepSecondsAnsweringEach(
        int seconds, const std::function<bool()>& until = [] { return false; }) {
        for (int second = 0; second < seconds && !until(); ++second) {
            Clock().Advance(std::chrono::seconds(1) - kFrameTime);
            Step();
            if (!AwaitAnswers()) return;
        }
    }

    /// Until the service has queued that many calls and events that it read back. Before the first frame after a
    /// restart, so that none of them has come yet.
    void AwaitReadBack(int count) {
        int loaded = 0;
        const auto calls = Batched()->OnTrackCallLoaded().Subscribe([&](const auto&) { ++loaded; });
        const auto events = Batched()->OnTrackEventLoaded().Subscribe([&](const auto&) { ++loaded; });
        EXPECT_TRUE(PumpUntil([&] { return loaded >= count; })) << loaded;
    }

    /// Records whose counter begins with `prefix`, in the requests from the `first` on.
    std::multiset<std::string> CountersSent(std::string_view prefix, std::size_t first = 0) {
        auto requests = server.Requests("track/events");
        requests.erase(requests.begin(),
                       requests.begin() + static_cast<std::ptrdiff_t>(std::min(first, requests.size())));
        std::multiset<std::string> counters;
        for (const auto& record : RecordsOf(requests))
            if (const std::string counter = TextAt(record, "counter"); counter.starts_with(prefix))
                counters.insert(counter);
        return counters;
    }

private:
    std::atomic<int> _started = 0, _ended = 0;
    base::Subscription _startedCounted, _failedCounted, _succeededCounted;
};

}  // namespace Qorva::Track
