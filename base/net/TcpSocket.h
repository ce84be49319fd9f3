// TcpSocket: the client's end of a TCP connection.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

#include "base/net/Hosts.h"

namespace base {

/// The operations block, and throw SocketException. Once it is connected, one thread may read while another writes.
/// Small writes go out at once.
class TcpSocket {
public:
    TcpSocket() = default;
    ~TcpSocket();

    /// Tries each of the host's addresses.
    void Connect(const std::string& host, int port);
    bool IsConnected() const { return _connected; }

    /// At least one byte and at most `count`; none at the end of the stream.
    std::string Read(std::size_t count);
    void Write(std::string_view bytes);

    /// From any thread. An operation that is waiting ends, and later ones fail.
    void Close();

private:
    /// Returns zero, or the system's error number.
    int TryConnect(const IpAddress& address, int port);
    int ConnectedDescriptor() const;

    std::mutex _mutex;  // Guards the descriptor until it is connected, and _closed.
    int _descriptor = -1;
    bool _closed = false;
    std::atomic<bool> _connected = false;
};

}  // namespace base
