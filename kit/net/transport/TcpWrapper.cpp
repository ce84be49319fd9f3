/*
 * Runs blocking socket calls as jobs on the shared thread pool. Each job shares ownership of the
 * socket and does not refer to the wrapper, so it may outlast it.
 */
#include "kit/net/transport/TcpWrapper.h"

#include "base/tasks/ThreadPool.h"

namespace Qorva {

base::Task<> TcpWrapper::BeginConnect(const std::string& host, int port) {
    // Accepts 0 to 65535; -1 and 65536 throw before anything is queued.
    if (!std::in_range<std::uint16_t>(port)) throw base::ArgumentOutOfRangeException("The port is not valid.");
    return base::ThreadPool::Shared().Run([client = _tcpClient, host, port] { client->Connect(host, port); });
}

base::Task<std::string> TcpWrapper::BeginRead(std::size_t size) {
    // The capture is evaluated on the calling thread, so an unconnected socket throws here and
    // does not fault the task.
    return base::ThreadPool::Shared().Run([client = ConnectedClient(), size] { return client->Read(size); });
}

base::Task<> TcpWrapper::BeginWrite(std::string bytes) {
    return base::ThreadPool::Shared().Run(
        [client = ConnectedClient(), bytes = std::move(bytes)] { client->Write(bytes); });
}

std::shared_ptr<base::TcpSocket> TcpWrapper::ConnectedClient() const {
    if (!Connected()) throw base::InvalidOperationException("The socket is not connected.");
    return _tcpClient;
}

}  // namespace Qorva
