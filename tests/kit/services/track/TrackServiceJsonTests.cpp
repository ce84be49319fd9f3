#include <nlohmann/json.hpp>

#include "tests/kit/services/track/EveryTrackCall.h"
#include "tests/kit/services/track/TrackServiceTest.h"

namespace Qorva::Track {
namespace {

using testing::ElementsAre;

class TrackServiceJsonTest : public TrackServiceTest {
protected:
    TrackServiceJsonTest() {
        SignIn();
        Track()->AppLoadId();
        // The start-up burst leaves first. It would take the replies queued for the wire's events otherwise, as the
        // network is up once the first call has been answered and the batched service sends to the same path.
        GoOnline();
        Track()->SendImmediately();
        EXPECT_TRUE(PumpUntil([&] { return CountersSent("cold_app_load_counter").size() == 1; }));
        EXPECT_TRUE(AwaitAnswers());
    }

    TrackServiceJson& Wire() { return *Get<TrackServiceJson>(); }

    /// Events stamped into the batch "B" with indexes 0 to 2.
    std::vector<TrackEventPtr> ThreeEvents() {
        std::vector<TrackEventPtr> events;
        for (int i = 0; i < 3; ++i) {
            events.push_back(std::make_shared<TrackEvent>("e", "1", "{}"));
            events.back()->BatchUuidAndIndex("B", i);
        }
        return events;
    }
};

TEST_F(TrackServiceJsonTest, PostsATypedCallToItsOwnPathWithTheStandardProperties) {
    server.Enqueue("track/logLevel", {.body = "true"});
    EXPECT_TRUE(Await(Wire().LogLevel({.level = 7})).IsSuccessful());
    const auto request = server.Requests("track/logLevel").at(0);
    EXPECT_EQ(request.path, "/track/logLevel");
    const base::Value body = Json::Deserialize(request.body);
    EXPECT_THAT(KeysOf(Object(body)),
                ElementsAre("level", "clientDeviceTs", "overrideSnid", "playerId", "clientId", "appLoadId"));

    server.Enqueue("track/logLevel", {.body = "false"});
    const auto refused = Await(Wire().LogLevel({.level = 7}));
    EXPECT_EQ(refused.GetErrorInfo()->Message(), "Server returned unrecognized data for track call.");
}

TEST_F(TrackServiceJsonTest, PostsEveryTypedCallToItsPathWithItsFieldsAndThenItsSessionKeys) {
    const std::vector<std::string> standard = {"overrideSnid", "playerId", "clientId"};
    const std::map<std::string, std::vector<std::string>> tails = {
        {"messageSendKey", {"clientId", "fromPrimarySn", "fromPrimaryQid", "overrideSnid"}},
        {"message", {"qid", "clientId", "overrideSnid", "fromPrimarySn", "fromPrimaryQid"}},
        {"messageClickSendKey", {"overrideSnid", "playerId", "clientId", "targetPrimarySn", "targetPrimaryQid"}},
        {"messageClick", {"overrideSnid", "qid", "clientId", "targetPrimarySn", "targetPrimaryQid"}},
    };
    const std::map<std::string, std::string> paths = {
        {"count", "/track/logCount"},
        {"countDetail", "/track/logCountDetail"},
        {"perf", "/track/logPerf"},
        {"language", "/track/logLanguage"},
        {"numFriends", "/track/logNumFriends"},
        {"appFriend", "/track/logAppFriend"},
        {"demographic", "/track/logDemographic"},
        {"auth", "/track/logAuth"},
        {"visit", "/track/logVisit"},
        {"visitSendKey", "/track/logVisitSendKey"},
        {"session", "/track/logSession"},
        {"install", "/track/logInstall"},
        {"installSendKey", "/track/logInstallSendKey"},
        {"preInstall", "/track/logPreInstall"},
        {"preinstallSendkey", "/track/logPreinstallSendkey"},
        {"uninstall", "/track/logUninstall"},
        {"associate", "/track/logAssociate"},
        {"encryptAssociate", "/track/logEncryptAssociate"},
        {"socialNetworkTransition", "/track/logSocialNetworkTransition"},
        {"milestone", "/track/logMilestone"},
        {"level", "/track/logLevel"},
        {"messageSendKey", "/track/logMessageSendKey"},
        {"message", "/track/logMessage"},
        {"messageClickSendKey", "/track/logMessageClickSendKey"},
        {"messageClick", "/track/logMessageClick"},
        {"social", "/track/logSocial"},
        {"goodsPurchase", "/track/logGoodsPurchase"},
        {"goodsUse", "/track/logGoodsUse"},
        {"economy", "/track/logEconomy"},
        {"payment", "/track/logPayment"},
        {"userAgent", "/track/logUserAgent"},
    };
    server.Always("track/log", {.body = "true"});
    auto calls = sample::EveryTrackCall();
    ASSERT_EQ(paths.size(), calls.size());
    for (auto& [call, fields] : calls) {
        const std::string type(ApiOf(call).TrackType());
        if (auto* auth = std::get_if<AuthArgs>(&call)) {
            // Which the direct call requires.
            auth->authFlow = "flow";
            auth->sessionId = "session";
            fields = JsonTrackCallFactory().Create(call)->SerializeData();
        }
        const std::size_t before = server.Requests("track/log").size();
        EXPECT_TRUE(Await(Wire().Log(call)).IsSuccessful()) << type;
        const auto requests = server.Requests("track/log");
        ASSERT_EQ(requests.size(), before + 1) << type;
        EXPECT_EQ(requests.back().path, paths.at(type));
        std::vector<std::string> keys = KeysOf(Object(Json::Deserialize("{" + fields + "}")));
        const auto tail = tails.find(type);
        // A key written twice (an association's own "overrideSnid") keeps its first place.
        for (const std::string& key : tail == tails.end() ? standard : tail->second)
            if (std::ranges::find(keys, key) == keys.end()) keys.push_back(key);
        keys.push_back("appLoadId");
        EXPECT_EQ(KeysOf(Object(Json::Deserialize(requests.back().body))), keys) << type;
    }
}

TEST_F(TrackServiceJsonTest, TracesTheTwoLinesInWhichItDiffersFromTheQueue) {
    LogEverything();
    server.Always("track/log", {.body = "true"});
    Wire().LogNumFriends({.metric = NumFriendsMetric::NumNeighbor, .numFriends = 3});
    Wire().LogPreinstallSendkey({.sendKey = "k"});
    Wire().LogLevel({.level = 12});
    for (const std::string line : {"LogNumFriends called with metric NumNeighbor.", "LogPreInstallSendKey called.",
                                   "LogLevel called with level: 12"})
        EXPECT_THAT(Log(), testing::Contains(testing::HasSubstr(line)));
}

TEST_F(TrackServiceJsonTest, NamesTheSignedInPlayerAsTheTargetOfAMessageClick) {
    server.Enqueue("track/logMessageClick", {.body = "true"});
    EXPECT_TRUE(Await(Wire().LogMessageClick({.sendKey = "sk"})).IsSuccessful());
    const base::Value body = Json::Deserialize(server.Requests("track/logMessageClick").at(0).body);
    EXPECT_THAT(KeysOf(Object(body)), ElementsAre("clientDeviceTs", "sendKey", "targetPlayerId", "overrideSnid", "qid",
                                                  "clientId", "targetPrimarySn", "targetPrimaryQid", "appLoadId"));
    EXPECT_EQ(TextAt(Object(body), "targetPlayerId"), std::to_string(kPlayerId));
    EXPECT_EQ(TextAt(Object(body), "qid"), std::to_string(kPlayerId));
    EXPECT_EQ(TextAt(Object(body), "targetPrimaryQid"), std::to_string(kQid));
}

TEST_F(TrackServiceJsonTest, ReadsWhichEventsOfABatchFailed) {
    struct Case {
        std::string reply;
        std::vector<bool> succeeded;
        bool loggedAnyway = false;
    };
    const std::vector<Case> cases = {
        {R"({"batches":1})", {true, true, true}},
        {R"({"batches":1,"batchResults":[{"batchUuid":"B","httpCode":500,"records":[{"index":0}]}]})",
         {false, false, false}},
        {R"({"batches":1,"batchResults":[{"batchUuid":"B","httpCode":207,"records":[{"index":0}]}]})",
         {true, true, true}},
        {R"({"batches":1,"batchResults":[{"batchUuid":"B","httpCode":200,"records":[{"index":2,"httpCode":202}]}]})",
         {true, true, false},
         true},
    };
    for (const auto& [reply, succeeded, loggedAnyway] : cases) {
        server.Enqueue("track/events", {.body = reply});
        const auto outcome = Await(Wire().LogEvents(ThreeEvents()));
        ASSERT_TRUE(outcome.IsSuccessful()) << reply;
        std::vector<bool> results;
        for (const auto& result : outcome.SuccessValue().eventResults) results.push_back(result.IsSuccessful());
        EXPECT_EQ(results, succeeded) << reply;
        const auto& last = outcome.SuccessValue().eventResults.back();
        if (!last.IsSuccessful()) {
            EXPECT_EQ(last.ErrorValue().eventHasBeenLogged, loggedAnyway) << reply;
        }
    }

    server.Enqueue("track/events", {.body = "true"});
    const auto unreadable = Await(Wire().LogEvents(ThreeEvents()));
    ASSERT_FALSE(unreadable.IsSuccessful());
    EXPECT_FALSE(unreadable.ErrorValue().isRetryable);
    EXPECT_EQ(unreadable.GetErrorInfo()->InnerError()->Message(), "Unexpected response.");
}

TEST_F(TrackServiceJsonTest, PostsSeveralCallsAsOneMultiCountOrBatchAndReadsEachOutcome) {
    const auto calls = [] {
        std::vector<TrackCallPtr> made;
        for (int level : {3, 4}) made.push_back(JsonTrackCallFactory().Create(LevelArgs{.level = level}));
        return made;
    };
    server.Enqueue("track/logMulti", {.body = R"([true,"TRUE"])"});
    EXPECT_EQ(Await(Wire().LogMulti(calls())).CallResults(), (std::vector{true, true}));
    const base::Value multi = Json::Deserialize(server.Requests("track/logMulti").at(0).body);
    const auto& data = Object(multi).Find("data")->Get<base::List>();
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(TextAt(Object(data[1]), "level"), "4");
    EXPECT_EQ(TextAt(Object(data[1]), "qtrackEvent"), "level");
    EXPECT_NE(Object(multi).Find("clientId"), nullptr);

    server.Enqueue("track/logMultiCount", {.body = R"([false,"yes"])"});
    EXPECT_EQ(Await(Wire().LogMultiCount(calls())).CallResults(), (std::vector{false, false}));
    const base::Value count = Json::Deserialize(server.Requests("track/logMultiCount").at(0).body);
    EXPECT_EQ(Object(Object(count).Find("logs")->Get<base::List>().at(0)).Find("qtrackEvent"), nullptr);
    server.Enqueue("track/logMulti", {.body = "true"});
    EXPECT_EQ(Await(Wire().LogMulti(calls())).GetErrorInfo()->Message(), "Unexpected response.");
    for (const std::string path : {"track/logMulti", "track/logMultiCount"}) {
        server.Enqueue(path, {.body = R"(["\u12G4"])"});
        const auto sent = path == "track/logMulti" ? Wire().LogMulti(calls()) : Wire().LogMultiCount(calls());
        ASSERT_TRUE(PumpUntil([&] { return sent.IsDone(); }));
        ASSERT_TRUE(sent.IsSucceeded()) << path << ": a reply that is no JSON fails the call, not the task";
        EXPECT_EQ(sent.Result().GetErrorInfo()->Message(), "Unexpected response.") << path;
        EXPECT_FALSE(sent.Result().IsRetryable()) << path;
    }
    EXPECT_FALSE(Await(Wire().LogMulti({nullptr})).IsSuccessful());

    auto batched = calls();
    for (int i = 0; i < 2; ++i) batched[i]->SetBatchUuidAndIndex("B", i);
    server.Enqueue("track/logBatch", {.body = R"({"batches":1,"batchResults":[{"batchUuid":"B","httpCode":200,)"
                                              R"("records":[{"index":1,"errorCode":9,"errorMsg":"late"}]}]})"});
    const auto outcome = Await(Wire().LogBatch(batched));
    ASSERT_TRUE(outcome.IsSuccessful());
    const auto& results = outcome.SuccessValue().callResults;
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].IsSuccessful());
    EXPECT_EQ(results[1].GetErrorInfo()->Message(), "late");
    const base::Value batch = Json::Deserialize(server.Requests("track/logBatch").at(0).body);
    EXPECT_EQ(TextAt(Object(Object(batch).Find("batches")->Get<base::List>().at(0)), "batchUuid"), "B");
}

