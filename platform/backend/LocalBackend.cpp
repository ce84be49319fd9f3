#include "platform/backend/LocalBackend.h"

#include <httplib.h>

#include <condition_variable>
#include <future>
#include <map>
#include <thread>

#include "base/text/Format.h"
#include "platform/backend/Services.h"

namespace backend {
namespace {

constexpr const char* kHost = "127.0.0.1";
/// Enough that a request is answered at once beside many connections that are slow to send theirs.
constexpr std::size_t kWorkers = 64;
constexpr std::size_t kMaxBodySize = 4 << 20;
/// How long the listener may take to begin, on a machine that is very busy.
constexpr auto kStartLimit = std::chrono::seconds(5);

void Send(const Reply& reply, httplib::Response& response) {
    response.status = reply.status;
    if (!reply.errorCategory.empty()) response.set_header("ERROR-CATEGORY", reply.errorCategory);
    response.set_content(reply.body, "application/json");
}

/// Shuts the connections down whose request has not arrived whole in time, so that a worker that waits for one of them
/// is freed. Any thread.
class Watchdog {
public:
    explicit Watchdog(std::chrono::milliseconds timeLimit) : _timeLimit(timeLimit), _thread([this] { Run(); }) {}
    Watchdog(const Watchdog&) = delete;
    ~Watchdog() {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _changed.notify_one();
        _thread.join();
    }

    void Watch(socket_t connection) {
        {
            const std::lock_guard lock(_mutex);
            _deadlines[connection] = std::chrono::steady_clock::now() + _timeLimit;
        }
        _changed.notify_one();
    }

    /// Before the connection is closed, so that its number, once taken by another, is not shut down.
    void Forget(socket_t connection) {
        const std::lock_guard lock(_mutex);
        _deadlines.erase(connection);
    }

private:
    void Run() {
        std::unique_lock lock(_mutex);
        while (!_stopping) {
            auto next = std::chrono::steady_clock::time_point::max();
            const auto now = std::chrono::steady_clock::now();
            for (auto watched = _deadlines.begin(); watched != _deadlines.end();) {
                if (watched->second > now) {
                    next = std::min(next, watched->second);
                    ++watched;
                } else {
                    shutdown(watched->first, SHUT_RDWR);
                    watched = _deadlines.erase(watched);
                }
            }
            _changed.wait_until(lock, next);
        }
    }

    const std::chrono::milliseconds _timeLimit;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::map<socket_t, std::chrono::steady_clock::time_point> _deadlines;
    bool _stopping = false;
    std::thread _thread;
};

/// Serves one request on each connection, and gives it a time limit to arrive in, from the moment a worker takes the
/// connection up.
class BoundedServer final : public httplib::Server {
public:
    explicit BoundedServer(std::chrono::milliseconds timeLimit) : _watchdog(timeLimit) { set_read_timeout(timeLimit); }

    /// From a handler, once the request has been read whole.
    void Arrived() { _watchdog.Forget(_connection); }

    /// Once bound. Room for many connections that arrive together: of those that find no room, the system drops
    /// the first packet, and they begin a second later.
    void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }

private:
    bool process_and_close_socket(socket_t connection) override {
        _connection = connection;
        _watchdog.Watch(connection);
        const bool served = httplib::detail::process_client_socket(
            connection, read_timeout_sec_, read_timeout_usec_, write_timeout_sec_, write_timeout_usec_,
            [this](httplib::Stream& stream) {
                bool closed = false;
                return process_request(stream, true, closed, nullptr);
            });
        _watchdog.Forget(connection);
        shutdown(connection, SHUT_RDWR);
        close(connection);
        return served;
    }

    Watchdog _watchdog;
    static inline thread_local socket_t _connection = INVALID_SOCKET;
};

Reply Serve(Services& services, const httplib::Request& request, const httplib::ContentReader& read,
            BoundedServer& http) {
    if (request.is_multipart_form_data()) return Reply::Refusal(400);

    // The limit is applied to the unpacked bytes, so that a small gzip body cannot fill the memory either.
    std::string body;
    const bool complete =
        read([&](const char* data, std::size_t size) { return body.append(data, size).size() <= kMaxBodySize; });
    if (!complete) return Reply::Refusal(body.size() > kMaxBodySize ? 413 : 400);
    http.Arrived();

    return services.Post(
        {.path = request.path, .authorization = request.get_header_value("Authorization"), .body = std::move(body)});
}

}  // namespace

struct LocalBackend::Server {
    Server(const std::string& folder, std::chrono::milliseconds requestTimeLimit)
        : services(folder), http(requestTimeLimit) {}

    /// False when the listener ended before it ran, or did not begin in time.
    bool Listen() {
        std::promise<void> ending;
        ended = ending.get_future();
        listener = std::thread([this, ending = std::move(ending)]() mutable {
            http.listen_after_bind();
            ending.set_value();
        });
        return AwaitListener(std::chrono::steady_clock::now() + kStartLimit);
    }

    /// Until the listener runs, it does not hear stop(). So this waits for it to run or to end first.
    void Stop() {
        if (!listener.joinable()) return;
        AwaitListener(std::chrono::steady_clock::time_point::max());
        http.stop();
        listener.join();
    }

    /// True once the listener runs; false if it ended first, or the deadline passed.
    bool AwaitListener(std::chrono::steady_clock::time_point deadline) const {
        while (!http.is_running())
            if (ended.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready ||
                std::chrono::steady_clock::now() > deadline)
                return false;
        return true;
    }

    Services services;
    BoundedServer http;
    std::thread listener;
    std::future<void> ended;
};

LocalBackend::LocalBackend(const std::string& folder, std::chrono::milliseconds requestTimeLimit)
    : _server(std::make_unique<Server>(folder, requestTimeLimit)) {
    BoundedServer& http = _server->http;
    http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    http.set_socket_options([](socket_t) {});  // The default would let another process share the port.
    http.set_tcp_nodelay(true);
    http.Post(".*", [&http, &services = _server->services](const httplib::Request& request, httplib::Response& response,
                                                           const httplib::ContentReader& read) {
        Send(Serve(services, request, read, http), response);
    });
    http.set_pre_routing_handler([&http](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "POST") return httplib::Server::HandlerResponse::Unhandled;
        http.Arrived();
        Send(Reply::Refusal(404), response);
        return httplib::Server::HandlerResponse::Handled;
    });

    const int port = http.bind_to_any_port(kHost);
    if (port < 0) throw base::Exception(base::Format("The local backend cannot listen on {0}.", kHost));
    http.WidenBacklog();
    _baseUrl = base::Format("http://{0}:{1}/", kHost, port);
    if (!_server->Listen()) {
        _server->Stop();
        throw base::Exception(base::Format("The local backend cannot listen on {0}:{1}.", kHost, port));
    }
}

LocalBackend::~LocalBackend() {
    _server->Stop();
}

}  // namespace backend
