// EngineWebRequestWrapper: one attempt at a request, polled once per frame on the main thread.
#pragma once

#include <mutex>

#include "base/tasks/Routine.h"
#include "base/tasks/Task.h"
#include "base/types/SharedObject.h"
#include "kit/foundation/util/Disposable.h"
#include "kit/net/engine/EngineWebRequestProxy.h"

namespace Qorva {

/// Always owned by a shared_ptr, and usable from any thread. Once disposed it answers empty, zero or false.
class EngineWebRequestWrapper final : public Disposable, public base::SharedObject<EngineWebRequestWrapper> {
public:
    /// With the constructor's arguments. Its polling holds it, so it is made only here, for a shared_ptr.
    template <typename... Args>
    static std::shared_ptr<EngineWebRequestWrapper> Create(Args&&... args) {
        return std::shared_ptr<EngineWebRequestWrapper>(new EngineWebRequestWrapper(std::forward<Args>(args)...));
    }

    /// Sends, and succeeds with true when the exchange has finished, or with false when it was given up.
    base::Task<bool> Run();

    /// The error, status, headers and body, with what was faked in their place.
    engine::WebReply Reply() const;
    /// Reply(), moved out of the engine's request, which is left without it.
    engine::WebReply TakeReply();
    float DownloadProgress() const;
    float UploadProgress() const;
    /// The sum of the two.
    float GetProgress() const;
    bool IsWebRequestTimedOut() const;
    bool IsWebRequestProgressTimedOut() const;

    /// In whole seconds; 0 means none.
    int RequestTimeout() const;
    void SetRequestTimeout(int seconds);
    void SetMaxResponseSize(std::size_t bytes);

    // For tests of the layers above.
    /// Ends a run at once. What is absent stays as the engine has it.
    void FakeResponse(std::optional<std::string> error, std::optional<WebHeaders> responseHeaders,
                      std::optional<std::string> text);
    void FakeTimeout() { _fakeTimeout = true; }
    void SetFakeProgress(std::optional<float> progress);

    const std::string Url;
    std::atomic<bool> HoldCompletion = false;
    /// In seconds; 0 means none.
    std::atomic<double> ProgressTimeout = 0;

private:
    EngineWebRequestWrapper(std::string url, WebMethod method, const WebHeaders& headers, const WebBody& bytesToUpload,
                            const EngineWebRequestProxyFactory& createProxy);

    struct Fakes {
        std::optional<std::string> error;
        std::optional<WebHeaders> responseHeaders;
        std::optional<std::string> text;
        std::optional<float> progress;
    };

    static base::Routine Poll(std::shared_ptr<EngineWebRequestWrapper> self);
    void NoteProgress();
    bool HasFinished() const;
    /// Under the lock.
    engine::WebReply WithFakes(engine::WebReply reply) const;
    /// Calls `function(proxy)` under the lock. Gives the default value once the proxy is gone.
    auto WithProxy(const auto& function) const;
    void OnDispose() override;

    const std::size_t _uploadSize;
    mutable std::mutex _mutex;
    std::unique_ptr<IEngineWebRequestProxy> _proxy;
    Fakes _fakes;
    std::weak_ptr<const base::TaskCompletionSource<bool>> _taskSource;  // What waits for the run owns this wrapper.
    std::atomic<bool> _fakeTimeout = false;
    std::atomic<double> _lastProgressChangeTime;
    float _lastProgress = 0;
};

}  // namespace Qorva
