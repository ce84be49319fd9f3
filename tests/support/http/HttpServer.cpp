/*
 * Runs an HTTP or HTTPS server on the loopback address, with replies that can also fail in chosen
 * ways. A request is served on a worker thread: Answer() has Choose() pick a queued reply, a
 * handler or a 404, records the request and waits while the reply is held. Play() then turns the
 * reply into httplib's response, or into a broken one. Meanwhile the test's thread adds replies
 * and reads the recorded requests under a shared mutex. ClosedPort is the counterpart, an address
 * at which nothing listens.
 */
#include "tests/support/http/HttpServer.h"

#include <httplib.h>
#include <poll.h>

#include "base/text/Format.h"

namespace test {
namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr int kThreads = 16;
constexpr int kPatienceSeconds = 60;
/// How often a held reply looks whether its client is still there.
constexpr auto kHangUpCheck = std::chrono::milliseconds(10);
constexpr auto kTrickleInterval = std::chrono::milliseconds(5);

/// A handler cannot reach its connection, so this server runs the connections itself.
class DroppingServer final : public httplib::Server {
public:
    /// From a handler.
    static void DropConnection() { shutdown(connection, SHUT_RDWR); }
    /// From a handler: whether the client has closed its side. Never for a secure server, whose connections this one
    /// does not run.
    static bool ClientHasHungUp() {
        if (connection == INVALID_SOCKET) return false;
        pollfd peer{.fd = connection, .events = POLLIN | POLLRDHUP};
        // With a timeout of zero this returns at once. No event means that the client is silent
        // but still there.
        if (poll(&peer, 1, 0) <= 0) return false;
        if (peer.revents & (POLLRDHUP | POLLHUP | POLLERR)) return true;
        // Readable can mean data or the end of the stream. MSG_PEEK leaves any data for httplib to
        // read, and a result of 0 is the end.
        char byte = 0;
        return recv(connection, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    }

private:
    // Serves one request per connection. The socket is noted before the request is processed, as
    // the handler and the content providers run on this same thread and find it there.
    bool process_and_close_socket(socket_t socket) override {
        connection = socket;
        const bool served = httplib::detail::process_client_socket(
            socket, kPatienceSeconds, 0, kPatienceSeconds, 0, [this](httplib::Stream& stream) {
                bool closed = false;
                return process_request(stream, true, closed, nullptr);
            });
        close(socket);
        return served;
    }

    // One for each worker thread, so that a handler sees its own connection and not that of a
    // request served at the same time.
    static inline thread_local socket_t connection = INVALID_SOCKET;
};

// Makes a fresh key and a certificate that names the host as both subject and issuer, valid for an
// hour from now. The signature covers the other fields, so X509_sign() has to come last. No client
// accepts the certificate unless it is told to trust it or not to check.
std::unique_ptr<httplib::Server> MakeSelfSignedServer() {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kHost), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

void Play(const HttpReply& reply, httplib::Response& response) {
    response.status = reply.status;
    response.headers.insert(reply.headers.begin(), reply.headers.end());
    // The code below still fills in the response, but the connection is already shut down, so it
    // does not arrive.
    if (reply.fault == HttpReply::Fault::Drop) DroppingServer::DropConnection();
    if (reply.fault == HttpReply::Fault::Endless) {
        // Sends the body over and over until the client leaves or a write fails. Without that
        // check, the worker thread would never come free.
        response.set_chunked_content_provider("text/plain", [body = reply.body](std::size_t, httplib::DataSink& sink) {
            while (!DroppingServer::ClientHasHungUp() && sink.write(body.data(), body.size())) {
            }
            return false;
        });
        return;
    }
    if (reply.fault == HttpReply::Fault::Trickle) {
        // One byte per call, with a pause before each, while the announced length is that of the
        // whole body. A body of 200 bytes takes at least a second.
        response.set_content_provider(reply.body.size(), "text/plain",
                                      [body = reply.body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          std::this_thread::sleep_for(kTrickleInterval);
                                          return !DroppingServer::ClientHasHungUp() && sink.write(&body[offset], 1);
                                      });
        return;
    }
    if (reply.fault != HttpReply::Fault::CutOff) {
        response.body = reply.body;
        return;
    }
    // Announces one byte more than it sends and then gives up. For a body of 10 bytes the client
    // is promised 11, and sees the connection end before the reply is complete.
    response.set_content_provider(reply.body.size() + 1, "text/plain",
                                  [body = reply.body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                      sink.write(body.data(), body.size());
                                      return false;
                                  });
}

}  // namespace

// The server's state and its thread. `mutex` guards the requests, the queued replies, the handlers
// and the released count. Where both mutexes are needed, `_handlerMutex` is taken first. Handlers
// run without `mutex`, so they can add replies or read the requests.
class HttpServer::Implementation {
public:
    explicit Implementation(Security security)
        : scheme(security == Security::None ? "http" : "https"),
          _server(security == Security::None ? std::make_unique<DroppingServer>() : MakeSelfSignedServer()) {
        const httplib::Server::Handler serve = [this](const auto& request, auto& response) {
            // The target includes the query string, so an entry can be chosen by its query as
            // well.
            Play(Answer(
                     {request.method, request.target, {request.headers.begin(), request.headers.end()}, request.body}),
                 response);
        };
        _server->Get(".*", serve).Post(".*", serve).Put(".*", serve).Delete(".*", serve).Patch(".*", serve);
        // A held, endless or trickling reply occupies a thread for as long as it lasts, so there
        // must be enough of them for other requests to be served meanwhile.
        _server->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
        // The default lets two servers share a port.
        _server->set_socket_options([](socket_t) {});
        // Binding happens here and not on the thread, so that the port is known, or the failure
        // thrown, before the constructor returns.
        port = _server->bind_to_any_port(kHost);
        if (port < 0) throw base::InvalidOperationException("The test server could not get a port.");

        _thread = std::thread([this] { _server->listen_after_bind(); });
        while (!_server->is_running()) std::this_thread::yield();  // Until then it could not be stopped.
    }