TEST_F(TrackServiceJsonTest, StampsUnstampedEventsIntoOneNewBatch) {
    auto events = ThreeEvents();
    events.push_back(std::make_shared<TrackEvent>("fresh", "1", "{}"));
    Await(Wire().LogEvents(events));
    const base::Value body = Json::Deserialize(server.Requests("track/events").back().body);
    const auto& batches = Object(body).Find("batches")->Get<base::List>();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(TextAt(Object(batches[0]), "batchUuid"), "B");
    EXPECT_EQ(TextAt(Object(batches[1]), "batchUuid"), *events.back()->BatchUuid());
    EXPECT_EQ(events.back()->BatchIndex(), 0);
}

// Each shape is the data of an event, and without its braces the stored fields of a call. What the checks let through
// must read with a strict reader in the body that goes out, and what they refuse must be what such a reader refuses:
// one faulty record spoils the body of its whole batch.
TEST_F(TrackServiceJsonTest, TakesAsObjectsAndAsFieldsWhatAStrictReaderTakesAndNothingElse) {
    const std::string_view shapes[] = {
        R"({})",
        R"({"a":1})",
        R"({ "a" : [1, 2] })",
        R"({"a":{"b":[1,{"c":null}],"d":{}},"e":[],"f":"}\"{"})",
        R"({"k\\":"]\\","l":[0,-0.5,1E+20,2e05]})",
        R"({"a"})",
        R"({1})",
        R"({"a":"b":"c"})",
        R"({"a":1,"b"})",
        R"({"a":{1}})",
        R"({"a":[1,"b":2]})",
        R"({"a":{"b"}})",
        R"({"a":[1}})",
        R"({"a":1},{"b":2})",
        R"({"a":1 2})",
        R"({"a":true,})",
        R"({,"a":1})",
        R"({"a":01})",
        R"({"a":-.5})",
        R"({"a":1.e5})",
    };
    const auto factory = Wire().GetTrackCallFactory();
    for (const std::string_view shape : shapes) {
        const nlohmann::json strictly = nlohmann::json::parse(shape, nullptr, false);
        const bool isObject = !strictly.is_discarded() && strictly.is_object();
        const auto event = std::make_shared<TrackEvent>("e", "1", shape);
        TrackCallPtr call;
        try {
            call = factory->FromString(shape.substr(1, shape.size() - 2), "count");
        } catch (const base::Exception&) {
        }
        EXPECT_EQ(event->Data() != nullptr, isObject) << shape;
        EXPECT_EQ(call != nullptr, isObject) << shape;
        if (!event->Data() || !call) continue;
        Await(Wire().LogEvents({event, std::make_shared<TrackEvent>(call)}));
        const std::string body = server.Requests("track/events").back().body;
        EXPECT_TRUE(nlohmann::json::accept(body)) << shape << " went out as " << body;
    }
}

