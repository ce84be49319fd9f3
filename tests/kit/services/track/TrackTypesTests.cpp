/*
 * Checks the plain values that tracking is built from: how a taxonomy prints, compares and hashes,
 * which texts the enums give, how an api is found by its type, and how events and calls carry
 * their JSON members. An event made from text keeps what stands between the braces, while one made
 * from a call shares that call's fields, so a Put through either shows in both. Refused input does
 * not throw; it leaves an empty name or null fields, which the tests read back. The later cases
 * cover drop causes, priority and the split of a batch, and the drop records use the AppTest
 * fixture because they read its log.
 */
#include <gmock/gmock.h>

#include <unordered_set>

#include "kit/services/track/TrackEvents.h"
#include "kit/services/track/TrackTypes.h"
#include "tests/support/AppTest.h"

namespace Qorva::Track {
namespace {

// An absent level is skipped with its label, but a present empty one still prints, so Taxonomy("")
// gives "Kingdom = ". Equality keeps the same difference between empty and absent, and it is
// case-sensitive.
TEST(Taxonomy, PrintsOnlyItsPresentLevels) {
    EXPECT_EQ(Taxonomy().ToString(), "");
    EXPECT_EQ(Taxonomy("k", {}, "c").ToString(), "Kingdom = k, Class = c");
    EXPECT_EQ(Taxonomy({}, "p", {}, {}, "g").ToString(), "Phylum = p, Genus = g");
    EXPECT_EQ(Taxonomy("").ToString(), "Kingdom = ");
    EXPECT_NE(Taxonomy("a"), Taxonomy(""));
    EXPECT_NE(Taxonomy(""), Taxonomy());
    EXPECT_NE(Taxonomy("a"), Taxonomy("A"));
}

// The same text in two levels cancels out, so ("x", "x") hashes to 0 just as a taxonomy without
// levels does. A hash of 0 therefore does not mean that nothing is present, and telling such
// taxonomies apart is left to equality.
TEST(Taxonomy, HashesEqualTaxonomiesAlikeAndCancelsATextInTwoLevels) {
    const std::hash<Taxonomy> hash;
    EXPECT_EQ(hash(Taxonomy()), 0U);
    EXPECT_EQ(hash(Taxonomy("x", "x")), 0U);
    EXPECT_EQ(hash(Taxonomy("k", {}, "c")), hash(Taxonomy("k", {}, "c")));
    EXPECT_NE(hash(Taxonomy("a")), hash(Taxonomy("A")));
    EXPECT_NE(hash(Taxonomy("")), hash(Taxonomy())) << "an empty level is present";
    // The two equal entries for "a" collapse into one and ("a", "b") stays apart, which gives 2.
    // That needs the hash and the equality to agree.
    const std::unordered_set<Taxonomy> distinct = {Taxonomy("a"), Taxonomy("a"), Taxonomy("a", "b")};
    EXPECT_EQ(distinct.size(), 2U);
}

TEST(TrackEnums, GiveWireTextsAndRefuseUndefinedValues) {
    // The first text of each pair is what the code gave, the second what is expected. NameOf keeps
    // the spelling of the member, while StringValue gives the lower-case form with underscores.
    const std::pair<std::string, std::string> texts[] = {
        {TrackEnums::StringValue(NumFriendsMetric::NumNonFriendNeighbors), "num_non_friend_neighbors"},
        {TrackEnums::StringValue(GoodsSubtype::Null), "null"},
        {TrackEnums::StringValue(PerfMetric::MemUsage), "mem_usage"},
        {TrackEnums::StringValue(Provider::FbCredits), "fb_credits"},
        {TrackEnums::StringValue(Provider::Tmobile), "tmobile"},
        {TrackEnums::StringValue(Gender::Unknown), "unknown"},
        {base::NameOf(PerfMetric::MemUsage), "MemUsage"},
        // The rest of the wire texts. They follow from the member names, so renaming a member would change the wire.
        {TrackEnums::StringValue(Gender::Male), "male"},
        {TrackEnums::StringValue(Gender::Female), "female"},
        {TrackEnums::StringValue(NumFriendsMetric::NumNeighbor), "num_neighbor"},
        {TrackEnums::StringValue(NumFriendsMetric::NumSnFriends), "num_sn_friends"},
        {TrackEnums::StringValue(NumFriendsMetric::NumFriendsWithApp), "num_friends_with_app"},
        {TrackEnums::StringValue(AppFriendAction::Add), "add"},
        {TrackEnums::StringValue(AppFriendAction::Remove), "remove"},
        {TrackEnums::StringValue(PerfMetric::Api), "api"},
        {TrackEnums::StringValue(PerfMetric::Fps), "fps"},
        {TrackEnums::StringValue(PerfMetric::Bandwidth), "bandwidth"},
        {TrackEnums::StringValue(PerfMetric::Transition), "transition"},
        {TrackEnums::StringValue(PerfMetric::Request), "request"},
        {TrackEnums::StringValue(PerfMetric::Load), "load"},
        {TrackEnums::StringValue(PerfMetric::Error), "error"},
        {TrackEnums::StringValue(PerfMetric::Timing), "timing"},
        {TrackEnums::StringValue(Provider::Android), "android"},
        {TrackEnums::StringValue(Provider::Att), "att"},
        {TrackEnums::StringValue(Provider::GameCard), "game_card"},
        {TrackEnums::StringValue(Provider::GlobalCollect), "global_collect"},
        {TrackEnums::StringValue(Provider::Itunes), "itunes"},
        {TrackEnums::StringValue(Provider::Offerpal), "offerpal"},
        {TrackEnums::StringValue(Provider::Paymentech), "paymentech"},
        {TrackEnums::StringValue(Provider::PaypalEco), "paypal_eco"},
        {TrackEnums::StringValue(Provider::Sprint), "sprint"},
        {TrackEnums::StringValue(GoodsType::Consumable), "consumable"},
        {TrackEnums::StringValue(GoodsType::Durable), "durable"},
        {TrackEnums::StringValue(GoodsSubtype::Perpetual), "perpetual"},
    };
    for (const auto& [text, expected] : texts) EXPECT_EQ(text, expected);
    // The cast makes a value that no member has. It gives an empty text and does not throw.
    EXPECT_EQ(TrackEnums::StringValue(static_cast<Provider>(11)), "");
    // Parsing ignores case but does not trim: "FEMALE" is found, while the leading space in "
    // male" makes it Unknown, the same answer as for no text at all.
    EXPECT_EQ(TrackEnums::StringToGender("FEMALE"), Gender::Female);
    EXPECT_EQ(TrackEnums::StringToGender(" male"), Gender::Unknown);
    EXPECT_EQ(TrackEnums::StringToGender(std::nullopt), Gender::Unknown);
}

TEST(TrackApi, FindsApisByTheirExactType) {
    EXPECT_EQ(TrackApi::TrackApis().size(), 33u);
    // An api's id is its place in the list, so the order is part of the contract: an api inserted
    // in the middle would shift the id of each one after it.
    for (std::size_t i = 0; i < TrackApi::TrackApis().size(); ++i)
        EXPECT_EQ(TrackApi::TrackApis()[i].Id(), static_cast<std::int16_t>(i));
    // Two apis with one type would share a key, and the map would then hold fewer entries than the
    // list.
    EXPECT_EQ(TrackApi::TrackApisTypeMap().size(), 33u) << "no two apis share a type";
    for (const TrackApi& api : TrackApi::TrackApis()) EXPECT_EQ(TrackApi::TrackApiByType(api.TrackType()), api);
    EXPECT_EQ(TrackApi::TrackApiByType("count").Id(), 4);
    // The lookup is case-sensitive, and a type that is not found gives Unknown.
    EXPECT_EQ(TrackApi::TrackApiByType("Count"), TrackApi::Unknown);
}

TEST(TrackEvent, KeepsTheMembersOfAnObjectAsTheyWereWritten) {
    const TrackEvent empty("n", "1", "{}");
    EXPECT_EQ(empty.SerializeData(), "");
    EXPECT_EQ(empty.BatchIndex(), -1);
    EXPECT_EQ(empty.BatchUuid(), "");
    const TrackEvent one("n", "1", R"({"a":1})");
    // The event is const, yet its fields can still be changed through Data(). The new member is
    // joined to the written text with a comma.
    one.Data()->Put("b", 2);
    EXPECT_EQ(one.SerializeData(), R"("a":1,"b":2)");
    // Spaces and the line break inside the braces survive, so the text is kept as given and not
    // written anew from parsed values.
    const TrackEvent spaced("n", "1", "{ \"a\" : [1, 2]\n}");
    EXPECT_EQ(spaced.SerializeData(), " \"a\" : [1, 2]\n");

    // The object must begin at the first character and be closed: bare members, a space before the
    // brace and a lone brace are each refused. A refused event has an empty name although "n" was
    // given.
    for (const std::string_view data : {R"("a":1)", R"( {"a":1})", "{"}) {
        const TrackEvent refused("n", "1", data);
        EXPECT_EQ(refused.EventName(), "") << data;
        EXPECT_EQ(refused.Data(), nullptr) << data;
    }
    // An empty version refuses the event too, even with valid data.
    EXPECT_EQ(TrackEvent("n", "", "{}").EventName(), "");
}

// Each of these texts has its outer braces, so looking at the first and last character would not
// be enough. The last one shows why: without its outer braces it reads "a":1},{"b":2, which would
// close the surrounding object early and open another.
TEST(TrackEvent, RefusesDataThatIsNoJsonSinceItWouldSpoilTheWholeBatchItIsSentIn) {
    for (const std::string_view data :
         {R"({"a":})", R"({"a":1,})", R"({"a" 1})", R"({"a":"b})", R"({"a":1},{"b":2})"}) {
        const TrackEvent refused("n", "1", data);
        EXPECT_EQ(refused.EventName(), "") << data;
        EXPECT_EQ(refused.Data(), nullptr) << data;
    }
}

TEST(TrackEvent, WrapsACallAndSharesItsFields) {
    const auto fields = std::make_shared<JsonFragment>();
    fields->Put("counter", "c");
    const auto call = std::make_shared<JsonTrackCall>(fields, "count");
    const TrackEvent event(call);
    EXPECT_EQ(event.EventName(), "count");
    EXPECT_EQ(event.EventVersion(), "");
    EXPECT_FALSE(event.HighPriority());
    // The event holds the call's own fields and no copy of them, so the member put here appears in
    // the call, after the one that was there first.
    event.Data()->Put("appLoadId", "7");
    EXPECT_EQ(call->SerializeData(), R"("counter":"c","appLoadId":"7")");

    // A clone gets a call and fields of its own: the tag and the member set on it leave the
    // original as it was. Inside the clone, event and call still share one set of fields, which
    // the last line checks.
    const auto copy = event.Clone();
    copy->TrackCall()->SetTag(TrackCallTag::HeartbeatStat);
    static_cast<TrackEvent&>(*copy).Data()->Put("more", 1);
    EXPECT_EQ(call->Tag(), TrackCallTag::None);
    EXPECT_EQ(call->SerializeData(), R"("counter":"c","appLoadId":"7")");
    EXPECT_EQ(copy->TrackCall()->SerializeData(), copy->SerializeData());
}

TEST(JsonTrackCall, TakesObjectMembersOnly) {
    EXPECT_EQ(JsonTrackCall(std::make_shared<JsonFragment>(), "count").TrackType(), "count");
    // The fragment must hold members without their braces, so "{}" is refused, as is an empty type
    // below. Both leave Json() null.
    EXPECT_EQ(JsonTrackCall(std::make_shared<JsonFragment>("{}"), "count").Json(), nullptr);
    EXPECT_EQ(JsonTrackCall(std::make_shared<JsonFragment>(), "").Json(), nullptr);
    const JsonTrackCall stamped(std::make_shared<JsonFragment>(), "count", "u", 3);
    EXPECT_EQ(stamped.BatchUuid(), "u");
    // A negative index means that there is no stamp, so the uuid "u" is not kept either.
    EXPECT_EQ(JsonTrackCall(std::make_shared<JsonFragment>(), "count", "u", -1).BatchUuid(), std::nullopt);
}

TEST(TrackEventAndJsonTrackCall, HashWhatTheirEqualityCompares) {
    const std::hash<TrackEvent> eventHash;
    TrackEvent stamped("n", "1", R"({"a":1})", true);
    // The uuid, the index and the priority differ from those of the plain event, yet the two stay
    // equal. Equal events must hash alike, so the hash has to leave out the same members.
    stamped.BatchUuidAndIndex("u", 3);
    const TrackEvent plain("n", "1", R"({"a":1})");
    EXPECT_EQ(stamped, plain);
    EXPECT_EQ(eventHash(stamped), eventHash(plain)) << "the stamp and the priority do not count";
    // The first three events each change one of name, version and data. The last swaps name and
    // version, so the hash must depend on which text stands where and not only on the set of
    // texts.
    for (const TrackEvent& other : {TrackEvent("m", "1", R"({"a":1})"), TrackEvent("n", "2", R"({"a":1})"),
                                    TrackEvent("n", "1", R"({"a":2})"), TrackEvent("1", "n", R"({"a":1})")})
        EXPECT_NE(eventHash(other), eventHash(plain)) << other.EventName() << " " << other.EventVersion();

    const std::hash<JsonTrackCall> callHash;
    // Each call parses its members separately, so equality has to rest on what the fields hold and
    // not on a shared pointer.
    const auto fields = [](std::string_view members) { return ParseMemberList(members); };
    const JsonTrackCall call(fields(R"("counter":"c")"), "count");
    const JsonTrackCall tagged(fields(R"("counter":"c")"), "count", "u", 1, TrackCallTag::HeartbeatStat);
    EXPECT_EQ(call, tagged);
    EXPECT_EQ(callHash(call), callHash(tagged));
    EXPECT_NE(callHash(call), callHash(JsonTrackCall(fields(R"("counter":"d")"), "count")));
}

TEST(TrackEventDroppedCause, HasTheMembersAndNamesOfTheCausesOfCalls) {
    // The loop walks the call causes themselves, so a cause added there without an event cause of
    // the same number and name fails here.
    for (const auto& [cause, name] : base::kEnumEntries<TrackCallDroppedCause>) {
        const TrackEventDroppedCause eventCause = EventCauseOf(cause);
        EXPECT_EQ(base::ToUnderlying(eventCause), base::ToUnderlying(cause));
        EXPECT_EQ(base::NameOf(eventCause), name);
    }
    EXPECT_EQ(base::ParseEnum<TrackEventDroppedCause>("PreconditionFailed"),
              TrackEventDroppedCause::PreconditionFailed);
}

TEST(TrackCallPriorityResolver, PutsInstallsAndSessionsFirst) {
    const TrackCallPriorityResolver resolver;
    const auto call = [](std::string_view type) { return JsonTrackCall(std::make_shared<JsonFragment>(), type); };
    EXPECT_TRUE(resolver.IsHighPriorityTrackCall(call("session")));
    EXPECT_TRUE(resolver.IsHighPriorityTrackCall(call("socialNetworkTransition")));
    EXPECT_FALSE(resolver.IsHighPriorityTrackCall(call("count")));
    // The type is compared exactly: with a capital letter it is no longer a session.
    EXPECT_FALSE(resolver.IsHighPriorityTrackCall(call("Session")));
}

TEST(TrackBatchEventArgs, SplitsCallsFromEvents) {
    const auto e1 = std::make_shared<TrackEvent>("e1", "1", "{}");
    const auto c2 = std::make_shared<JsonTrackCall>(std::make_shared<JsonFragment>(), "count");
    const auto e3 = std::make_shared<TrackEvent>("e3", "1", "{}");
    // The call is wrapped in an event to travel in the batch. The split hands back the same call
    // object, since shared pointers compare by address, and keeps the events in their order.
    const TrackBatchEventArgs args({e1, std::make_shared<TrackEvent>(c2), e3}, true);
    EXPECT_THAT(args.trackCalls, testing::ElementsAre(c2));
    EXPECT_THAT(args.trackEvents, testing::ElementsAre(e1, e3));
}

using DropRecords = test::AppTest;

TEST_F(DropRecords, StayEmptyWithoutTheirItemAndNameWhatIsMissing) {
    // With no item the other arguments are ignored: true, Canceled and "x" become false,
    // QueueSizeExceeded and no reason. The cause is then only a default, so it says nothing about
    // why something was dropped.
    const TrackCallDroppedEventArgs call(nullptr, true, TrackCallDroppedCause::Canceled, "x");
    EXPECT_EQ(std::tie(call.isHighPriority, call.cause, call.cancelReason),
              std::tuple(false, TrackCallDroppedCause::QueueSizeExceeded, std::nullopt));
    const TrackEventDroppedEventArgs event(nullptr, true, TrackEventDroppedCause::Canceled, "x");
    EXPECT_EQ(std::tie(event.isHighPriority, event.cause, event.cancelReason),
              std::tuple(false, TrackEventDroppedCause::QueueSizeExceeded, std::nullopt));
    // The missing item is not thrown about but logged, and the entry must contain the name of the
    // parameter that was null.
    for (const char* name : {"droppedCall", "droppedEvent"})
        EXPECT_THAT(Log(), testing::Contains(
                               testing::AllOf(testing::HasSubstr("Precondition Failed!"), testing::HasSubstr(name))));
}

}  // namespace
}  // namespace Qorva::Track