    ~Implementation() {
        // Held replies must go first, or their workers would go on waiting and the join with them.
        Release(SIZE_MAX);
        _server->stop();
        _thread.join();
    }

    /// Lets the first `count` requests have their replies.
    void Release(std::size_t count) {
        const std::lock_guard lock(mutex);
        // A total since the server began, not an addition: after Release(3), requests 1 to 3 have
        // their replies and a held fourth one still waits.
        _releasedCount = count;
        _released.notify_all();
    }

    const std::string scheme;
    int port = 0;
    std::mutex mutex;
    std::vector<HttpRequest> requests;
    std::vector<std::pair<std::string, HttpReply>> queued;
    std::vector<std::pair<std::string, Handler>> handlers;

private:
    HttpReply Answer(const HttpRequest& request) {
        // Handlers run one at a time, so their own state needs no lock. This mutex is let go only
        // once `mutex` is held and the request recorded, which keeps the requests in the order in
        // which they were handled.
        std::unique_lock oneAtATime(_handlerMutex);
        const HttpReply reply = Choose(request)(request);

        std::unique_lock lock(mutex);
        requests.push_back(request);
        oneAtATime.unlock();
        // A reply whose client has given up is dropped, so that held replies do not use up the worker threads.
        const auto released = [this, number = requests.size()] { return _releasedCount >= number; };
        if (reply.held)
            while (!_released.wait_for(lock, kHangUpCheck, released))
                if (DroppingServer::ClientHasHungUp()) return {.fault = HttpReply::Fault::Drop};
        return reply;
    }

    // An entry fits when the request's path contains its own. The oldest fitting queued reply
    // comes first and is used up; then the handler added last, so that a test can override an
    // earlier one; then a 404. The result is a copy that the caller runs after the lock is gone.
    Handler Choose(const HttpRequest& request) {
        const auto fits = [&](const auto& entry) { return base::Contains(request.path, entry.first); };
        const std::lock_guard lock(mutex);
        HttpReply reply{.status = 404};
        if (const auto next = std::ranges::find_if(queued, fits); next != queued.end()) {
            reply = std::move(next->second);
            queued.erase(next);
        } else if (const auto latest = std::find_if(handlers.rbegin(), handlers.rend(), fits);
                   latest != handlers.rend()) {
            return latest->second;
        }
        return [reply](const HttpRequest&) { return reply; };
    }

    const std::unique_ptr<httplib::Server> _server;
    std::mutex _handlerMutex;
    std::condition_variable _released;
    std::size_t _releasedCount = 0;
    std::thread _thread;
};

std::optional<std::string> HttpRequest::Header(std::string_view name) const {
    const auto header = headers.find(name);
    if (header == headers.end()) return std::nullopt;
    return header->second;
}

HttpServer::HttpServer(Security security) : _implementation(std::make_unique<Implementation>(security)) {}

// Defined here because the unique_ptr needs the complete Implementation to delete it.
HttpServer::~HttpServer() = default;

int HttpServer::Port() const {
    return _implementation->port;
}

std::string HttpServer::Url(std::string_view path) const {
    return base::Format("{0}://{1}:{2}/{3}", _implementation->scheme, kHost, Port(), path);
}

void HttpServer::Enqueue(std::string path, HttpReply reply, int times) {
    const std::lock_guard lock(_implementation->mutex);
    // Each copy answers one request, and after the last the handlers take over again.
    _implementation->queued.insert(_implementation->queued.end(), times, {std::move(path), std::move(reply)});
}

void HttpServer::Handle(std::string path, Handler handler) {
    // Shared, so that a handler with a state of its own keeps it from call to call.
    const auto shared = std::make_shared<Handler>(std::move(handler));
    const std::lock_guard lock(_implementation->mutex);
    _implementation->handlers.emplace_back(std::move(path),
                                           [shared](const auto& request) { return (*shared)(request); });
}

void HttpServer::Always(std::string path, HttpReply reply) {
    Handle(std::move(path), [reply = std::move(reply)](const HttpRequest&) { return reply; });
}

void HttpServer::Release() {
    // Covers the requests recorded up to now; a later one with a held reply waits for another
    // call. Requests() has let go of the mutex by the time Release() takes it.
    _implementation->Release(Requests().size());
}

std::vector<HttpRequest> HttpServer::Requests(std::string_view path) const {
    const std::lock_guard lock(_implementation->mutex);
    std::vector<HttpRequest> fitting;
    for (const auto& request : _implementation->requests)
        if (base::Contains(request.path, path)) fitting.push_back(request);
    return fitting;
}

// The socket is bound but never listens, so connections are refused, while the open descriptor
// keeps others from getting the port.
ClosedPort::ClosedPort() : _descriptor(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // The port is left at zero, which lets the system pick a free one; getsockname() then reads it
    // back.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(_descriptor, generic, size) != 0 || getsockname(_descriptor, generic, &size) != 0)
        throw base::InvalidOperationException("Could not reserve a port.");
    _port = ntohs(address.sin_port);
}

ClosedPort::~ClosedPort() {
    close(_descriptor);
}

std::string ClosedPort::Url() const {
    return base::Format("http://{0}:{1}/", kHost, _port);
}

}  // namespace test
