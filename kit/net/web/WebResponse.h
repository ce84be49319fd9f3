// What a server answered. A response never changes.
#pragma once

#include <memory>

#include "kit/net/web/WebTypes.h"

namespace Qorva {

class IWebResponse {
public:
    virtual ~IWebResponse() = default;

    virtual const std::optional<std::string>& Text() const = 0;
    virtual const WebBody& Bytes() const = 0;
    /// The HTTP status, or 0 when there was none.
    virtual int Status() const = 0;
    /// With their names as received.
    virtual const WebHeaders& Headers() const = 0;

    /// Ignores letter case; of several such headers the last counts.
    std::optional<std::string> GetHeader(std::string_view headerName) const;
    /// Shows no secrets, and of a long text only the start.
    std::string ToString() const;
};

using WebResponsePtr = std::shared_ptr<const IWebResponse>;

class BasicWebResponse final : public IWebResponse {
public:
    BasicWebResponse(int status, std::optional<std::string> text, WebBody bytes = {}, WebHeaders headers = {})
        : _status(status), _text(std::move(text)), _bytes(std::move(bytes)), _headers(std::move(headers)) {}

    const std::optional<std::string>& Text() const override { return _text; }
    /// Those of the text, when none were given.
    const WebBody& Bytes() const override { return !_bytes && _text && !_text->empty() ? _text : _bytes; }
    int Status() const override { return _status; }
    const WebHeaders& Headers() const override { return _headers; }

private:
    const int _status;
    const std::optional<std::string> _text;
    const WebBody _bytes;
    const WebHeaders _headers;
};

}  // namespace Qorva
