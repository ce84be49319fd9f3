#include "base/net/TcpSocket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <memory>
#include <system_error>
#include <utility>

namespace base {
namespace {

[[noreturn]] void ThrowSocketError(int number) {
    throw SocketException(std::generic_category().message(number));
}

/// Repeats a system call that a signal interrupted.
template <typename TCall>
auto Perform(const TCall& call) {
    while (true) {
        if (const auto result = call(); result >= 0) return result;
        if (errno != EINTR) ThrowSocketError(errno);
    }
}

}  // namespace

TcpSocket::~TcpSocket() {
    if (_descriptor >= 0) close(_descriptor);
}

void TcpSocket::Connect(const std::string& host, int port) {
    if (_connected) ThrowSocketError(EISCONN);
    if (!std::in_range<std::uint16_t>(port)) ThrowSocketError(EINVAL);

    int failure = EHOSTUNREACH;
    for (const IpAddress& address : ResolveHost(host))
        if ((failure = TryConnect(address, port)) == 0) return;
    ThrowSocketError(failure);
}

int TcpSocket::TryConnect(const IpAddress& address, int port) {
    const addrinfo hints{.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* peer = nullptr;
    if (getaddrinfo(address.text.c_str(), std::to_string(port).c_str(), &hints, &peer) != 0) return EINVAL;
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(peer, freeaddrinfo);

    // The attempt begins under the lock, so that Close() either prevents it or finds something to shut down.
    std::unique_lock lock(_mutex);
    if (_closed) return ECANCELED;
    if (_descriptor >= 0) close(_descriptor);
    _descriptor = socket(peer->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (_descriptor < 0) return errno;
    if (connect(_descriptor, peer->ai_addr, peer->ai_addrlen) != 0 && errno != EINPROGRESS) return errno;

    pollfd writable{.fd = _descriptor, .events = POLLOUT};
    lock.unlock();
    Perform([&] { return poll(&writable, 1, -1); });
    lock.lock();
    if (_closed) return ECANCELED;

    int failure = 0;
    socklen_t size = sizeof failure;
    getsockopt(_descriptor, SOL_SOCKET, SO_ERROR, &failure, &size);
    if (failure != 0) return failure;

    const int on = 1;
    setsockopt(_descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    fcntl(_descriptor, F_SETFL, fcntl(_descriptor, F_GETFL) & ~O_NONBLOCK);
    _connected = true;
    return 0;
}

std::string TcpSocket::Read(std::size_t count) {
    const int descriptor = ConnectedDescriptor();
    std::string bytes(count, '\0');
    bytes.resize(Perform([&] { return recv(descriptor, bytes.data(), count, 0); }));
    return bytes;
}

void TcpSocket::Write(std::string_view bytes) {
    const int descriptor = ConnectedDescriptor();
    while (!bytes.empty())
        bytes.remove_prefix(Perform([&] { return send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL); }));
}

void TcpSocket::Close() {
    const std::lock_guard lock(_mutex);
    _closed = true;
    _connected = false;
    // The descriptor itself stays until the socket dies: another thread may be about to use its number.
    if (_descriptor >= 0) shutdown(_descriptor, SHUT_RDWR);
}

int TcpSocket::ConnectedDescriptor() const {
    if (!_connected) ThrowSocketError(ENOTCONN);
    return _descriptor;
}

}  // namespace base
