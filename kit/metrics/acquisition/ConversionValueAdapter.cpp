/*
 * Asks the NUV service for one experiment per request and turns the text variables it answers with
 * into a typed configuration or conversion value. Each public Get method builds the request
 * attributes, then passes them with the service and environment to a coroutine, Configure() or
 * Poll(), which awaits the answer and gives it to the matching static converter. Failures come
 * back as values: a missing configuration is an empty optional, while a failed conversion value is
 * mostly a ConversionResult whose status tells the cause. Exceptions thrown while a request is
 * awaited or converted are traced and end in the coroutine.
 */
#include "kit/metrics/acquisition/ConversionValueAdapter.h"

#include "base/errors/Exception.h"
#include "base/text/Numbers.h"
#include "base/values/Saturate.h"
#include "kit/foundation/conversion/StringUtil.h"
#include "kit/logger/Log.h"

namespace Qorva::UserAcquisition::NUVEngine {

namespace {

using AdapterLog = Log<SKAdConversionValueAdapter>;
using Adapter = SKAdConversionValueAdapter;
using Status = SKAdConversionValueAdapterBase::ConversionRequestResult;

// A null error gives an empty text, and a message shorter than the limit is kept whole.
std::string Cut(const ErrorInfoPtr<>& error) {
    const std::string message = error ? error->Message() : std::string();
    return message.substr(0, Adapter::MAX_ERROR_MSG_LENGTH);
}

/// Ticks of the seconds, at most the longest span.
std::optional<base::TimeSpan> Seconds(std::string_view text) {
    // A tick is 100 nanoseconds, so "2.5" gives 25,000,000 ticks. The product is formed as a
    // double and can pass the 64-bit range, as 1e12 seconds do with 1e19 ticks, hence the
    // saturating cast. Text that is no number gives none, which the caller treats as an invalid
    // variable.
    const auto seconds = StringUtil::TryParseInvariant<double>(text);
    if (!seconds) return std::nullopt;
    return base::TimeSpan(base::SaturatingCast<std::int64_t>(*seconds * 10'000'000.0));
}

/// The attribute of every request, or none while the operating system's version is unknown.
std::optional<NUV::Attributes> Attributes() {
    // Only the major version is sent, so devices on 17.1 and 17.4 make the same request. Without a
    // version both Get methods stop before reaching the service.
    const auto version = DeviceInfo::OperatingSystemVersion();
    if (!version) {
        AdapterLog::Error("Invalid iOS version");
        return std::nullopt;
    }
    NUV::Attributes attributes;
    attributes.Set("request.client.os_major_version", base::FormatNumber(static_cast<double>(version->Major), "F"));
    return attributes;
}

// A free coroutine with by-value parameters: they live in its frame, so the service and attributes
// outlast the suspension even if the adapter is destroyed meanwhile.
base::Task<std::optional<SKAdConversionValueAdapterBase::ConversionConfiguration>> Configure(
    std::shared_ptr<NUV::NUVServiceBase> service, NUV::NUVEnvironment environment, NUV::Attributes attributes) {
    try {
        const std::vector<std::string> experiments(1, std::string(Adapter::requestConfiguration));
        const NUV::AssignmentsResult answer =
            co_await service->Assignments(experiments, attributes, std::nullopt, environment, false, std::nullopt);
        co_return Adapter::NUVResultToConfiguration(&answer);
    } catch (...) {
        AdapterLog::Trace("SKAdConversionValueAdapter GetConfigurationAsync exception {0}",
                          base::MessageOf(std::current_exception()));
        co_return std::nullopt;
    }
}

// Works as Configure() does, except that an exception yields a default ConversionResult instead of
// none. None is thus left to mean that the system version was unknown.
base::Task<std::optional<SKAdConversionValueAdapterBase::ConversionResult>> Poll(
    std::shared_ptr<NUV::NUVServiceBase> service, NUV::NUVEnvironment environment, NUV::Attributes attributes) {
    try {
        const std::vector<std::string> experiments(1, std::string(Adapter::requestConversionValue));
        const NUV::AssignmentsResult answer =
            co_await service->Assignments(experiments, attributes, std::nullopt, environment, false, std::nullopt);
        co_return Adapter::NUVResultToConversionValue(&answer);
    } catch (...) {
        AdapterLog::Trace("SKAdConversionValueAdapter GetConversionValueAsync exception {0}",
                          base::MessageOf(std::current_exception()));
        co_return SKAdConversionValueAdapterBase::ConversionResult{};
    }
}

}  // namespace

SKAdConversionValueAdapter::SKAdConversionValueAdapter(std::shared_ptr<NUV::NUVServiceBase> service) {
    // When the check does not pass, _service stays null, and both Get methods test for that before
    // they start a request.
    if (Preconditions::NotNull(service, "service")) _service = std::move(service);
}

base::Task<std::optional<SKAdConversionValueAdapterBase::ConversionConfiguration>>
SKAdConversionValueAdapter::GetConfigurationAsync() {
    auto attributes = Attributes();
    // Either gap gives an already completed task holding none, so the caller can await it like a
    // real request.
    if (!attributes || !_service) return base::CompletedTask(std::optional<ConversionConfiguration>());
    AdapterLog::Trace("SKAdConversionValueAdapter GetConfigurationAsync");
    return Configure(_service, _environment, std::move(*attributes));
}

base::Task<std::optional<SKAdConversionValueAdapterBase::ConversionResult>>
SKAdConversionValueAdapter::GetConversionValueAsync() {
    AdapterLog::Trace("SKAdConversionValueAdapter GetConversionValueAsync");
    auto attributes = Attributes();
    // The version is tested first: with both version and service missing the answer is none, not
    // the default result of the next line.
    if (!attributes) return base::CompletedTask(std::optional<ConversionResult>());
    if (!_service) return base::CompletedTask(std::optional(ConversionResult{}));
    return Poll(_service, _environment, std::move(*attributes));
}

// All or nothing for the variables that are present: one that does not parse discards the whole
// configuration, while an absent one keeps the default of ConversionConfiguration. With a maximum
// time of "60" and a poll interval of "abc", the first parses to 600,000,000 ticks, yet the result
// is none.
std::optional<SKAdConversionValueAdapterBase::ConversionConfiguration>
SKAdConversionValueAdapter::NUVResultToConfiguration(const NUV::AssignmentsResult* answer) {
    if (!answer) {
        AdapterLog::Error("NUVResultToConfiguration received null response");
        return std::nullopt;
    }
    if (!answer->IsSuccessful()) {
        AdapterLog::Error("NUVResultToConfiguration {0}", Cut(answer->Result<>::GetErrorInfo()));
        return std::nullopt;
    }
    const NUV::NUVAssignmentResult* assignment = answer->Assignments.Find(std::string(requestConfiguration));
    if (!assignment) {
        AdapterLog::Trace("NUVResultToConfiguration request unexpected null results response");
        return std::nullopt;
    }
    // Success is checked at two levels, since the answer as a whole can succeed while this one
    // experiment failed.
    if (!assignment->IsSuccessful()) {
        AdapterLog::Trace("NUVResultToConfiguration:{0}", Cut(assignment->Result<>::GetErrorInfo()));
        return std::nullopt;
    }
    AdapterLog::Trace("NUVResultToConfiguration result returned");
    if (!assignment->Variables) {
        AdapterLog::Error("NUVResultToConfiguration no values returned");
        return std::nullopt;
    }
    const auto& variables = *assignment->Variables;
    ConversionConfiguration configuration;
    // Returns the bare nullopt, which each caller's return statement converts to an empty
    // configuration.
    const auto invalid = [](std::string_view name) {
        AdapterLog::Trace("NUVResultToConfiguration invalid {0}", name);
        return std::nullopt;
    };
    if (const std::string* text = variables.Find(std::string(MAX_CV_UPDATE_TIME_SEC))) {
        const auto span = Seconds(*text);
        if (!span) return invalid(MAX_CV_UPDATE_TIME_SEC);
        configuration.MaxCvUpdateTimeSec = *span;
    }
    if (const std::string* text = variables.Find(std::string(USE_QORVA_CV))) {
        const auto flag = StringUtil::TryParseInvariant<bool>(*text);
        if (!flag) return invalid(USE_QORVA_CV);
        configuration.UseQorvaCv = *flag;
    }
    if (const std::string* text = variables.Find(std::string(CV_POLL_INTERVAL_SEC))) {
        const auto span = Seconds(*text);
        if (!span) return invalid(CV_POLL_INTERVAL_SEC);
        configuration.CvPollIntervalSec = *span;
    }
    if (const std::string* text = variables.Find(std::string(RESERVED_ERROR_VALUE))) {
        const auto value = StringUtil::TryParseInvariant<std::int32_t>(*text);
        if (!value) return invalid(RESERVED_ERROR_VALUE);
        configuration.ReservedErrorValue = *value;
    }
    return configuration;
}

SKAdConversionValueAdapterBase::ConversionResult SKAdConversionValueAdapter::NUVResultToConversionValue(
    const NUV::AssignmentsResult* answer) {
    // The service and internal errors below carry -1 too, and a variable holding "-1" would parse
    // to Success with that same number, so callers must go by the status and not by the value.
    const ConversionResult otherError{Status::OtherError, -1};
    if (!answer) {
        AdapterLog::Error("NUVResultToConversionValue received null response");
        return otherError;
    }
    if (!answer->IsSuccessful()) {
        AdapterLog::Error("NUVResultToConversionValue {0}", Cut(answer->Result<>::GetErrorInfo()));
        return otherError;
    }
    const NUV::NUVAssignmentResult* assignment = answer->Assignments.Find(std::string(requestConversionValue));
    if (!assignment) {
        AdapterLog::Error("NUVResultToConversionValue missing experiment");
        return otherError;
    }
    if (!assignment->IsSuccessful()) {
        AdapterLog::Trace("NUVResultToConversionValue {0}", Cut(assignment->Result<>::GetErrorInfo()));
        // A failed experiment gives the default result, as an exception in Poll() does, and not
        // OtherError like the failures around it.
        return {};
    }
    AdapterLog::Trace("NUVResultToConversionValue result returned");
    if (!assignment->Variables) {
        AdapterLog::Error("NUVResultToConversionValue no values returned");
        return otherError;
    }
    const auto& variables = *assignment->Variables;
    // A conversion value takes precedence: once present, the error code is not read, even if the
    // text does not parse. "12" gives Success with 12, "abc" the default result.
    if (const std::string* text = variables.Find(std::string(CONVERSION_VALUE))) {
        const auto value = StringUtil::TryParseInvariant<std::int32_t>(*text);
        return value ? ConversionResult{Status::Success, *value} : ConversionResult{};
    }
    AdapterLog::Trace("NUVResultToConversionValue receives no conversion value");
    const std::string* code = variables.Find(std::string(ERROR_CODE));
    // No code and an unrecognised code end alike, in OtherError; two known codes have a status of
    // their own.
    if (!code) return otherError;
    AdapterLog::Trace("NUVResultToConversionValue receives code {0}", *code);
    if (*code == CONDITION_EVAL_ERR_FROM_SS) return {Status::ServiceError, -1};
    if (*code == INTERNAL_ERROR) return {Status::InternalError, -1};
    return otherError;
}

void QdkDependencyMetricsUserAcquisitionNuvEngine::Init(Qdk::Builder& builder) {
    // The third type matches the constructor's single parameter, so the two have to change
    // together.
    builder.SetType<SKAdConversionValueAdapterBase, SKAdConversionValueAdapter, NUV::NUVServiceBase>();
}

}  // namespace Qorva::UserAcquisition::NUVEngine
