// Services: what the local backend answers, apart from HTTP itself.
#pragma once

#include <mutex>
#include <string>

#include "platform/backend/AccountBook.h"
#include "platform/backend/RecordFile.h"

namespace backend {

struct Request {
    std::string path;
    std::string authorization;
    std::string body;
};

struct Reply {
    /// An error in the envelope's form. Without a category, the one that suits the status is taken.
    static Reply Refusal(int status, std::string category = {});

    int status = 200;
    std::string body;
    std::string errorCategory;
};

/// Account creation, token refresh, tracked events, remote log entries and performance metrics.
class Services {
public:
    explicit Services(const std::string& folder);

    /// Any thread. A request that is refused changes nothing. When the disk fails, the answer is 503, so that the
    /// client keeps what it sent and tries again.
    Reply Post(const Request& request);

private:
    std::mutex _mutex;
    AccountBook _accounts;
    RecordFile _records;
};

}  // namespace backend
