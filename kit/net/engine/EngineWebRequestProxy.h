// The kit's only way to the engine's web request, so that everything above it can run against a substitute.
#pragma once

#include <functional>
#include <memory>

#include "kit/net/web/WebTypes.h"
#include "platform/engine/web/WebRequest.h"

namespace Qorva {

/// For one thread at a time. Destroying it aborts the exchange.
class IEngineWebRequestProxy {
public:
    virtual ~IEngineWebRequestProxy() = default;

    /// Comes before everything else.
    virtual void InitializeEngineWebRequestProxy(const std::string& url, const std::string& method) = 0;
    virtual void SetUploadedBytes(const std::string& bytes) = 0;
    virtual void SetRequestHeader(const std::string& name, const std::string& value) = 0;
    /// In whole seconds; 0 means none.
    virtual int Timeout() const = 0;
    virtual void SetTimeout(int seconds) = 0;
    /// In bytes of the unpacked body. A substitute that makes no exchange may ignore it.
    virtual void SetMaxResponseSize(std::size_t) {}

    virtual void Send() = 0;
    virtual engine::WebProgress Progress() const = 0;
    virtual bool IsDone() = 0;
    virtual bool IsTimedOut() = 0;
    /// The error, status, headers and body, once it is done.
    virtual engine::WebReply Reply() const = 0;
    /// Reply(), moved out where the proxy can, so that the body is not held twice.
    virtual engine::WebReply TakeReply() { return Reply(); }
};

/// An empty one stands for EngineWebRequestProxy::CreateProxy().
using EngineWebRequestProxyFactory = std::function<std::unique_ptr<IEngineWebRequestProxy>()>;

class EngineWebRequestProxy final : public IEngineWebRequestProxy {
public:
    static std::unique_ptr<IEngineWebRequestProxy> CreateProxy() { return std::make_unique<EngineWebRequestProxy>(); }

    void InitializeEngineWebRequestProxy(const std::string& url, const std::string& method) override;
    void SetUploadedBytes(const std::string& bytes) override { _request->SetBody(bytes); }
    void SetRequestHeader(const std::string& name, const std::string& value) override;
    int Timeout() const override { return _request->Timeout(); }
    void SetTimeout(int seconds) override { _request->SetTimeout(seconds); }
    void SetMaxResponseSize(std::size_t bytes) override { _request->SetMaxResponseSize(bytes); }

    void Send() override;
    engine::WebProgress Progress() const override { return _request->Progress(); }
    bool IsDone() override { return _request->IsDone(); }
    bool IsTimedOut() override;
    engine::WebReply Reply() const override { return _request->Reply(); }
    engine::WebReply TakeReply() override { return _request->TakeReply(); }

private:
    std::optional<engine::WebRequest> _request;
    std::optional<base::TimeSpan> _sentAt;
};

}  // namespace Qorva
