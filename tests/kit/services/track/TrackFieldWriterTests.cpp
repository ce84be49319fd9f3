#include <gmock/gmock.h>

#include <cmath>

#include "kit/foundation/util/TimeUtil.h"
#include "kit/services/track/TrackFieldWriter.h"
#include "kit/services/track/TrackServiceJson.h"
#include "tests/kit/services/track/EveryTrackCall.h"

namespace Qorva::Track {
namespace {

using sample::EveryTrackCall;
using sample::kEarlier;
using sample::kTime;
using sample::WireCase;

std::string FieldsOf(const TrackCallArgs& call) {
    const auto written = JsonTrackCallFactory().Create(call);
    return written ? written->SerializeData() : "(refused)";
}

TEST(TrackFieldWriter, WritesEachCallsFieldsInWireOrder) {
    const std::vector<WireCase> cases = EveryTrackCall();
    ASSERT_EQ(cases.size(), std::variant_size_v<TrackCallArgs>);
    for (const auto& [call, fields] : cases) {
        EXPECT_EQ(FieldsOf(call), fields) << ApiOf(call).TrackType();
        EXPECT_EQ(JsonTrackCallFactory().Create(call)->TrackType(), ApiOf(call).TrackType());
    }
}

TEST(TrackFieldWriter, WritesSendKeyRequestsWithoutAClientTime) {
    JsonFragment build;
    ASSERT_TRUE(WriteFields(build, BuildSendKeyArgs{.channel = "ch", .toSnid = Snid::Qorva, .sendPlayerId = Pid(3)}));
    EXPECT_EQ(build.Text(), R"("channel":"ch","toSnid":18,"sendPlayerId":"3")");
    JsonFragment rebuild;
    ASSERT_TRUE(WriteFields(
        rebuild,
        RebuildSendKeyArgs{
            .sendKeyOld = "old", .overrideTaxonomy = Taxonomy({}, "p"), .overrideKey5 = "5", .setNewSendTime = true}));
    EXPECT_EQ(rebuild.Text(), R"("sendKeyOld":"old","overridePhylum":"p","setNewSendTime":true,"overrideKey5":"5")");
}

TEST(TrackFieldWriter, RefusesBadArgumentsAndWritesNothing) {
    const std::vector<TrackCallArgs> refused = {
        CountArgs{},
        CountArgs{.counter = "c", .sampleRate = std::nan("")},
        CountDetailArgs{.stringValues = std::vector<std::string>(9, "s")},
        AppFriendArgs{.friendQidList = std::vector<Qid>{}},
        AppFriendArgs{.friendQidList = std::vector{Qid(1), Qid(2)}, .friendPlayerIds = std::vector{Pid(1)}},
        DemographicArgs{.education = std::string(46, 'e')},
        EncryptAssociateArgs{.encryptFields = std::vector<std::string>{"value", "phylum"}, .key = "k", .value = "v"},
        EncryptAssociateArgs{.encryptFields = std::vector<std::string>{}, .key = "k", .value = "v"},
        MessageSendKeyArgs{.sendKey = "sk", .toQidList = std::vector{Qid(1)}, .toPidList = std::vector{Pid(1), Pid(2)}},
        SocialArgs{.action = "a"},
        GoodsUseArgs{{.goodsName = "rope", .paidAmount = INFINITY}, {}, {}},
        EconomyArgs{.amount1 = NAN, .currency1 = "coins"},
        PaymentArgs{.amount1 = 1},
        UserAgentArgs{},
    };
    for (const TrackCallArgs& call : refused) {
        JsonFragment json;
        EXPECT_FALSE(WriteFields(json, call)) << ApiOf(call).TrackType();
        EXPECT_EQ(json.Text(), "") << ApiOf(call).TrackType();
    }
    std::string education;
    for (int i = 0; i < 45; ++i) education += "\u00e4";
    EXPECT_NE(FieldsOf(DemographicArgs{.education = education}), "(refused)") << "45 characters, 90 bytes";
}

TEST(TrackUtils, PutsEachEncodingOnlyWhenSet) {
    using TrackUtils::PutIfSet;
    JsonFragment json;
    PutIfSet(json, "absent", Text());
    PutIfSet(json, "empty", Text(""));
    PutIfSet(json, "s", Text("x"));
    PutIfSet(json, "i", std::optional<std::int64_t>(-5));
    PutIfSet(json, "is", std::optional<std::int32_t>(7), true);
    PutIfSet(json, "noNumber", std::optional<std::int32_t>());
    PutIfSet(json, "d", std::optional<double>(1.5));
    PutIfSet(json, "b", std::optional<bool>(false));
    PutIfSet(json, "bs", std::optional<bool>(true), true);
    PutIfSet(json, "t", Time(kTime));
    PutIfSet(json, "noTime", Time());
    PutIfSet(json, "n", std::optional<Snid>(Snid::Qorva));
    PutIfSet(json, "ns", std::optional<Snid>(Snid::Qorva), true);
    PutIfSet(json, "q", std::optional<Qid>(Qid(12)));
    PutIfSet(json, "qs", std::optional<Qid>(Qid(12)), true);
    PutIfSet(json, "p", std::optional<Pid>(Pid(3)));
    PutIfSet(json, "noPlayer", std::optional<Pid>());
    EXPECT_EQ(json.Text(), R"("s":"x","i":-5,"is":"7","d":1.5,"b":false,"bs":"true","t":1700000000,"n":18,"ns":"18",)"
                           R"("q":12,"qs":"12","p":"3")");
}

TEST(TrackUtils, NamedWritersWriteTheirCallsFieldsOrNothing) {
    JsonFragment count;
    ASSERT_TRUE(TrackUtils::WriteCount(count, {.counter = "c", .value = 0, .overrideFromTime = kTime}));
    EXPECT_EQ(count.Text(), R"("counter":"c","clientDeviceTs":1700000000,"value":0)");
    JsonFragment purchase;
    ASSERT_TRUE(TrackUtils::WriteGoodsPurchase(
        purchase, {{.goodsName = "rope", .goodsType = GoodsType::Durable, .amount1 = 2}, "code", "url", kTime}));
    EXPECT_EQ(purchase.Text(), R"("goodsName":"rope","goodsType":"durable","goodsSubType":"perpetual",)"
                               R"("clientDeviceTs":1700000000,"amount1":2,"itemCode":"code","image_url":"url")");
    JsonFragment goods;
    ASSERT_TRUE(TrackUtils::WriteGoods(goods, {.goodsName = "rope", .taxonomy = Taxonomy("k")}, kTime));
    EXPECT_EQ(goods.Text(), R"("goodsName":"rope","goodsType":"consumable","goodsSubType":"perpetual",)"
                            R"("clientDeviceTs":1700000000,"kingdom":"k")");

    JsonFragment refused;
    EXPECT_FALSE(TrackUtils::WriteGoods(refused, {}, kTime));
    EXPECT_FALSE(TrackUtils::WriteMilestone(refused, {.value = "1"}));
    EXPECT_FALSE(TrackUtils::WriteRebuildSendKey(refused, {}));
    EXPECT_EQ(refused.Text(), "");
}

TEST(TrackUtils, AllowsOnlyTheEncryptFieldsOfTheTable) {
    const std::pair<List<std::string>, bool> cases[] = {
        {std::vector<std::string>{"value", "genus"}, true},
        {std::vector<std::string>{"value4", "kingdom", "class", "family"}, true},
        {std::vector<std::string>{"value", "phylum"}, false},
        {std::vector<std::string>{"Value"}, false},
        {std::vector<std::string>{}, false},
        {std::nullopt, false},
    };
    for (const auto& [fields, allowed] : cases)
        EXPECT_EQ(TrackUtils::VerifyEncryptAssociateFields(fields), allowed) << (fields ? fields->size() : 0);
}

TEST(JsonTrackCallFactory, NamesTheCallsItMakes) {
    const JsonTrackCallFactory factory;
    const TrackCallPtr install = factory.CreateInstallTrack({.channel = "store"});
    ASSERT_NE(install, nullptr);
    EXPECT_EQ(install->TrackType(), "install");
    EXPECT_EQ(install->Tag(), TrackCallTag::None);
    EXPECT_EQ(install->BatchUuid(), std::nullopt);
    EXPECT_EQ(factory.CreateMessageTrack({.channel = "c"})->TrackType(), "message");
    EXPECT_EQ(factory.CreateMessageClickSendKeyTrack({.sendKey = "k"})->TrackType(), "messageClickSendKey");
    EXPECT_EQ(factory.CreatePreInstallTrack({})->TrackType(), "preInstall");

    const auto whole = factory.CreateEconomyTrack(
        IntegerEconomyArgs{.amount1 = 3, .currency1 = "c", .amount2 = -2, .clientDeviceTs = kTime});
    const auto real =
        factory.CreateEconomyTrack(EconomyArgs{.amount1 = 3, .currency1 = "c", .amount2 = -2, .clientDeviceTs = kTime});
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(static_cast<const JsonTrackCall&>(*whole), static_cast<const JsonTrackCall&>(*real));
    EXPECT_EQ(factory.CreateMilestoneTrack({}), nullptr) << "a refused call makes none";
}

TEST(TrackFieldWriter, IntegerEconomyAmountsTravelAsNumbers) {
    const IntegerEconomyArgs whole{.amount1 = 3, .currency1 = "c", .amount2 = -2, .clientDeviceTs = kTime};
    EXPECT_EQ(FieldsOf(whole.WithRealAmounts()),
              R"("amount1":3,"currency1":"c","clientDeviceTs":1700000000,"amount2":-2)");
}

}  // namespace
}  // namespace Qorva::Track
