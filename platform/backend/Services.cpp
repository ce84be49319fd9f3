/*
 * Matches a request's path against a table of endpoints, runs the handler found there and turns
 * what happens into a Reply. Handlers never touch the record file: they gather lines in their
 * Call, and Post appends these in one go once the handler has returned. Bad input is reported by
 * throwing, from helpers at any depth, and Post maps each kind of exception to a status. One mutex
 * covers accounts and records from the token lookup to the end of the write.
 */
#include "platform/backend/Services.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/files/Files.h"
#include "base/text/Numbers.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// The root has depth 0, so a value inside 32 nested containers still passes, and one inside 33 is
// refused.
constexpr int kMaxDepth = 32;
// 8,388,608 bytes. It bounds the record file and also the lines of a single request.
constexpr std::int64_t kMaxRecordFileSize = 8 << 20;

/// A request that has found its endpoint.
struct Call {
    /// Adds a line for the record file: where the record came from, and what was sent along with it.
    void Collect(const Json& record, const Json& context = Json::object()) {
        // Keys in `context` replace those of the same name here, and "record" is set last, so it
        // wins over both.
        Json line = {{"path", path}, {"playerId", std::to_string(player)}};
        line.update(context);
        line["record"] = record;
        // Without indentation, and with line breaks in strings escaped, a record is exactly one
        // line. The path comes straight from the request and need not be UTF-8: bad bytes are
        // replaced, where the default handler would throw.
        lines += line.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
        // Checked after each record, so an oversized request stops early. Nothing has been written
        // by then, because Post appends only after the handler returns.
        if (std::ssize(lines) > kMaxRecordFileSize) throw base::ArgumentOutOfRangeException("Too many records.");
    }

    AccountBook& accounts;
    std::string path;
    // 0 when the token belongs to nobody, which only an endpoint open to anybody lets through.
    std::int64_t player;
    Json body;
    std::string lines;
};

// The callback throws on deep nesting because returning false would only drop that value and go on
// parsing. Malformed text throws Json's own exception, which Post also answers with 400.
Json ParseObject(const std::string& text) {
    Json body = Json::parse(text, [](int depth, Json::parse_event_t, const Json&) {
        if (depth > kMaxDepth) throw base::FormatException("Nested too deeply.");
        return true;
    });
    if (!body.is_object()) throw base::FormatException("Not an object.");
    return body;
}

// The result refers into `owner`, which must outlive it. A missing key throws from at(); an empty
// list passes.
const Json& ListOfObjects(const Json& owner, const char* key) {
    const Json& list = owner.at(key);
    if (!list.is_array() || !std::all_of(list.begin(), list.end(), std::mem_fn(&Json::is_object)))
        throw base::FormatException("Not a list of objects.");
    return list;
}

// The counterpart of Refusal: "data" takes the place of "error_data", and "status_code" is 0
// instead of repeating the HTTP status.
Reply Success(Json data) {
    return {.body = Json{{"success", true}, {"http_code", 200}, {"status_code", 0}, {"data", std::move(data)}}.dump()};
}

/// The identity paths all begin "/qis/v2/app/<app id>/".
std::int32_t AppIdOf(const std::string& path) {
    // The leading slash makes the first part empty: "/qis/v2/app/7/token/refresh" splits into "",
    // "qis", "v2", "app", "7", and so on, which puts the id at index 4.
    const auto appId = base::ParseInteger<std::int32_t>(base::Split(path, '/').at(4));
    if (!appId) throw base::FormatException("Not an app id.");
    return *appId;
}

// Ids and times go out as strings. Times are whole seconds since the Unix epoch, rounded down:
// 12.9 s becomes "12".
Json SignedIn(std::int32_t appId, const Session& session) {
    const auto timestamp = [](base::DateTime time) {
        return std::to_string(std::chrono::floor<std::chrono::seconds>(time - base::DateTime::UnixEpoch()).count());
    };
    return {{"game_account",
             {{"app_id", appId},
              {"player_id", std::to_string(session.playerId)},
              {"active", true},
              {"logins", Json::array()}}},
            {"qis_token",
             {{"token", session.token},
              {"issued_at", timestamp(session.issuedAt)},
              {"expires_at", timestamp(session.expiresAt)},
              {"auth_context", Json::array()}}}};
}

// Both checks come before Create, so that a refused request leaves no account behind. The session
// is used unchecked, which relies on new credentials being accepted at once.
Reply CreateAccount(Call& call) {
    const std::int32_t appId = AppIdOf(call.path);
    if (call.body.contains("login")) return Reply::Refusal(400, "qis.invalid.auth.type");  // Anonymous accounts only.

    const Install install = call.accounts.Create();
    Json data = SignedIn(appId, *call.accounts.SignIn(install));
    data["install_credentials"] = {{"id", std::to_string(install.id)}, {"secret", install.secret}};
    return Success(std::move(data));
}

