#include "platform/backend/LocalBackend.h"

#include <httplib.h>

#include <future>
#include <thread>

#include "base/text/Format.h"
#include "platform/backend/Services.h"

namespace backend {
namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr std::size_t kWorkers = 2;
constexpr std::size_t kMaxBodySize = 4 << 20;
/// How long the listener may take to begin, on a machine that is very busy.
constexpr auto kStartLimit = std::chrono::seconds(5);

void Send(const Reply& reply, httplib::Response& response) {
    response.status = reply.status;
    if (!reply.errorCategory.empty()) response.set_header("ERROR-CATEGORY", reply.errorCategory);
    response.set_content(reply.body, "application/json");
}

Reply Serve(Services& services, const httplib::Request& request, const httplib::ContentReader& read) {
    if (request.is_multipart_form_data()) return Reply::Refusal(400);

    // The limit is applied to the unpacked bytes, so that a small gzip body cannot fill the memory either.
    std::string body;
    const bool complete =
        read([&](const char* data, std::size_t size) { return body.append(data, size).size() <= kMaxBodySize; });
    if (!complete) return Reply::Refusal(body.size() > kMaxBodySize ? 413 : 400);

    return services.Post(
        {.path = request.path, .authorization = request.get_header_value("Authorization"), .body = std::move(body)});
}

}  // namespace

struct LocalBackend::Server {
    explicit Server(const std::string& folder) : services(folder) {}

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
    httplib::Server http;
    std::thread listener;
    std::future<void> ended;
};

LocalBackend::LocalBackend(const std::string& folder) : _server(std::make_unique<Server>(folder)) {
    httplib::Server& http = _server->http;
    http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    http.set_socket_options([](socket_t) {});  // The default would let another process share the port.
    http.set_keep_alive_max_count(1);          // An idle connection would hold a worker, and delay the exit.
    http.set_tcp_nodelay(true);
    http.Post(".*", [&services = _server->services](const httplib::Request& request, httplib::Response& response,
                                                    const httplib::ContentReader& read) {
        Send(Serve(services, request, read), response);
    });
    http.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "POST") return httplib::Server::HandlerResponse::Unhandled;
        Send(Reply::Refusal(404), response);
        return httplib::Server::HandlerResponse::Handled;
    });

    const int port = http.bind_to_any_port(kHost);
    if (port < 0) throw base::Exception(base::Format("The local backend cannot listen on {0}.", kHost));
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