TEST_F(TrackServiceJsonTest, PostsListsOfCallsAndReadsTheirReplies) {
    std::vector<std::pair<std::string, int>> generated;
    const auto counting = Get<TrackHooks>()->TrackCallsGenerated().Subscribe(
        [&](const auto& calls) { generated.emplace_back(calls.trackType, calls.count); });
    // Three counts stamped into "B", the last of them the heartbeat's.
    const auto calls = [&] {
        std::vector<TrackCallPtr> made;
        for (int i = 0; i < 3; ++i) {
            made.push_back(Wire().GetTrackCallFactory()->Create(CountArgs{.counter = "c" + std::to_string(i)}));
            made.back()->SetBatchUuidAndIndex("B", i);
        }
        made.back()->SetTag(TrackCallTag::HeartbeatStat);
        return made;
    };
    const auto recordsOf = [&](std::string_view path, std::string_view key) {
        const base::Value body = Json::Deserialize(server.Requests(path).back().body);
        EXPECT_THAT(KeysOf(Object(body)), ElementsAre(key, "overrideSnid", "playerId", "clientId", "appLoadId"));
        std::vector<std::vector<std::string>> records;
        for (const auto& record : Object(body).Find(key)->Get<base::List>()) records.push_back(KeysOf(Object(record)));
        return records;
    };
    const std::vector<std::string> count = {"counter", "clientDeviceTs", "value"};
    const auto with = [](std::vector<std::string> keys, std::initializer_list<std::string> more) {
        keys.insert(keys.end(), more);
        return keys;
    };

    struct BatchCase {
        std::string reply;
        std::vector<std::optional<int>> errors;  // None for a success.
    };
    for (
        const auto& [reply, errors] : std::vector<BatchCase>{
            {R"({"batches":1})", {{}, {}, {}}},
            {R"({"batches":1,"batchResults":[{"batchUuid":"B","httpCode":200,"records":[{"index":1,"errorCode":42}]}]})",
             {{}, 42, {}}},
            {R"({"batches":1,"batchResults":[{"batchUuid":"B","httpCode":207,"errorCode":9,"records":[]}]})",
             {9, 9, 9}}}) {
        server.Enqueue("track/logBatch", {.body = reply});
        const auto outcome = Await(Wire().LogBatch(calls()));
        ASSERT_TRUE(outcome.IsSuccessful()) << reply;
        std::vector<std::optional<int>> results;
        for (const auto& result : outcome.SuccessValue().callResults)
            results.push_back(result.IsSuccessful() ? std::nullopt
                                                    : std::optional(static_cast<int>(result.ErrorValue())));
        EXPECT_EQ(results, errors) << reply;
    }
    EXPECT_EQ(recordsOf("track/logBatch", "batches").size(), 1u);
    std::vector<std::vector<std::string>> batchRecords;
    for (const auto& record : RecordsOf({server.Requests("track/logBatch").back()}))
        batchRecords.push_back(KeysOf(record));
    EXPECT_THAT(batchRecords, ElementsAre(with(count, {"qtrackEvent", "index"}), with(count, {"qtrackEvent", "index"}),
                                          with(count, {"qtrackEvent", "index", "phylum"})));
    server.Enqueue("track/logBatch", {.body = R"({"batches":1,"batchResults":[{"batchUuid":"B","httpCode":200}]})"});
    const auto unreadable = Await(Wire().LogBatch(calls()));
    ASSERT_FALSE(unreadable.IsSuccessful()) << "a delivered batch names its failed records";
    EXPECT_FALSE(unreadable.ErrorValue().isRetryable);
    EXPECT_EQ(unreadable.GetErrorInfo()->InnerError()->Message(), "Unexpected response.");
    EXPECT_EQ(generated.size(), 12u);

    generated.clear();
    server.Enqueue("track/logMulti", {.body = R"([true,"false",1])"});
    const auto multi = Await(Wire().LogMulti(calls()));
    ASSERT_TRUE(multi.IsSuccessful());
    EXPECT_THAT(multi.CallResults(), ElementsAre(true, false, false));
    EXPECT_THAT(recordsOf("track/logMulti", "data"),
                ElementsAre(with(count, {"qtrackEvent"}), with(count, {"qtrackEvent"}),
                            with(count, {"qtrackEvent", "phylum"})));
    EXPECT_EQ(generated, (std::vector<std::pair<std::string, int>>(3, {"count", 1})));

    generated.clear();
    server.Enqueue("track/logMultiCount", {.body = "{}"});
    const auto multiCount = Await(Wire().LogMultiCount(calls()));
    ASSERT_FALSE(multiCount.IsSuccessful());
    EXPECT_EQ(multiCount.GetErrorInfo()->Message(), "Unexpected response.");
    EXPECT_THAT(recordsOf("track/logMultiCount", "logs"), ElementsAre(count, count, count));
    EXPECT_THAT(generated, ElementsAre(std::pair<std::string, int>("count", 3)));
}

