// How a failed service call is put in terms of the calling service's own error enumeration.
#pragma once

#include "kit/foundation/collections/CollectionsUtil.h"
#include "kit/logger/Log.h"
#include "kit/services/common/results/ServiceClientResult.h"

namespace Qorva::ServiceUtils {

using ServiceLog = Log<LogName<"Qorva.Qdk.Services.Common.ServiceUtils">>;

/// The first key that occurs in a reply's "<ERROR-CATEGORY>|<ERROR-MESSAGE>" gives the error.
template <typename TError>
using ErrorTable = base::OrderedMap<std::string, TError>;

/// Whether the inner error says that the connection dropped, timed out, or could not be made.
bool IsNetworkConnectionProblemOrInternetIsUnreachable(const ErrorInfoPtr<>& errorInfo);

namespace detail {

struct ErrorHeaders {
    explicit ErrorHeaders(const IWebResponse& response);

    bool IsEmpty() const { return category.empty() && message.value_or("").empty(); }
    std::string Joined() const { return category + '|' + message.value_or(""); }

    template <typename TError>
    const TError* FindIn(const ErrorTable<TError>& table) const {
        const std::string joined = Joined();
        for (const auto& [key, error] : table)
            if (base::Contains(joined, key)) return &error;
        return nullptr;
    }

    std::string category;
    std::optional<std::string> message;
};

struct BodyError {
    /// Throws when the body has no error object with a code and a message.
    explicit BodyError(const base::Dictionary& body);

    /// Zero or less.
    int code;
    std::string message;
};

/// Null for a task that succeeded.
template <typename TError>
ErrorInfoPtr<TError> ErrorOfTask(const base::Task<>& ended, const std::string& operation, TError internalError) {
    if (ended.IsCanceled()) return Failure(internalError, operation + " antecedent was canceled.");
    if (ended.IsFaulted())
        return Failure(internalError, operation + " antecedent was faulted.", nullptr, ended.Error());
    return nullptr;
}

template <typename TError>
ErrorInfoPtr<TError> ErrorOfHeaders(const ServiceClientResultBase& result, const ErrorTable<TError>& table,
                                    TError unknownError, TError internalError) {
    const ErrorInfoPtr<> inner = result.GetErrorInfo();
    if (!result.Response) return Failure(internalError, "No response.", inner);
    const ErrorHeaders headers(*result.Response);
    if (const TError* error = headers.FindIn(table)) return Failure(*error, headers.message);
    if (headers.IsEmpty()) return Failure(internalError, "Error occurred, but no error headers were provided.", inner);
    return Failure(unknownError, "Error unrecognized: " + headers.Joined(), inner);
}

/// Like ErrorOfHeaders(), with other messages and a log line for each case.
template <typename T, typename TError>
ErrorInfoPtr<TError> ReportFailure(const ServiceClientResult<T>& result, const ErrorTable<TError>& table,
                                   TError unknownError, TError internalError) {
    ServiceLog::Trace("content is not successful for some reason.");
    const TransportErrorInfoPtr inner = result.GetErrorInfo();
    if (!result.Response) {
        if (inner->Error().ErrorType == TransportError::Timeout)
            ServiceLog::Trace("Timeout: null response. Result: {0}", result);
        else
            ServiceLog::Error("Null response.  Result: {0}", result);
        return Failure(internalError, "No response.", inner);
    }

    const ErrorHeaders headers(*result.Response);
    if (const TError* error = headers.FindIn(table)) {
        ServiceLog::Error("error {0} contains error.  Result: {1}", headers.Joined(), result);
        return Failure(*error, headers.message);
    }
    if (IsNetworkConnectionProblemOrInternetIsUnreachable(inner)) {
        ServiceLog::Info("Network connection problem or Internet is unreachable.  Result: {0}", result);
    } else if (headers.IsEmpty()) {
        ServiceLog::Error("Some other transport error occurred.  Forwarding along original error.  Result: {0}",
                          result);
    } else {
        ServiceLog::Error(
            "Service reported some kind of error, but we don't know what it is.  "
            "Reporting as unknown error.  Result: {0}",
            result);
        return Failure(unknownError, headers.message);
    }
    return Failure(internalError, inner->Message(), inner);
}

}  // namespace detail

/// From the "code" and "message" in a body's "error" or "error_data"; a code of 102 is the error -102. Throws when the
/// body has none.
template <base::NamedEnum TError>
ErrorInfoPtr<TError> GetErrorInfo(const base::Dictionary& body, TError unknownError) {
    const detail::BodyError error(body);
    if (base::FindName(static_cast<TError>(error.code))) return Failure(static_cast<TError>(error.code), error.message);
    ServiceLog::Warn("Received error with unknown code: {0}. Defaulting to GraphServiceError.Unknown.", error.code);
    return Failure(unknownError, base::Format("[Unknown Error Code: {0}] {1}", error.code, error.message));
}

}  // namespace Qorva::ServiceUtils
