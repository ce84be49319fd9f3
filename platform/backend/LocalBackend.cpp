#include "platform/backend/LocalBackend.h"

#include <httplib.h>

#include <thread>

#include "base/text/Format.h"
#include "platform/backend/Services.h"

namespace backend {
namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr std::size_t kWorkers = 2;
constexpr std::size_t kMaxBodySize = 4 << 20;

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

    Services services;
    httplib::Server http;
    std::thread listener;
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

    _server->listener = std::thread([&http] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::yield();  // Until then, stop() would be ignored.
}

LocalBackend::~LocalBackend() {
    _server->http.stop();
    _server->listener.join();
}

}  // namespace backend
