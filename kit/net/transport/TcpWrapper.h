// The TCP transport's way to a socket, so that a test or another host can put its own in.
#pragma once

#include "base/net/TcpSocket.h"
#include "base/tasks/Task.h"
#include "kit/foundation/util/Disposable.h"

namespace Qorva {

/// An operation that cannot begin throws, and one that fails later faults its task.
class TcpWrapperBase {
public:
    virtual ~TcpWrapperBase() = default;

    virtual bool Connected() const = 0;
    virtual base::Task<> BeginConnect(const std::string& host, int port) = 0;
    /// At most `size` bytes; none at the end of the stream.
    virtual base::Task<std::string> BeginRead(std::size_t size) = 0;
    virtual base::Task<> BeginWrite(std::string bytes) = 0;
    /// Ends the operations that are under way.
    virtual void Close() = 0;
};

/// Each operation blocks a thread of the shared pool.
class TcpWrapper final : public TcpWrapperBase {
public:
    ~TcpWrapper() override { Close(); }

    bool Connected() const override { return _tcpClient->IsConnected(); }
    base::Task<> BeginConnect(const std::string& host, int port) override;
    base::Task<std::string> BeginRead(std::size_t size) override;
    base::Task<> BeginWrite(std::string bytes) override;
    void Close() override { _tcpClient->Close(); }

private:
    std::shared_ptr<base::TcpSocket> ConnectedClient() const;

    const std::shared_ptr<base::TcpSocket> _tcpClient = std::make_shared<base::TcpSocket>();
};

class TcpWrapperFactoryBase : public Disposable {
public:
    virtual std::unique_ptr<TcpWrapperBase> CreateNewTcpClient() const = 0;
};

class TcpWrapperFactory final : public TcpWrapperFactoryBase {
public:
    std::unique_ptr<TcpWrapperBase> CreateNewTcpClient() const override { return std::make_unique<TcpWrapper>(); }
};

}  // namespace Qorva
