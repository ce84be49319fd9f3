// One call of each typed api with the fields that it writes, for the tests of the writers and of the wire client.
#pragma once

#include "kit/foundation/util/TimeUtil.h"
#include "kit/services/track/TrackCallArgs.h"

namespace Qorva::Track::sample {

inline const base::DateTime kTime = TimeUtil::TimestampToDateTime(1'700'000'000);
inline const base::DateTime kEarlier = TimeUtil::TimestampToDateTime(1'600'000'000);

struct WireCase {
    TrackCallArgs call;
    std::string fields;
};

/// In the order of the apis in TrackCallArgs.
inline std::vector<WireCase> EveryTrackCall() {
    const Taxonomy tax("k", "p", {}, "", "g");
    return {
        {CountArgs{.counter = "c", .taxonomy = tax, .attribute = "", .sampleRate = 0.5, .overrideFromTime = kTime},
         R"("counter":"c","clientDeviceTs":1700000000,"value":null,"sampleRate":0.5,"kingdom":"k","phylum":"p","genus":"g")"},
        {CountDetailArgs{.stringValues = std::vector<std::string>{"a", "b", "c"},
                         .numberValues = std::vector<std::int32_t>{1, 2},
                         .clientDeviceTs = kTime},
         R"("clientDeviceTs":1700000000,"string1":"a","string2":"b","string3":"c","number1":1,"number2":2)"},
        {PerfArgs{.metric = PerfMetric::MemUsage, .value = 3, .sampleByUser = true, .clientDeviceTs = kTime},
         R"("clientDeviceTs":1700000000,"metric":"mem_usage","value":3,"sampleByUser":true)"},
        {LanguageArgs{.language = "de", .value2 = 2, .isChanged = false, .clientDeviceTs = kTime},
         R"("language":"de","clientDeviceTs":1700000000,"value2":2,"isChanged":false)"},
        {NumFriendsArgs{.metric = NumFriendsMetric::NumSnFriends, .numFriends = 4, .clientDeviceTs = kTime},
         R"("metric":"num_sn_friends","numFriends":4,"clientDeviceTs":1700000000)"},
        {AppFriendArgs{
             .action = AppFriendAction::Remove, .clientDeviceTs = kTime, .friendPlayerIds = std::vector{Pid(5)}},
         R"("action":"remove","clientDeviceTs":1700000000,"friendPlayerIds":["5"])"},
        {DemographicArgs{.age = 30,
                         .firstName = "A",
                         .gender = Gender::Female,
                         .ageMax = 40,
                         .birthdate = kEarlier,
                         .city = "",
                         .emailStatus = true,
                         .education = std::string(45, 'e'),
                         .clientDeviceTs = kTime},
         R"("age":30,"firstName":"A","lastName":null,"userName":null,"gender":"female","email":null,"locale":null,)"
         R"("timezone":null,"clientDeviceTs":1700000000,"ageMax":"40","emailStatus":true,"education":")" +
             std::string(45, 'e') + R"(","birthdate":"2020-09-13")"},
        {AuthArgs{.authTime = kEarlier,
                  .ssoStatus = false,
                  .connectedSnid = Snid::Facebook,
                  .connectedQid = Qid(9),
                  .clientDeviceTs = kTime},
         R"("clientDeviceTs":1700000000,"authTime":1600000000,"ssoStatus":"false","connectedSnid":1,"connectedQid":"9")"},
        {VisitArgs{
             .channel = "ch", .fromQid = Qid(7), .fromTs = kEarlier, .clientDeviceTs = kTime, .fromPlayerId = Pid(8)},
         R"("clientDeviceTs":1700000000,"channel":"ch","fromQid":"7","fromTs":1600000000,"fromPlayerId":"8")"},
        {VisitSendKeyArgs{.sendKey = "sk", .isActive = true, .clientDeviceTs = kTime},
         R"("clientDeviceTs":1700000000,"sendKey":"sk","isActive":true)"},
        {SessionArgs{.startTs = kEarlier, .endTs = kTime, .attribute1 = "a", .clientDeviceTs = kTime},
         R"("startTs":1600000000,"endTs":1700000000,"clientDeviceTs":1700000000,"attribute1":"a")"},
        {InstallArgs{.channel = "ch", .sendKey = "sk", .externalSendId = 3, .overrideFromTime = kTime},
         R"("channel":"ch","clientDeviceTs":1700000000,"externalSendId":3,"sendKey":"sk")"},
        {InstallSendKeyArgs{.sendKey = "sk", .clientDeviceTs = kTime}, R"("sendKey":"sk","clientDeviceTs":1700000000)"},
        {PreInstallArgs{.taxonomy = Taxonomy("k"), .clientDeviceTs = kTime, .fromPlayerId = Pid(2)},
         R"("clientDeviceTs":1700000000,"fromPlayerId":"2","kingdom":"k")"},
        {PreinstallSendkeyArgs{.sendKey = "sk", .externalSendId = 1, .clientDeviceTs = kTime},
         R"("sendKey":"sk","clientDeviceTs":1700000000,"externalSendId":1)"},
        {UninstallArgs{.clientDeviceTs = kTime}, R"("clientDeviceTs":1700000000)"},
        {AssociateArgs{.attribute = "at",
                       .value1 = "v",
                       .value2 = 2,
                       .clientDeviceTs = kTime,
                       .overrideSnid = Snid::Qorva,
                       .qid = Qid(12)},
         R"("attribute":"at","value1":"v","clientDeviceTs":1700000000,"value2":2,"overrideSnid":"18","qid":12)"},
        {EncryptAssociateArgs{.encryptFields = std::vector<std::string>{"value", "genus"},
                              .key = "k",
                              .value = "v",
                              .clientDeviceTs = kTime},
         R"("encryptFields":["value","genus"],"key":"k","value":"v","clientDeviceTs":1700000000)"},
        {SocialNetworkTransitionArgs{.priorSnid = Snid::Facebook, .priorQid = Qid(3), .clientDeviceTs = kTime},
         R"("clientDeviceTs":1700000000,"value2":1,"value3":"3")"},
        {MilestoneArgs{.milestone = "m", .value = "v", .clientDeviceTs = kTime},
         R"("milestone":"m","value":"v","clientDeviceTs":1700000000)"},
        {LevelArgs{.level = 7, .clientDeviceTs = kTime}, R"("level":7,"clientDeviceTs":1700000000)"},
        {MessageSendKeyArgs{.sendKey = "sk",
                            .status = "s",
                            .toQidList = std::vector{Qid(1)},
                            .clientDeviceTs = kTime,
                            .toPidList = std::vector{Pid(2)}},
         R"("sendKey":"sk","status":"s","clientDeviceTs":1700000000,"toQidList":["1"],"targetPlayerIds":["2"])"},
        {MessageArgs{.toQidList = std::vector<Qid>{},
                     .channel = "ch",
                     .overrideKey2 = "o2",
                     .overrideFromTime = kTime,
                     .overrideTaxonomy = Taxonomy("k"),
                     .overrideToClientId = ClientId::PC,
                     .fromPlayerId = Pid(4)},
         R"("channel":"ch","clientDeviceTs":1700000000,"overrideKey2":"o2","overrideToClientId":273,)"
         R"("fromPlayerId":"4","toQidList":[],"overrideKingdom":"k")"},
        {MessageClickSendKeyArgs{.sendKey = "sk",
                                 .clickType1 = "c1",
                                 .sendPrimarySnid = Snid::Qorva,
                                 .sendPrimaryQid = Qid(6),
                                 .clientDeviceTs = kTime},
         R"("sendKey":"sk","clientDeviceTs":1700000000,"clickType1":"c1","sendPrimarySn":18,"sendPrimaryQid":6)"},
        {MessageClickArgs{.sendKey = "sk",
                          .clickType3 = "c3",
                          .overrideFromQid = Qid(5),
                          .clientDeviceTs = kTime,
                          .targetPlayerId = Pid(9)},
         R"("clientDeviceTs":1700000000,"sendKey":"sk","clickType3":"c3","overrideFromQid":5,"targetPlayerId":"9")"},
        {SocialArgs{.action = "gift",
                    .targetQidList = std::vector{Qid(1)},
                    .amount = 2,
                    .targetSnid = Snid::Line,
                    .clientDeviceTs = kTime},
         R"("action":"gift","clientDeviceTs":1700000000,"amount":2,"targetSnid":56,"targetQidList":["1"])"},
        {GoodsPurchaseArgs{{.goodsName = "rope",
                            .goodsType = GoodsType::Durable,
                            .goodsSubtype = GoodsSubtype::Null,
                            .amount1 = 1.5,
                            .currency1 = "gems"},
                           "item",
                           "http://i",
                           kTime},
         R"("goodsName":"rope","goodsType":"durable","goodsSubType":"null","clientDeviceTs":1700000000,)"
         R"("amount1":1.5,"currency1":"gems","itemCode":"item","image_url":"http://i")"},
        {GoodsUseArgs{{.goodsName = "rope", .freeBalance = 2}, "climb", kTime},
         R"("goodsName":"rope","goodsType":"consumable","goodsSubType":"perpetual","clientDeviceTs":1700000000,)"
         R"("freeBalance":2,"useType":"climb")"},
        {EconomyArgs{
             .amount1 = 2.25, .currency1 = "coins", .currencyFlow = "in", .amount3 = -1, .clientDeviceTs = kTime},
         R"("amount1":2.25,"currency1":"coins","clientDeviceTs":1700000000,"currencyFlow":"in","amount3":-1)"},
        {PaymentArgs{.amount1 = 99,
                     .currency1 = "EUR",
                     .provider = Provider::PaypalEco,
                     .transId = "t",
                     .clientDeviceTs = kTime},
         R"("amount1":99,"currency1":"EUR","provider":"paypal_eco","clientDeviceTs":1700000000,"transId":"t")"},
        {UserAgentArgs{.userAgent = "ua", .os = "linux", .clientDeviceTs = kTime},
         R"("userAgent":"ua","clientDeviceTs":1700000000,"os":"linux")"},
    };
}

}  // namespace Qorva::Track::sample