/// The install's secret decides, not the old token: a client that was killed may never have stored its last one.
Reply RefreshToken(Call& call) {
    const std::int32_t appId = AppIdOf(call.path);
    const Json& credentials = call.body.at("install_credentials");
    // An id that is text but not a number becomes 0 and is looked up like any other. A missing
    // field, or one that is not a string, throws and ends as 400.
    const Install install{.id = base::ParseInteger<std::int64_t>(credentials.at("id").get<std::string>()).value_or(0),
                          .secret = credentials.at("secret").get<std::string>()};
    // Asked separately, so that the client can tell an unknown install (404) from a wrong secret
    // (401).
    if (!call.accounts.Knows(install.id)) return Reply::Refusal(404, "qis.account.accountNotFound");

    const auto session = call.accounts.SignIn(install);
    return session ? Success(SignedIn(appId, *session)) : Reply::Refusal(401, "qis.auth.invalidAccountCredentials");
}

// A missing "appLoadId" is recorded as empty, but a batch without "batchUuid" refuses the whole
// request, including the batches already collected. The reply has no success envelope.
Reply TrackEvents(Call& call) {
    const Json& batches = ListOfObjects(call.body, "batches");
    for (const Json& batch : batches) {
        const Json context = {{"appLoadId", call.body.value("appLoadId", "")},
                              {"batchUuid", batch.at("batchUuid").get<std::string>()}};
        for (const Json& record : ListOfObjects(batch, "records")) call.Collect(record, context);
    }
    return {.body = Json{{"batches", batches.size()}, {"batchResults", Json::array()}}.dump()};
}

Reply LogOne(Call& call) {
    call.Collect(call.body);
    return Success(nullptr);
}

// Gives one result for each entry, in the same order.
Reply LogSeveral(Call& call) {
    Json results = Json::array();
    for (const Json& entry : ListOfObjects(call.body, "data")) {
        call.Collect(entry);
        results.push_back({{"status_code", 0}});
    }
    return Success(std::move(results));
}

enum class Access { Anybody, SignedIn };

struct Endpoint {
    /// "*" stands for one segment.
    std::string_view pattern;
    Access access;
    Reply (*answer)(Call&);

    bool Matches(const std::string& path) const {
        return std::ranges::equal(
            base::Split(pattern, '/'), base::Split(path, '/'),
            [](const auto& wanted, const auto& given) { return wanted == "*" || wanted == given; });
    }
};

// No path fits two of these patterns, so their order does not matter. Keep it so when adding one:
// the first match is taken.
constexpr Endpoint kEndpoints[] = {
    {"/qis/v2/app/*/account/create", Access::Anybody, CreateAccount},
    {"/qis/v2/app/*/token/refresh", Access::Anybody, RefreshToken},
    {"/track/events", Access::SignedIn, TrackEvents},
    {"/log/v1/app/*/level/*", Access::SignedIn, LogOne},
    {"/log/v1/app/*/levels", Access::SignedIn, LogSeveral},
    {"/log/v1/app/*/perf/sn/*/client/*/metric/*", Access::SignedIn, LogOne},
    {"/log/v1/app/*/perf/sn/*/client/*/metrics", Access::SignedIn, LogSeveral},
};

// The scheme is matched exactly, with its space: "token abc" gives "abc". The result points into
// the argument's text.
std::string_view TokenOf(std::string_view authorization) {
    constexpr std::string_view kScheme = "token ";
    return authorization.starts_with(kScheme) ? authorization.substr(kScheme.size()) : "";
}

}  // namespace

Reply Reply::Refusal(int status, std::string category) {
    if (category.empty()) category = status >= 500 ? "qis.server.internalError" : "qis.request.malformed";
    const Json error = {
        {"code", status}, {"category", category}, {"message", "The local backend refused the request."}};
    const Json envelope = {{"success", false}, {"http_code", status}, {"status_code", status}, {"error_data", error}};
    // The JSON above has its own copy of the category, so the string can be moved out here.
    return {.status = status, .body = envelope.dump(), .errorCategory = std::move(category)};
}

Services::Services(const std::string& folder)
    : _accounts(base::JoinPath(folder, "accounts.json")),
      _records(base::JoinPath(folder, "records.jsonl"), kMaxRecordFileSize) {}

Reply Services::Post(const Request& request) {
    const auto* endpoint =
        std::ranges::find_if(kEndpoints, [&](const Endpoint& candidate) { return candidate.Matches(request.path); });
    // The table is constant, so an unknown path is turned away without waiting for the lock.
    if (endpoint == std::end(kEndpoints)) return Reply::Refusal(404);

    // RecordFile has no lock of its own, so this one must still be held during Append.
    const std::lock_guard lock(_mutex);
    const auto player = _accounts.PlayerOf(TokenOf(request.authorization));
    // Comes before the body is parsed: a caller without a valid token gets 403 even when the body
    // is malformed.
    if (endpoint->access == Access::SignedIn && !player) return Reply::Refusal(403, "pbr.auth.NetworkTokenInvalid");

    try {
        Call call{_accounts, request.path, player.value_or(0), ParseObject(request.body)};
        Reply reply = endpoint->answer(call);
        // The reply is ready but not yet sent, so a failed write can still turn a success into
        // 503. Account calls collect no lines, and Append then returns at once.
        _records.Append(call.lines);
        return reply;
    } catch (const base::IOException&) {
        return Reply::Refusal(503);
    } catch (const base::FormatException&) {
        return Reply::Refusal(400);
    } catch (const base::ArgumentOutOfRangeException&) {
        // Collect throws this when a request's lines pass the size limit.
        return Reply::Refusal(413);
    } catch (const Json::exception&) {
        return Reply::Refusal(400);
    }
}

}  // namespace backend