TEST_F(TrackServiceJsonTest, RefusesWhatNeedsASessionWithoutOneAndSendsNothing) {
    int generated = 0;
    const auto counting = Get<TrackHooks>()->TrackCallsGenerated().Subscribe([&](const auto&) { ++generated; });
    Client().SetSession(nullptr);
    const std::vector<base::Task<Result<>>> refused = {
        Wire().LogAuth({.authFlow = "f", .sessionId = "s"}),
        Wire().LogSocialNetworkTransition({.priorSnid = Snid::Facebook, .priorQid = Qid(1)}),
        Wire().LogMessage({.channel = "mail"}),
        Wire().LogMessageClickSendKey({.sendKey = "k"}),
    };
    for (const auto& task : refused) EXPECT_EQ(Await(task).GetErrorInfo()->Message(), "Precondition failed");
    EXPECT_THAT(Log(), testing::Contains(testing::HasSubstr("Statement is not true. serviceClient.HasUserAuth")));
    EXPECT_FALSE(Await(Wire().BuildSendKey({.channel = "mail"})).IsSuccessful());
    EXPECT_FALSE(Await(Wire().GetAnalyticsFlow("5000123")).IsSuccessful());
    EXPECT_EQ(Await(Wire().LogCount({.counter = "c"})).GetErrorInfo()->Message(), "serviceClient.Session must be set");
    EXPECT_EQ(generated, 1) << "only the count got as far as its fields";
    EXPECT_TRUE(server.Requests("track/log").empty() && server.Requests("track/buildSendKey").empty());
}

