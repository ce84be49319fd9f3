/*
 * Runs web exchanges through one libcurl multi handle, which a single background thread drives. A
 * CurlTransfer puts its Exchange among the Driver's arrivals; the thread makes a Job of it, lets
 * libcurl feed the Job's callbacks, and has Finish store the reply in the Exchange, where the
 * owner polls for it. The Exchange's mutex guards progress and reply, the Driver's guards the
 * arrivals. Aborting only sets a flag, which the thread acts on in a later pass.
 */
#include "platform/engine/web/CurlTransport.h"

#include <curl/curl.h>

#include <list>
#include <thread>

#include "base/net/Url.h"
#include "base/process/Global.h"
#include "base/text/Format.h"

namespace engine {
namespace {

constexpr long kMaxRedirects = 10;
constexpr int kIdleWakeUpMs = 60'000;

/// What a transfer's owner and the background thread share.
struct Exchange {
    explicit Exchange(WebMessage request) : message(std::move(request)) {}

    void End(WebReply result) {
        const std::lock_guard lock(mutex);
        reply = std::move(result);
    }

    const WebMessage message;
    std::atomic<bool> aborted = false;
    std::mutex mutex;
    WebProgress progress;
    std::optional<WebReply> reply;
};

WebReply FailedReply(std::string_view error) {
    return {.error = std::string(error)};
}

std::string ErrorTextOf(CURLcode code, const std::string& host) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: return std::string(WebErrors::kTimeout);
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return std::string(WebErrors::kNoDnsPrefix) + host;
        case CURLE_COULDNT_CONNECT: return std::string(WebErrors::kUnreachable);
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_INVALIDCERTSTATUS: return std::string(WebErrors::kSsl);
        // Whatever has no text of its own, such as too many redirects, counts as a lost
        // connection.
        default: return std::string(WebErrors::kConnectionLost);
    }
}

/// The libcurl side of an exchange. It lives on the background thread.
class Job {
public:
    /// Throws base::FormatException for an address that is not valid.
    Job(CURLM* multi, std::shared_ptr<Exchange> exchange)
        : _multi(multi), _exchange(std::move(exchange)), _url(_exchange->message.url) {
        ConfigureConnection();
        ConfigureRequest(_exchange->message);
        ConfigureCallbacks();
        // Adding comes last: if an earlier step throws, ~Job does not run, and nothing would take
        // the handle out of _multi again.
        if (curl_multi_add_handle(_multi, _easy.get()) != CURLM_OK) throw std::bad_alloc();
    }
    Job(const Job&) = delete;
    ~Job() { curl_multi_remove_handle(_multi, _easy.get()); }

    bool Uses(const CURL* easy) const { return easy == _easy.get(); }
    bool IsAborted() const { return _exchange->aborted; }

    void Finish(CURLcode code) {
        long status = 0;
        curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &status);
        // A file has no status of its own.
        if (code == CURLE_OK && status == 0) status = 200;
        // A file that cannot be read looks like a server's 404, with the error "HTTP 404" and not
        // a lost connection.
        if (code == CURLE_FILE_COULDNT_READ_FILE) {
            status = 404;
            code = CURLE_OK;
        }

        // A body cut off at the limit is not handed on: a part of an answer is no answer.
        const bool tooLarge = _tooLarge || code == CURLE_FILESIZE_EXCEEDED;
        // clear() could keep the memory; the swap gives it back.
        if (tooLarge) std::string().swap(_body);

        WebReply reply{.responseCode = status, .headers = ResponseHeaders(), .body = std::move(_body)};
        if (tooLarge)
            reply.error = std::string(WebErrors::kResponseTooLarge);
        else if (code != CURLE_OK)
            reply.error = ErrorTextOf(code, _url.Host());
        else if (status >= 300)
            reply.error = base::Format("HTTP {0}", status);
        _exchange->End(std::move(reply));
    }

