/*
 * Asks the backend which variants of experiments a player is assigned, and reports events on them.
 * Both public calls follow one path: check the authorisation, build a JSON body on the members
 * that Request gives, post it, and hand the task to ExtractNUVResponse, which passes the reply's
 * "data" list to ReadAssignments or ReadLoggedEvents. A failure can concern the whole reply or a
 * single experiment's entry, and the readers keep the two apart. Error names come in two
 * spellings: the constructor turns member names into upper snake case for the table, and
 * MemberName turns codes in a reply's body back into member names.
 */
#include "kit/services/experiments/NUVService.h"

#include <cctype>

#include "base/text/Strings.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/platform/DeviceInformation.h"
#include "kit/services/common/results/ServiceUtils.h"

namespace Qorva::NUV {
namespace {

using namespace CollectionsUtil;

// Puts an underscore before every capital but a leading one, so VariantNotFound gives
// VARIANT_NOT_FOUND. A run of capitals is split letter by letter: HTTPError gives H_T_T_P_ERROR.
std::string UpperSnakeCase(std::string_view name) {
    std::string text;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The character functions are undefined for a negative value other than EOF, which a plain
        // char can hold, hence the cast.
        const auto letter = static_cast<unsigned char>(name[i]);
        if (i > 0 && std::isupper(letter)) text += '_';
        text += static_cast<char>(std::toupper(letter));
    }
    return text;
}

/// VARIANT_NOT_FOUND is the member VariantNotFound.
std::string MemberName(std::string_view code) {
    std::string name;
    bool startsWord = true;
    for (const char character : code) {
        const auto letter = static_cast<unsigned char>(character);
        // An underscore only marks the next letter as a word's first. A leading, doubled or
        // trailing one adds nothing: _A__B gives AB.
        if (character == '_') {
            startsWord = true;
            continue;
        }
        // Inner letters are lowered, so a code that already comes as VariantNotFound turns into
        // Variantnotfound.
        name += static_cast<char>(startsWord ? std::toupper(letter) : std::tolower(letter));
        startsWord = false;
    }
    return name;
}

/// The member that the code names, or the number that a text of decimal digits is, also one that names no member;
/// else `fallback`.
template <base::NamedEnum TError>
ErrorInfoPtr<TError> ErrorOfCode(const std::string& code, std::optional<std::string> message, TError fallback) {
    std::optional<TError> error = base::ParseEnum<TError>(MemberName(code));
    // all_of holds for an empty range, so the empty code has to be ruled out first. A sign is no
    // digit, so "-1" does not count as a number here.
    const bool isNumber = !code.empty() && std::ranges::all_of(code, base::IsDigit);
    // The number is cast without asking whether a member has that value, so callers must expect an
    // error value without a name. Digits that do not parse as an int leave `error` as the name
    // lookup set it.
    if (const auto number = isNumber ? base::ParseInteger<int>(code) : std::nullopt)
        error = static_cast<TError>(*number);
    // The caller's message is used only here. The fallback below carries a fixed text instead, and
    // keeps the unknown code in the text of its exception.
    if (error) return Failure(*error, std::move(message));
    return Failure(fallback, "Exception parsing error code.", nullptr,
                   std::make_exception_ptr(base::ArgumentException("No error is named " + code + ".")));
}

/// From the "code" and "message" of an error object. Throws when either is missing.
template <base::NamedEnum TError>
ErrorInfoPtr<TError> GetError(const base::Dictionary& error, TError fallback) {
    return ErrorOfCode(GetStringOrThrow(error, "code"), GetStringOrThrow(error, "message"), fallback);
}

/// A reply with an "error" object fails as a whole. `read` may throw for what it cannot read.
template <typename TResult, typename TRead>
base::Task<TResult> ExtractNUVResponse(const base::Task<ServiceJsonResult>& request,
                                       ServiceUtils::ErrorTable<NUVServiceError> errors, TRead read) {
    // The table and the reader are captured by value, because the continuation can run after this
    // function has returned.
    return QTaskExtensions::CallbackOrForwardErrors(
        ServiceUtils::CallbackDisposeRequestOnSuccess(request),
        [errors = std::move(errors), read](const base::Task<ServiceJsonResult>& ended) {
            return ServiceUtils::ExtractResponse(
                ended.Result(), errors, NUVServiceError::Unknown, NUVServiceError::ImplementationError,
                [&](const base::Dictionary& reply) {
                    // Looked at before "data": a failed reply needs no data, and one that holds
                    // both still fails.
                    if (const base::Dictionary* error = GetDictionary(reply, "error"))
                        return TResult(GetError(*error, NUVServiceError::Unknown));
                    // A reply without a "data" list throws, while an empty list is a success
                    // without entries.
                    return read(GetObjectOrThrow<base::List>(reply, "data"));
                },
                [](ErrorInfoPtr<NUVServiceError> error) { return TResult(std::move(error)); });
        });
}

/// The members whose values are texts, numbers or flags.
Attributes TextsOf(const base::Dictionary& variables) {
    Attributes texts;
    // Nulls, lists and nested objects are dropped without a word: of {"size": 3, "tags": [],
    // "note": null} only size is left, as text.
    for (const auto& [name, value] : variables)
        if (!value.IsNull() && !value.Is<base::List>() && !value.Is<base::Dictionary>())
            texts.Set(name, value.ToString());
    return texts;
}

// Makes one result per entry, under the experiment's name. An entry with an "error" object fails
// alone and leaves its neighbours as they are.
AssignmentsResult ReadAssignments(const base::List& data) {
    base::OrderedMap<std::string, NUVAssignmentResult> assignments;
    for (const base::Value& element : data) {
        const auto* entry = element.GetIf<base::Dictionary>();
        // An element that is no object is skipped, but an object without "experiment" throws, and
        // with that no entry is returned.
        if (!entry) continue;
        const std::string experiment = GetStringOrThrow(*entry, "experiment");
        const base::Dictionary* error = GetDictionary(*entry, "error");
        // "variant" is required only when there is no error. "variables" and "eventPayload" may be
        // missing.
        NUVAssignmentResult assignment = error
                                             ? NUVAssignmentResult(GetError(*error, AssignmentError::Unknown))
                                             : NUVAssignmentResult(experiment, GetStringOrThrow(*entry, "variant"),
                                                                   TextsOf(GetDictionaryOrDefault(*entry, "variables")),
                                                                   GetString(*entry, "eventPayload"));
        // Whoever wants it reads it; an entry that nobody asked for is no unchecked error.
        assignment.PreventUncheckedError();
        assignments.Set(experiment, std::move(assignment));
    }
    return AssignmentsResult(std::move(assignments));
}

// Results are keyed by experiment and not by event, so several events of one experiment share one
// key.
LogEventsResult ReadLoggedEvents(const base::List& data) {
    base::OrderedMap<std::string, Result<LogEventError>> logged;
    for (const base::Value& element : data) {
        const auto* entry = element.GetIf<base::Dictionary>();
        if (!entry) continue;
        const std::string experiment = GetStringOrThrow(*entry, "experiment");
        // The default result stands for success and is replaced only when "success" is false. That
        // flag must be present, or the read throws.
        Result<LogEventError> result;
        if (!GetBoolOrThrow(*entry, "success"))
            result = ErrorOfCode(GetStringOrThrow(*entry, "error"), std::nullopt, LogEventError::Unknown);
        result.PreventUncheckedError();
        logged.Set(experiment, std::move(result));
    }
    return LogEventsResult(std::move(logged));
}

// Keeps absent attributes apart from empty ones: the first give nothing, the second an empty
// dictionary.
std::optional<base::Dictionary> DictionaryOf(const std::optional<Attributes>& attributes) {
    if (!attributes) return std::nullopt;
    base::Dictionary dictionary;
    for (const auto& [name, value] : *attributes) dictionary.Set(name, value);
    return dictionary;
}

// Ends a call whose checks failed with a finished task, before anything is sent.
template <typename TResult>
base::Task<TResult> Refused(const MultiPreconditions& checks) {
    return base::CompletedTask(TResult(Failure(NUVServiceError::InternalError, checks.ErrorMessage())));
}

}  // namespace