TEST_F(TrackServiceJsonTest, AsksForSendKeysAndAnalyticsFlows) {
    server.Enqueue("track/buildSendKey", {.body = "the-key"});
    EXPECT_EQ(Await(Wire().BuildSendKey({.channel = "mail"})).SendKey(), "the-key");
    const base::Value built = Json::Deserialize(server.Requests("track/buildSendKey").at(0).body);
    EXPECT_THAT(KeysOf(Object(built)), ElementsAre("channel", "qid", "clientId", "appLoadId"));
    EXPECT_EQ(TextAt(Object(built), "qid"), std::to_string(kPlayerId));
    server.Enqueue("track/rebuildSendKey", {.body = "TRUE"});
    const auto rebuilt = Await(Wire().RebuildSendKey({.sendKeyOld = "old"}));
    EXPECT_TRUE(rebuilt.IsSuccessful());
    EXPECT_EQ(rebuilt.SendKey(), std::nullopt);
    EXPECT_FALSE(Await(Wire().RebuildSendKey({})).IsSuccessful());

    server.Enqueue("track/getAnalyticsFlow", {.body = R"({"data":{"analyticsFlow":"flow","isSandbox":true}})"});
    const auto flow = Await(Wire().GetAnalyticsFlow("5000123"));
    EXPECT_EQ(flow.AnalyticsFlow(), "flow");
    EXPECT_TRUE(flow.IsSandbox());
    EXPECT_EQ(server.Requests("track/getAnalyticsFlow").at(0).body, R"({"appId":"5000123"})");
}

