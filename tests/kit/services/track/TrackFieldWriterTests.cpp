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

TEST(TrackFieldWriter, IntegerEconomyAmountsTravelAsNumbers) {
    const IntegerEconomyArgs whole{.amount1 = 3, .currency1 = "c", .amount2 = -2, .clientDeviceTs = kTime};
    EXPECT_EQ(FieldsOf(whole.WithRealAmounts()),
              R"("amount1":3,"currency1":"c","clientDeviceTs":1700000000,"amount2":-2)");
}

}  // namespace
}  // namespace Qorva::Track
