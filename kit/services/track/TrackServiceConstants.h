// TrackServiceConstants: the keys of the typed calls' fields and of the track bodies, the fixed tables of the typed
// calls' fields, and the heartbeat's default interval.
#pragma once

#include <array>
#include <string_view>

namespace Qorva::Track::TrackServiceConstants {

// Counted in seconds, so 60 is one minute. Code that works in milliseconds has to multiply by 1000
// first, which gives 60000.
inline constexpr int kTrackHeartbeatDefaultIntervalSecs = 60;

// The keys of the typed calls' fields. Each constant is named after its key, but for a few whose key kept an older
// spelling on the wire.
inline constexpr std::string_view kAction = "action";
// Like the other keys here, this is a view of a string literal: it stays valid for the whole run
// and may be kept without a copy. JSON member names are case-sensitive, so the inner capital is
// part of the key, and changing it makes a different field.
inline constexpr std::string_view kActionObject = "actionObject";
inline constexpr std::string_view kActiveTime = "activeTime";
inline constexpr std::string_view kAge = "age";
inline constexpr std::string_view kAgeMax = "ageMax";
inline constexpr std::string_view kAgeMin = "ageMin";
inline constexpr std::string_view kAmount = "amount";
// The digit is part of the key. The unnumbered "amount" above is a field of its own and not a
// short form of this one.
inline constexpr std::string_view kAmount1 = "amount1";
inline constexpr std::string_view kAmount2 = "amount2";
// The constant carries an extra word that its key lacks: what goes out is "amount3", in line with
// "amount1" and "amount2". Someone who looks for a kAmount3 needs this one.
inline constexpr std::string_view kEconomyAmount3 = "amount3";
// As with the third amount, the text is plain "amount4" in spite of the longer constant name.
inline constexpr std::string_view kEconomyAmount4 = "amount4";
inline constexpr std::string_view kAttribute = "attribute";
inline constexpr std::string_view kAttribute1 = "attribute1";
inline constexpr std::string_view kAuthFlow = "authFlow";
inline constexpr std::string_view kAuthTime = "authTime";
inline constexpr std::string_view kBirthdate = "birthdate";
inline constexpr std::string_view kBrowser = "browser";
inline constexpr std::string_view kChannel = "channel";
inline constexpr std::string_view kCity = "city";
// This text is repeated as a literal in kEncryptAssociateAllowedEncryptFields at the end of the
// file. That table doesn't refer to the constants, so a change of spelling has to be made in both
// places, or the field could no longer be matched there.
inline constexpr std::string_view kClass = "class";
inline constexpr std::string_view kClickType1 = "clickType1";
inline constexpr std::string_view kClickType2 = "clickType2";
inline constexpr std::string_view kClickType3 = "clickType3";
inline constexpr std::string_view kClientDeviceTs = "clientDeviceTs";
inline constexpr std::string_view kConnectedQid = "connectedQid";
inline constexpr std::string_view kConnectedSnid = "connectedSnid";
// Easily confused with "connectedSnid" just above: the two keys differ in "SnUid" against "Snid"
// and stand for separate fields.
inline constexpr std::string_view kConnectedSnUid = "connectedSnUid";
inline constexpr std::string_view kCounter = "counter";
inline constexpr std::string_view kCountry = "country";
inline constexpr std::string_view kCurrency1 = "currency1";
inline constexpr std::string_view kCurrency2 = "currency2";
inline constexpr std::string_view kCurrency3 = "currency3";
inline constexpr std::string_view kCurrency4 = "currency4";
inline constexpr std::string_view kCurrencyFlow = "currencyFlow";
inline constexpr std::string_view kEducation = "education";
inline constexpr std::string_view kEmail = "email";
inline constexpr std::string_view kEmailStatus = "emailStatus";
inline constexpr std::string_view kEncryptFields = "encryptFields";
inline constexpr std::string_view kEndTs = "endTs";
inline constexpr std::string_view kExperimentName = "experimentName";
inline constexpr std::string_view kExternalSendId = "externalSendId";
inline constexpr std::string_view kFamily = "family";
inline constexpr std::string_view kFirstName = "firstName";
inline constexpr std::string_view kFreeAmount = "freeAmount";
inline constexpr std::string_view kFreeBalance = "freeBalance";
inline constexpr std::string_view kFriendGameId = "friendGameId";
inline constexpr std::string_view kFriendPlayerIds = "friendPlayerIds";
// A separate key from "friendPlayerIds": this list is named for Qids, the other for player ids, so
// the constants can't stand in for each other.
inline constexpr std::string_view kFriendQidList = "friendQidList";
inline constexpr std::string_view kFromClientId = "fromClientId";
inline constexpr std::string_view kFromPlayerId = "fromPlayerId";
inline constexpr std::string_view kFromQid = "fromQid";
inline constexpr std::string_view kFromSnid = "fromSnid";
inline constexpr std::string_view kFromTs = "fromTs";
inline constexpr std::string_view kGender = "gender";
inline constexpr std::string_view kGenus = "genus";
inline constexpr std::string_view kGoodsName = "goodsName";
// The constant has a small "t" in "Subtype", while the key has a capital one, "goodsSubType".
// Copying the constant's spelling into a body would make another key.
inline constexpr std::string_view kGoodsSubtype = "goodsSubType";
inline constexpr std::string_view kGoodsType = "goodsType";
// The one field key here that is written with an underscore. Bringing it in line with the camel
// case of its neighbours would change what goes over the wire.
inline constexpr std::string_view kImageUrl = "image_url";
inline constexpr std::string_view kIp = "ip";
inline constexpr std::string_view kIpCountry = "ipCountry";
inline constexpr std::string_view kIsActive = "isActive";
inline constexpr std::string_view kIsChanged = "isChanged";
inline constexpr std::string_view kItemCode = "itemCode";
inline constexpr std::string_view kKey = "key";
// Also one of the literals in the table of encryptable fields below, so the two spellings have to
// stay equal.
inline constexpr std::string_view kKingdom = "kingdom";
inline constexpr std::string_view kLanguage = "language";
inline constexpr std::string_view kLastName = "lastName";
inline constexpr std::string_view kLevel = "level";
inline constexpr std::string_view kLocale = "locale";
inline constexpr std::string_view kMetric = "metric";
inline constexpr std::string_view kMilestone = "milestone";
inline constexpr std::string_view kNumFriends = "numFriends";
inline constexpr std::string_view kOs = "os";
inline constexpr std::string_view kOverrideAppId = "overrideAppId";
inline constexpr std::string_view kOverrideChannel = "overrideChannel";
inline constexpr std::string_view kOverrideClass = "overrideClass";
inline constexpr std::string_view kOverrideExternalSendId = "overrideExternalSendId";
inline constexpr std::string_view kOverrideFamily = "overrideFamily";
inline constexpr std::string_view kOverrideFromClientId = "overrideFromClientId";
inline constexpr std::string_view kOverrideFromPlayerId = "overrideFromPlayerId";
inline constexpr std::string_view kOverrideFromQid = "overrideFromQid";
inline constexpr std::string_view kOverrideFromSnid = "overrideFromSnid";
inline constexpr std::string_view kOverrideGenus = "overrideGenus";
// The five override keys are numbered from 1 to 5, not from 0, and there is no unnumbered
// "overrideKey".
inline constexpr std::string_view kOverrideKey1 = "overrideKey1";
inline constexpr std::string_view kOverrideKey2 = "overrideKey2";
inline constexpr std::string_view kOverrideKey3 = "overrideKey3";
inline constexpr std::string_view kOverrideKey4 = "overrideKey4";
inline constexpr std::string_view kOverrideKey5 = "overrideKey5";
inline constexpr std::string_view kOverrideKingdom = "overrideKingdom";
inline constexpr std::string_view kOverridePhylum = "overridePhylum";
inline constexpr std::string_view kOverrideSendPlayerId = "overrideSendPlayerId";
// TrackServiceJson can also write a key for this idea at the end of the message calls, but there
// it takes the name from its SessionKey enumerator and not from this constant. Changing the text
// here leaves that one as it is.
inline constexpr std::string_view kOverrideSnid = "overrideSnid";
inline constexpr std::string_view kOverrideTargetPlayerId = "overrideTargetPlayerId";
inline constexpr std::string_view kOverrideToClientId = "overrideToClientId";
inline constexpr std::string_view kOverrideToGameId = "overrideToGameId";
inline constexpr std::string_view kOverrideToQid = "overrideToQid";
inline constexpr std::string_view kOverrideToSnid = "overrideToSnid";
inline constexpr std::string_view kPaidAmount = "paidAmount";
inline constexpr std::string_view kPaidBalance = "paidBalance";
inline constexpr std::string_view kPhone = "phone";
// Besides being a typed field, this key is written by TrackServiceJson at the end of a record
// whose call is tagged HeartbeatStat, with the current timestamp as its value.
inline constexpr std::string_view kPhylum = "phylum";
inline constexpr std::string_view kPictureUrl = "pictureUrl";
inline constexpr std::string_view kProvider = "provider";
// When TrackServiceJson adds the session's identity it doesn't use this constant, and the value it
// puts under its Qid key is the player id if the session has one.
inline constexpr std::string_view kQid = "qid";
inline constexpr std::string_view kSampleByUser = "sampleByUser";
inline constexpr std::string_view kSampleRate = "sampleRate";
inline constexpr std::string_view kSendKey = "sendKey";
// The key doesn't follow the constant's name: it is "sendKeyOld", with no "override" in it, unlike
// the other override constants. It must stay apart from "sendKey", since a body may need to name
// two different keys.
inline constexpr std::string_view kOverrideSendKey = "sendKeyOld";
inline constexpr std::string_view kSendPlayerId = "sendPlayerId";
inline constexpr std::string_view kSendPrimaryQid = "sendPrimaryQid";
inline constexpr std::string_view kSendPrimarySn = "sendPrimarySn";
inline constexpr std::string_view kSessionId = "sessionId";
inline constexpr std::string_view kSetNewSendTime = "setNewSendTime";
inline constexpr std::string_view kSsoStatus = "ssoStatus";
inline constexpr std::string_view kStartTs = "startTs";
inline constexpr std::string_view kState = "state";
inline constexpr std::string_view kStatus = "status";
inline constexpr std::string_view kTargetClientId = "targetClientId";
inline constexpr std::string_view kTargetGameId = "targetGameId";
inline constexpr std::string_view kTargetPlayerId = "targetPlayerId";
inline constexpr std::string_view kTargetPlayerIds = "targetPlayerIds";
inline constexpr std::string_view kTargetQidList = "targetQidList";
inline constexpr std::string_view kTargetSnid = "targetSnid";
inline constexpr std::string_view kTimezone = "timezone";
inline constexpr std::string_view kToClientId = "toClientId";
inline constexpr std::string_view kToGameId = "toGameId";
inline constexpr std::string_view kToQid = "toQid";
inline constexpr std::string_view kToQidList = "toQidList";
inline constexpr std::string_view kToSnid = "toSnid";
inline constexpr std::string_view kTotalAmount = "totalAmount";
inline constexpr std::string_view kTransId = "transId";
inline constexpr std::string_view kUserAgent = "userAgent";
inline constexpr std::string_view kUserName = "userName";
inline constexpr std::string_view kUseType = "useType";
inline constexpr std::string_view kValue = "value";
// "value" and "value1" to "value4" are five separate fields. Of these, the table of encryptable
// fields holds "value" and "value4", but not the three between them.
inline constexpr std::string_view kValue1 = "value1";
inline constexpr std::string_view kValue2 = "value2";
inline constexpr std::string_view kValue3 = "value3";
inline constexpr std::string_view kValue4 = "value4";
inline constexpr std::string_view kVersion = "version";
inline constexpr std::string_view kZip = "zip";

// The texts of an app-friend action.
inline constexpr std::string_view kFriendActionAdd = "add";
// With "add" these are values that go under a key, not keys themselves.
inline constexpr std::string_view kFriendActionRemove = "remove";

// The keys of the bodies around the fields, of the standard properties, and of the replies.
inline constexpr std::string_view kAppLoadId = "appLoadId";
// Written last into a body, as decimal text and not as a number, and left out when there is no id.
inline constexpr std::string_view kAppId = "appId";
// Has two shapes. In a request it holds the array of batches; in a reply it must read as an
// integer, and a reply without it is refused.
inline constexpr std::string_view kBatches = "batches";
// The link between request and reply: each batch sent carries it, and each entry of "batchResults"
// must repeat it so that its outcome can be matched to the events sent.
inline constexpr std::string_view kBatchUuid = "batchUuid";
// In a request, the array of events or calls of one batch. In a reply, the entries that the server
// reports on, which are read as failures.
inline constexpr std::string_view kRecords = "records";
// The number of a record within its batch. Together with "batchUuid" it identifies one event, so a
// reply that names the same index twice in one batch is refused.
inline constexpr std::string_view kIndex = "index";
// Holds the event's name and version joined by a dot, or the bare track type for a call that is
// sent without an event.
inline constexpr std::string_view kQtrackEvent = "qtrackEvent";
// In a multi-call body this is the array of calls; in an analytics-flow reply it is the object
// that holds the flow and the sandbox flag.
inline constexpr std::string_view kData = "data";
// Takes the place of "data" in a multi-count body.
inline constexpr std::string_view kLogs = "logs";
inline constexpr std::string_view kPlayerId = "playerId";
inline constexpr std::string_view kClientId = "clientId";
inline constexpr std::string_view kFromPrimarySn = "fromPrimarySn";
inline constexpr std::string_view kFromPrimaryQid = "fromPrimaryQid";
inline constexpr std::string_view kTargetPrimarySn = "targetPrimarySn";
inline constexpr std::string_view kTargetPrimaryQid = "targetPrimaryQid";
inline constexpr std::string_view kBatchResults = "batchResults";
// Appears on a batch and, in the reply to events, on a single record too. When it is missing it
// reads as 0.
inline constexpr std::string_view kHttpCode = "httpCode";
inline constexpr std::string_view kErrorCode = "errorCode";
inline constexpr std::string_view kErrorMsg = "errorMsg";
inline constexpr std::string_view kAnalyticsFlow = "analyticsFlow";
inline constexpr std::string_view kIsSandbox = "isSandbox";

/// The keys of a count detail's texts and numbers, in order; a call carries at most this many of each.
inline constexpr std::array<std::string_view, 8> kStringNames = {"string1", "string2", "string3", "string4",
                                                                 "string5", "string6", "string7", "string8"};
// Runs parallel to kStringNames and is one off from its index: element 0 is "number1" and element
// 7 is "number8". Code that pairs values with these names must stop at eight.
inline constexpr std::array<std::string_view, 8> kNumberNames = {"number1", "number2", "number3", "number4",
                                                                 "number5", "number6", "number7", "number8"};
/// The only fields that an encrypted association may ask to have encrypted.
inline constexpr std::array<std::string_view, 6> kEncryptAssociateAllowedEncryptFields = {
    "value", "kingdom", "class", "family", "genus", "value4"};

}  // namespace Qorva::Track::TrackServiceConstants