NUVService::NUVService(std::shared_ptr<ServiceClientBase> serviceClient, ServicesSettingsPtr settings) {
    MultiPreconditions checks;
    checks.NotNull(serviceClient, "serviceClient");
    checks.NotNull(settings, "settings");
    // Returns before either field is set, so one null argument leaves both null and the object is
    // never half set up.
    if (!checks.IsSuccessful()) return;
    _serviceClient = std::move(serviceClient);
    _settings = std::move(settings);
    // Gathered in a list first, since the order of insertion into the table matters. Members with
    // the values 3, -1 and 0 would be sorted as 0, 3, -1, because -1 converts to the largest
    // unsigned number.
    std::vector<NUVServiceError> errors;
    for (const auto& entry : base::kEnumEntries<NUVServiceError>) errors.push_back(entry.value);
    // As the values rank when read without their sign bit: from the lowest up to -1.
    std::ranges::sort(errors, {}, [](NUVServiceError error) { return static_cast<std::uint64_t>(error); });
    // FindName can be dereferenced here because each value comes from the enum's own entries.
    for (const NUVServiceError error : errors) _serviceErrors.Set(UpperSnakeCase(*base::FindName(error)), error);
}

std::optional<std::string> NUVService::NUVEnvironmentToString(NUVEnvironment environment) {
    // A value cast from a number that no member has ends here, before NameOf is asked for its
    // name.
    if (!base::FindName(environment)) return std::nullopt;
    return base::ToLower(base::NameOf(environment));
}

