// The shared rules by which a service turns the outcome of a call into a result of its own. A failure of the call never
// throws here. Continuations run on the thread that ends the call.
//
// `successResult` takes the call's ResponseValue, and may throw for a reply that it cannot read.
#pragma once

#include "base/compression/Gzip.h"
#include "kit/services/common/results/QorvaServiceResponse.h"
#include "kit/services/common/results/ServiceErrors.h"
#include "kit/tasks/QTaskExtensions.h"

namespace Qorva::ServiceUtils {

namespace detail {

/// "status", or else "status_code".
std::optional<int> StatusOf(const base::Dictionary& body);
/// Throws base::InvalidOperationException when there is no response.
std::shared_ptr<const std::string> ReplyTextOf(const ServiceClientResultBase& result);

/// `errorOf` is given a failed result.
template <typename T, typename TError, typename TSuccessResult, typename TErrorOf>
auto Extract(const base::Task<ServiceClientResult<T>>& task, TError unknownError, TError internalError,
             TSuccessResult successResult, TErrorOf errorOf) {
    using Extracted = Result<std::decay_t<std::invoke_result_t<const TSuccessResult&, const T&>>, TError>;
    return task.ContinueWith([=](const base::Task<ServiceClientResult<T>>& ended) -> Extracted {
        if (auto failure = ErrorOfTask(ended, "ExtractResponse", internalError)) return failure;
        if (!ended.Result().IsSuccessful()) return errorOf(ended.Result());
        try {
            return Extracted::Success(successResult(ended.Result().ResponseValue));
        } catch (...) {
            return Failure(unknownError, "An exception occurred while parsing the response.", nullptr,
                           std::current_exception());
        }
    });
}

}  // namespace detail

/// For a service whose body says "status" 0 on success, and else carries an error object (see GetErrorInfo()).
template <typename TError>
base::Task<Result<TError>> CheckIfResponseSuccessful(const base::Task<ServiceJsonResult>& task, TError unknownError,
                                                     TError internalError) {
    return task.ContinueWith([=](const base::Task<ServiceJsonResult>& ended) -> Result<TError> {
        if (auto failure = detail::ErrorOfTask(ended, "CheckIfResponseSuccessful", internalError)) return failure;
        const ServiceJsonResult& result = ended.Result();
        if (!result.IsSuccessful()) return Failure(internalError, std::nullopt, result.GetErrorInfo());

        const auto status = detail::StatusOf(result.ResponseValue);
        if (!status) return Failure(internalError, "Unable to parse status/status_code from response data.");
        if (*status == 0) return {};
        try {
            return GetErrorInfo(result.ResponseValue, unknownError);
        } catch (const base::Exception&) {
            return Failure(internalError, "Unable to parse error info", nullptr, std::current_exception());
        }
    });
}

/// For a service that reports errors in headers. A reply that has them is a failure, whatever its status.
template <typename T, typename TError>
base::Task<Result<TError>> CheckIfResponseSuccessful(const base::Task<ServiceClientResult<T>>& task,
                                                     ErrorTable<TError> errorTable, TError unknownError,
                                                     TError internalError) {
    return task.ContinueWith([=](const base::Task<ServiceClientResult<T>>& ended) -> Result<TError> {
        if (auto failure = detail::ErrorOfTask(ended, "CheckIfResponseSuccessful", internalError)) return failure;
        const auto& result = ended.Result();
        if (result.IsSuccessful() && result.Response && detail::ErrorHeaders(*result.Response).IsEmpty()) return {};
        return detail::ErrorOfHeaders(result, errorTable, unknownError, internalError);
    });
}

/// Gives a task of a Result<what successResult returns, TError>. Every failed call is an `internalError`.
template <typename T, typename TError, typename TSuccessResult>
auto ExtractResponse(const base::Task<ServiceClientResult<T>>& task, TError unknownError, TError internalError,
                     TSuccessResult successResult) {
    return detail::Extract(task, unknownError, internalError, std::move(successResult), [=](const auto& result) {
        return Failure(internalError, "ExtractResponse antecedent was not successful.", result.GetErrorInfo());
    });
}

/// The same, with the error of a failed call looked up by its headers.
template <typename T, typename TError, typename TSuccessResult>
auto ExtractResponse(const base::Task<ServiceClientResult<T>>& task, ErrorTable<TError> errorTable, TError unknownError,
                     TError internalError, TSuccessResult successResult) {
    return detail::Extract(task, unknownError, internalError, std::move(successResult), [=](const auto& result) {
        return detail::ErrorOfHeaders(result, errorTable, unknownError, internalError);
    });
}

/// Returns what `successResult` does, or else, after a log line, `errorResult(ErrorInfoPtr<TError>)`.
template <typename T, typename TError>
auto ExtractResponse(const ServiceClientResult<T>& result, const ErrorTable<TError>& errorTable, TError unknownError,
                     TError internalError, const auto& successResult, const auto& errorResult)
    -> std::decay_t<decltype(successResult(result.ResponseValue))> {
    if (!result.IsSuccessful())
        return errorResult(detail::ReportFailure(result, errorTable, unknownError, internalError));
    try {
        ServiceLog::Trace("Returning successResult object");
        return successResult(result.ResponseValue);
    } catch (...) {
        ServiceLog::Error(std::current_exception(), "Could not create successResult object.  Result: {0}", result);
        return errorResult(Failure(unknownError, "Unexpected response.", nullptr, std::current_exception()));
    }
}

/// Returns what `successResult` does, or else `errorResult(ErrorInfoPtr<>)`, which may also take whether the call is
/// retryable.
template <typename T>
auto ExtractResponse(const ServiceClientResult<T>& result, const auto& successResult, const auto& errorResult)
    -> std::decay_t<decltype(successResult(result.ResponseValue))> {
    const auto fail = [&](const ErrorInfoPtr<>& errorInfo, [[maybe_unused]] bool isRetryable) {
        if constexpr (std::is_invocable_v<decltype(errorResult), const ErrorInfoPtr<>&, bool>)
            return errorResult(errorInfo, isRetryable);
        else
            return errorResult(errorInfo);
    };
    if (!result.IsSuccessful()) return fail(result.GetErrorInfo(), result.IsRetryable);
    try {
        return successResult(result.ResponseValue);
    } catch (...) {
        return fail(Failure(nullptr, "Unexpected response.", nullptr, std::current_exception()), false);
    }
}

/// Reads the envelope in the response, also that of a failed call; nothing when it is null. One of the two parsers is
/// called, with a JsonReader* that is null when its member is absent. Throws for a result without a response, and for
/// a text that is no envelope.
template <typename TDataParser, typename TErrorParser>
auto ParseQsr(const ServiceTextResult& result, const TDataParser& dataParser, const TErrorParser& errorParser) {
    using Response = QorvaServiceResponse<std::invoke_result_t<const TDataParser&, JsonReader*>,
                                          std::invoke_result_t<const TErrorParser&, JsonReader*>>;
    using Sides = decltype(Response::Result);
    auto envelope = Qorva::detail::ServiceEnvelope::Parse(detail::ReplyTextOf(result));
    if (!envelope) return std::optional<Response>();
    return std::optional(Response{envelope->httpCode, envelope->statusCode,
                                  envelope->IsSuccess() ? Sides::Left(dataParser(envelope->Payload()))
                                                        : Sides::Right(errorParser(envelope->Payload()))});
}

auto ParseQsr(const base::Task<ServiceTextResult>& task, auto dataParser, auto errorParser) {
    return QTaskExtensions::CallbackOrForwardErrors(task, [=](const base::Task<ServiceTextResult>& ended) {
        return ParseQsr(ended.Result(), dataParser, errorParser);
    });
}

auto ParseReadOnlyCollection(JsonReader& reader, auto elementParser) {
    return JsonReaderUtils::ParseList(reader, std::move(elementParser));
}

auto ParseReadOnlyDictionary(JsonReader& reader, auto valueParser) {
    return JsonReaderUtils::ParseDictionary(reader, std::move(valueParser));
}

/// Moves past the value of a member that the record `recordName` does not know, and logs it without its secrets.
void SkipUnknownKey(const LoggerBase& log, JsonReader& reader, const JsonString& key, std::string_view recordName);

/// A failed call keeps its request, which the caller may still want to read.
template <typename T>
base::Task<ServiceClientResult<T>> CallbackDisposeRequestOnSuccess(const base::Task<ServiceClientResult<T>>& task) {
    return QTaskExtensions::CallbackOrForwardErrors(task, [](const base::Task<ServiceClientResult<T>>& ended) {
        if (ended.Result().IsSuccessful() && ended.Result().Request) ended.Result().Request->Dispose();
        return ended.Result();
    });
}

/// Marks the result as checked, once there is one.
template <std::derived_from<Result<>> TResult>
void IgnoreErrors(const base::Task<TResult>& task) {
    task.OnDone([](const base::Task<TResult>& ended) {
        if (ended.IsSucceeded()) ended.Result().PreventUncheckedError();
    });
}

template <std::derived_from<Result<>> TResult>
void DiscardErrors(const base::Task<TResult>& task) {
    IgnoreErrors(task);
}

inline base::GzipStream CreateGzipCompressionStream(std::string& buffer) {
    return base::GzipStream(buffer);
}

}  // namespace Qorva::ServiceUtils