private:
    template <typename T>
    void Set(CURLoption option, T value) {
        curl_easy_setopt(_easy.get(), option, value);
    }

    void ConfigureConnection() {
        Set(CURLOPT_URL, _url.ToString().c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https,file");
        // A redirect may not lead to a file, nor from https down to http. The lower case is for a
        // scheme written in capitals.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, base::ToLower(_url.ToString()).starts_with("https:") ? "https" : "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMaxRedirects);
        Set(CURLOPT_ACCEPT_ENCODING, "");
        Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_exchange->message.maxResponseSize));
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_QUICK_EXIT, 1L);  // An aborted job does not wait for its name lookup.
        if (_url.IsLoopback()) Set(CURLOPT_PROXY, "");
    }

    void ConfigureRequest(const WebMessage& message) {
        const bool isRead = message.method == "GET" || message.method == "DELETE";
        if (!isRead || !message.body.empty()) {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(message.body.size()));
            // libcurl does not copy this body. It stays valid because the Job shares ownership of
            // the Exchange, whose message is const.
            Set(CURLOPT_POSTFIELDS, message.body.data());
        }
        if (message.method != "POST") Set(CURLOPT_CUSTOMREQUEST, message.method.c_str());

        // To libcurl "Name:" means that it must not add this header itself, and "Name;" is an empty one.
        AddHeaderLine("Expect:");
        // Left alone, libcurl would label a posted body as a URL-encoded form. A type that the
        // message itself names is added by the loop below.
        AddHeaderLine("Content-Type:");
        for (const auto& [name, value] : message.headers) AddHeaderLine(name + (value.empty() ? ";" : ": " + value));
        Set(CURLOPT_HTTPHEADER, _headerLines.get());
    }

    void AddHeaderLine(const std::string& line) {
        // Appending returns the head of the list, which is new for the first line and the same
        // after that. Without the release, reset would free the very list it is given.
        _headerLines.reset(curl_slist_append(_headerLines.release(), line.c_str()));
    }

    void ConfigureCallbacks() {
        Set(CURLOPT_WRITEFUNCTION, OnBytes);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_XFERINFOFUNCTION, OnProgress);
        Set(CURLOPT_XFERINFODATA, _exchange.get());
        Set(CURLOPT_NOPROGRESS, 0L);
    }

    /// Counts what it is given after unpacking, so that a small packed answer cannot fill the memory either.
    static std::size_t OnBytes(char* bytes, std::size_t, std::size_t count, void* target) {
        auto& job = *static_cast<Job*>(target);
        // The body never exceeds the limit, so the subtraction cannot wrap: with a limit of 100
        // and 90 held, 10 more bytes pass and 11 do not.
        if (count > job._exchange->message.maxResponseSize - job._body.size()) {
            job._tooLarge = true;
            return 0;
        }
        try {
            if (job._body.empty()) job.ReserveBody();
            job._body.append(bytes, count);
            return count;
        } catch (const std::exception&) {
            // An exception must not pass through libcurl's C code. As _tooLarge stays unset, this
            // ends as a lost connection.
            return 0;
        }
    }

    /// Room for the announced length, so that the body is not copied as it grows. A packed body grows on from there.
    void ReserveBody() {
        curl_off_t length = -1;
        curl_easy_getinfo(_easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length > 0) _body.reserve(std::min(static_cast<std::size_t>(length), _exchange->message.maxResponseSize));
    }

    static int OnProgress(void* target, curl_off_t toReceive, curl_off_t received, curl_off_t toSend, curl_off_t sent) {
        // Without a known length the fraction still grows with every piece, so that progress can be told from a stall.
        const auto fraction = [](curl_off_t done, curl_off_t total) {
            // With no known total, 64 KiB give 0.5 and 192 KiB give 0.75.
            return static_cast<float>(done) / static_cast<float>(total > 0 ? total : done + curl_off_t{64 * 1024});
        };
        auto& exchange = *static_cast<Exchange*>(target);
        const std::lock_guard lock(exchange.mutex);
        exchange.progress = {.upload = fraction(sent, toSend), .download = fraction(received, toReceive)};
        return 0;
    }

    /// Those of the last reply. The values of a repeated name are joined by commas.
    WebHeaders ResponseHeaders() const {
        WebHeaders headers;
        for (curl_header* header = nullptr; (header = curl_easy_nextheader(_easy.get(), CURLH_HEADER, -1, header));) {
            std::string& value = headers[header->name];
            value.append(value.empty() ? "" : ",").append(header->value);
        }
        return headers;
    }

    CURLM* const _multi;
    const std::shared_ptr<Exchange> _exchange;
    const base::Url _url;
    std::string _body;
    bool _tooLarge = false;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> _headerLines{nullptr, curl_slist_free_all};
    // Declared last and so freed first, before the header lines and the Exchange that the handle
    // refers to.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> _easy{curl_easy_init(), curl_easy_cleanup};
};

