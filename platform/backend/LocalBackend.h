// LocalBackend: takes the place of the maker's services, so that the game works with nothing else running.
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace backend {

/// An HTTP server on 127.0.0.1 and a free port, on threads of its own. It answers from the moment it is constructed.
/// A connection that is idle, or slow to send its request, holds up no other: it is closed once its request has not
/// arrived whole within the time limit.
class LocalBackend {
public:
    static constexpr std::chrono::milliseconds kRequestTimeLimit{2000};

    /// Keeps its files in `folder`. Throws base::Exception when it cannot listen, also when listening fails after the
    /// port was taken, or does not begin within seconds.
    explicit LocalBackend(const std::string& folder, std::chrono::milliseconds requestTimeLimit = kRequestTimeLimit);
    /// Finishes the requests that are under way.
    ~LocalBackend();

    /// Ends in "/".
    const std::string& BaseUrl() const { return _baseUrl; }

private:
    struct Server;

    std::unique_ptr<Server> _server;
    std::string _baseUrl;
};

}  // namespace backend
