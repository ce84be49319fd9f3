// QorvaServiceResponse: the envelope in which some of the services answer.
#pragma once

#include "kit/foundation/values/Either.h"
#include "kit/json/JsonReader.h"

namespace Qorva {

template <typename TSuccess, typename TError>
struct QorvaServiceResponse {
    // 0 when absent.
    int HttpCode = 0;
    int StatusCode = 0;
    /// From "data" when HttpCode is from 200 to 299, and else from "error_data".
    Either<TSuccess, TError> Result;
};

namespace detail {

/// An envelope whose payload has not been read yet.
struct ServiceEnvelope {
    /// Nothing when the text is null. Throws ParseException.
    static std::optional<ServiceEnvelope> Parse(std::shared_ptr<const std::string> text);
    static std::optional<ServiceEnvelope> Parse(std::string text) {
        return Parse(std::make_shared<const std::string>(std::move(text)));
    }

    bool IsSuccess() const { return httpCode >= 200 && httpCode < 300; }
    /// At the member that counts; null when that is absent.
    JsonReader* Payload();

    int httpCode = 0;
    int statusCode = 0;
    std::optional<JsonReader> data;
    std::optional<JsonReader> errorData;
};

}  // namespace detail
}  // namespace Qorva
