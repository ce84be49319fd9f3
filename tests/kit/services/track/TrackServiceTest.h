// The fixture of the track service's tests: the kit's container with the track module, whose client talks to a real
// server that accepts every batch.
#pragma once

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
        Qdk::Builder builder = MakeBuilder();
        builder.Register<QdkDependencyServicesTrack>();
        Build(builder);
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
};

}  // namespace Qorva::Track
