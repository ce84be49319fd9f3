// TcpTransport: the transport over a TCP connection.
#pragma once

#include "base/types/SharedObject.h"
#include "kit/net/transport/TcpWrapper.h"
#include "kit/net/transport/TransportBase.h"

namespace Qorva {

/// Always owned by a shared_ptr. When it is disposed or destroyed under them, a connect and a write fail, and a read
/// finds the end of the stream.
class TcpTransport final : public TransportBase, public base::SharedObject<TcpTransport> {
public:
    explicit TcpTransport(const TcpWrapperFactoryBase& tcpWrapperFactory = TcpWrapperFactory())
        : _client(tcpWrapperFactory.CreateNewTcpClient()) {}

    using TransportBase::Write;
    bool Connected() const override { return CheckNotDisposed() && _client->Connected(); }
    base::Task<Result<>> Connect(const std::string& host, int port) override;
    base::Task<TransportReadResult> Read(Buffer readBuffer, std::size_t offset, std::size_t size) override;
    base::Task<Result<>> Write(std::string_view bytes, std::size_t offset, std::size_t size) override;

private:
    base::Task<Result<>> Perform(const std::function<base::Task<>()>& begin, std::string notBegun, std::string failed);
    void OnDispose() override { _client->Close(); }

    const std::unique_ptr<TcpWrapperBase> _client;
};

class TcpTransportFactory final : public TransportFactoryBase {
public:
    std::shared_ptr<TransportBase> CreateTransport() override { return std::make_shared<TcpTransport>(); }
    static std::shared_ptr<TransportBase> CreateTransport(const TcpWrapperFactoryBase& tcpWrapperFactory) {
        return std::make_shared<TcpTransport>(tcpWrapperFactory);
    }
};

}  // namespace Qorva