// Dereferences both fields without a check, so the two calls run it only after their authorisation
// check has passed.
base::Dictionary NUVService::Request(std::optional<Qid> user) const {
    const ServiceSessionPtr session = _serviceClient->Session();
    // A given user wins over the session's player, and without either a default Qid is sent. The
    // session is fetched once, so the test and the use see the same one.
    const Qid qid = user ? *user : session ? session->Qid() : Qid();
    return {{"appId", _settings->QorvaAppId},
            {"clientId", base::ToUnderlying(DeviceInformation::GetClientId())},
            {"debug", false},
            {"qid", qid.ToString()}};
}

base::Task<AssignmentsResult> NUVService::Assignments(const std::vector<std::string>& experiments,
                                                      const std::optional<Attributes>& attributes,
                                                      std::optional<Qid> user, NUVEnvironment environment,
                                                      bool includeGamewideExperiments,
                                                      const std::optional<std::string>& clientIp) {
    MultiPreconditions checks;
    checks.HasUserOrInternalAuth(_serviceClient, user);
    if (!checks.IsSuccessful()) return Refused<AssignmentsResult>(checks);
    base::List assignments;
    for (const std::string& experiment : experiments)
        if (Preconditions::NotNullOrEmpty(experiment, "!string.IsNullOrEmpty(experiment)"))
            assignments.emplace_back(base::Dictionary{{"experiment", experiment}});
    base::Dictionary request = Request(user);
    request.Set("assignments", std::move(assignments));
    request.Set("environment", NUVEnvironmentToString(environment));
    request.Set("includeGamewideExperiments", includeGamewideExperiments);
    request.Set("attributes", DictionaryOf(attributes));
    // Unlike the attributes, which are always set, this member is left out when there is no
    // address.
    if (!IsNullOrEmpty(clientIp)) request.Set("client-ip", *clientIp);
    // The error table is passed as a copy and the reader is a free function, so the continuation
    // needs nothing of this object.
    return ExtractNUVResponse<AssignmentsResult>(
        _serviceClient->RequestJson("optimize/v3/assignments", WebMethod::Post, request), _serviceErrors,
        ReadAssignments);
}

base::Task<LogEventsResult> NUVService::LogEvents(const std::vector<NUVEvent>& events, std::optional<Qid> user,
                                                  NUVEnvironment environment,
                                                  const std::optional<std::string>& clientIp) {
    MultiPreconditions checks;
    checks.HasUserOrInternalAuth(_serviceClient, user);
    if (!checks.IsSuccessful()) return Refused<LogEventsResult>(checks);
    base::List sent;
    for (const NUVEvent& event : events) {
        // An event without an experiment is dropped, and the others are still sent.
        if (!Preconditions::NotNullOrEmpty(event.Experiment, "nuvEvent")) continue;
        sent.emplace_back(base::Dictionary{{"experiment", event.Experiment},
                                           {"type", base::ToLower(base::NameOf(event.Type))},
                                           {"eventPayload", event.Payload},
                                           {"attributes", DictionaryOf(event.Attributes)}});
    }
    base::Dictionary request = Request(user);
    request.Set("environment", NUVEnvironmentToString(environment));
    request.Set("events", std::move(sent));
    if (!IsNullOrEmpty(clientIp)) request.Set("client-ip", *clientIp);
    return ExtractNUVResponse<LogEventsResult>(
        _serviceClient->RequestJson("optimize/v3/events", WebMethod::Post, request), _serviceErrors, ReadLoggedEvents);
}

}  // namespace Qorva::NUV
