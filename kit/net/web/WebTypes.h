// The methods, errors and headers of web requests.
#pragma once

#include <optional>
#include <string>

#include "base/types/EnumNames.h"
#include "base/values/OrderedMap.h"

namespace Qorva {

/// Sent as its name in upper case.
enum class WebMethod { Get, Post, Put, Delete, Patch };

constexpr auto EnumNames(WebMethod) {
    using enum WebMethod;
    return base::NameTable<WebMethod>(
        {{Get, "Get"}, {Post, "Post"}, {Put, "Put"}, {Delete, "Delete"}, {Patch, "Patch"}});
}

enum class WebError {
    None = 1,
    /// Also for a request that was refused before it went out.
    UnknownError = -1,
    NoInternet = -2,
    NoDns = -3,
    Timeout = -4,
    ConnectionLost = -5,
    /// The server answered, with a status that is no success.
    Status = -6,
    ProgressTimeout = -7,
    BadRequest = -8,
    SslError = -9,
    /// The connection dropped during the exchange.
    NetworkingError = -10,
    Canceled = -11,
};

constexpr auto EnumNames(WebError) {
    using enum WebError;
    return base::NameTable<WebError>({{None, "None"},
                                      {UnknownError, "UnknownError"},
                                      {NoInternet, "NoInternet"},
                                      {NoDns, "NoDns"},
                                      {Timeout, "Timeout"},
                                      {ConnectionLost, "ConnectionLost"},
                                      {Status, "Status"},
                                      {ProgressTimeout, "ProgressTimeout"},
                                      {BadRequest, "BadRequest"},
                                      {SslError, "SslError"},
                                      {NetworkingError, "NetworkingError"},
                                      {Canceled, "Canceled"}});
}

/// Names are compared exactly.
using WebHeaders = base::OrderedMap<std::string, std::string>;
using FormFields = base::OrderedMap<std::string, std::string>;
/// Bytes. Having no body is not the same as having an empty one.
using WebBody = std::optional<std::string>;

/// A header's value as it may be logged.
std::string MaskHeader(std::string_view name, std::string_view value);

}  // namespace Qorva