class Driver {
public:
    Driver() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
        _thread = std::thread([this] { Run(); });
    }

    ~Driver() {
        // Run must have returned first: as it leaves, its jobs take their handles out of _multi.
        Stop();
        curl_multi_cleanup(_multi);
        curl_global_cleanup();
    }

    void Add(std::shared_ptr<Exchange> exchange) {
        const std::lock_guard lock(_mutex);
        _arrivals.push_back(std::move(exchange));
        // The wake-up is not lost if the thread is not polling yet: its next curl_multi_poll then
        // returns at once.
        WakeUp();
    }

    void WakeUp() { curl_multi_wakeup(_multi); }

    /// What is under way is aborted, and never ends.
    void Stop() {
        _stopping = true;
        WakeUp();
        if (_thread.joinable()) _thread.join();
    }

private:
    void Run() {
        // A list, because libcurl holds each Job's address for its callbacks, and a Job can be
        // neither copied nor moved.
        std::list<Job> jobs;
        while (!_stopping) {
            StartArrivals(jobs);
            jobs.remove_if([](const Job& job) { return job.IsAborted(); });
            int count = 0;
            curl_multi_perform(_multi, &count);
            while (const CURLMsg* ended = curl_multi_info_read(_multi, &count)) {
                const auto job = std::ranges::find_if(jobs, [&](const Job& j) { return j.Uses(ended->easy_handle); });
                // The result is read before the erase, which takes the handle out of _multi and so
                // ends the life of what "ended" points to.
                job->Finish(ended->data.result);
                jobs.erase(job);
            }
            // Sleeps until a socket, one of libcurl's timers or WakeUp calls, so that an idle
            // thread does not spin.
            curl_multi_poll(_multi, nullptr, 0, kIdleWakeUpMs, nullptr);
        }
    }

    void StartArrivals(std::list<Job>& jobs) {
        std::unique_lock lock(_mutex);
        // The lock covers only the swap, so that Add does not wait while jobs are set up.
        const auto arrivals = std::exchange(_arrivals, {});
        lock.unlock();
        for (const auto& exchange : arrivals) {
            try {
                jobs.emplace_back(_multi, exchange);
            } catch (const std::exception&) {
                // An invalid address, too, reaches the owner as a polled reply and not as an
                // exception.
                exchange->End(FailedReply(WebErrors::kConnectionLost));
            }
        }
    }

    CURLM* _multi = nullptr;
    std::mutex _mutex;
    std::vector<std::shared_ptr<Exchange>> _arrivals;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

struct SharedDriver {
    void StopThreads() { driver->Stop(); }

    const std::shared_ptr<Driver> driver = std::make_shared<Driver>();
};

class CurlTransfer final : public WebTransfer {
public:
    CurlTransfer(const std::shared_ptr<Driver>& driver, const WebMessage& message)
        : _driver(driver), _exchange(std::make_shared<Exchange>(message)) {
        driver->Add(_exchange);
    }

    ~CurlTransfer() override {
        // The flag comes before the wake-up, or the thread might look too early and then sleep on.
        _exchange->aborted = true;
        if (const auto driver = _driver.lock()) driver->WakeUp();
    }

    WebProgress Progress() const override {
        const std::lock_guard lock(_exchange->mutex);
        return _exchange->progress;
    }

    std::optional<WebReply> TakeReply() override {
        const std::lock_guard lock(_exchange->mutex);
        return std::exchange(_exchange->reply, std::nullopt);
    }

private:
    // Weak, so that a transfer may outlive the Driver and does not keep its thread running.
    const std::weak_ptr<Driver> _driver;
    const std::shared_ptr<Exchange> _exchange;
};

}  // namespace

std::unique_ptr<WebTransfer> StartCurlTransfer(const WebMessage& message) {
    return std::make_unique<CurlTransfer>(base::Global<SharedDriver>().driver, message);
}

}  // namespace engine