TEST_F(TrackServiceJsonTest, WritesTheStandardPropertiesOfEachStrategy) {
    const auto write = [](const StandardPropsStrategyBase& strategy) {
        JsonFragment json;
        return strategy.Write(json) ? json.ToString() : "(refused)";
    };
    const auto client = Get<ServiceClientBase>();
    EXPECT_EQ(write(Draft5StandardPropsStrategy(client)), R"("overrideSnid":"18","playerId":"80002","clientId":"3")");
    EXPECT_EQ(write(QisStandardPropsStrategy(client)), R"("overrideSnid":"47","playerId":"80002","clientId":"3")");
    EXPECT_EQ(write(Draft4StandardPropsStrategy(client)), R"("overrideSnid":"47","qid":"70001","clientId":"3")");
    EXPECT_FALSE(Wire().IsThisDraft4Strategy());

    client->SetSession(
        std::make_shared<ServiceSession>(std::nullopt, Qid(kQid), Snid::Facebook, Snuid("s"), std::nullopt));
    EXPECT_EQ(write(Draft5StandardPropsStrategy(client)), "(refused)");
    EXPECT_EQ(write(Draft4StandardPropsStrategy(client)), R"("overrideSnid":"1","qid":"70001","clientId":"3")");
    client->SetSession(nullptr);
    EXPECT_EQ(write(Draft4StandardPropsStrategy(client)), "(refused)");
}

}  // namespace
}  // namespace Qorva::Track
