// HttpServer: a real server on 127.0.0.1 that records what it is asked and answers from a script.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/text/Strings.h"

namespace test {

using HttpHeaders = std::map<std::string, std::string, base::LessIgnoreCase>;

struct HttpRequest {
    std::optional<std::string> Header(std::string_view name) const;

    std::string method;
    /// As it was sent, with the query.
    std::string path;
    HttpHeaders headers;
    /// Unpacked, if it came in gzip; "Content-Length" then still tells the packed size.
    std::string body;
};

struct HttpReply {
    enum class Fault {
        None,
        /// The connection is closed without a byte.
        Drop,
        /// The connection is closed before the body has ended.
        CutOff,
        /// The body is sent again and again in chunks, until the client hangs up.
        Endless,
        /// The body is sent a byte at a time, a few milliseconds apart.
        Trickle,
    };

    int status = 200;
    std::string body;
    HttpHeaders headers;
    Fault fault = Fault::None;
    /// Delays the reply until Release(). Time passes on the test's own clock meanwhile. On a server without security,
    /// a client that hangs up meanwhile frees the reply's worker and gets nothing.
    bool held = false;
};

/// A request gets the first queued reply whose path fits, else that of the latest handler whose path fits, else a 404.
/// A path fits when the request's path contains it. Every connection serves one request. Usable from any thread.
class HttpServer {
public:
    enum class Security { None, UntrustedCertificate };
    /// Runs on one of the server's threads, one call at a time.
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    explicit HttpServer(Security security = Security::None);
    ~HttpServer();

    int Port() const;
    /// "http://127.0.0.1:<port>/" and the path.
    std::string Url(std::string_view path = {}) const;

    /// For the next `times` requests.
    void Enqueue(HttpReply reply, int times = 1) { Enqueue("", std::move(reply), times); }
    void Enqueue(std::string path, HttpReply reply, int times = 1);
    /// For every request.
    void Handle(std::string path, Handler handler);
    void Always(std::string path, HttpReply reply);
    /// Sends the replies that are being held now.
    void Release();

    /// In the order of arrival. A request is here before its reply is sent.
    std::vector<HttpRequest> Requests(std::string_view path = {}) const;

private:
    class Implementation;
    std::unique_ptr<Implementation> _implementation;
};

/// A port on 127.0.0.1 that refuses connections for as long as this object lives.
class ClosedPort {
public:
    ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ~ClosedPort();

    int Port() const { return _port; }
    std::string Url() const;

private:
    int _descriptor;
    int _port;
};

}  // namespace test
