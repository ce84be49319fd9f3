// The thread that runs the frames, and the ways to get work onto it. Scenes, and everything in them, belong to it.
#pragma once

#include <functional>

#include "base/tasks/Task.h"

namespace engine {

class MainThread {
public:
    static bool IsCurrent();

    /// Runs `action` at the beginning of the next frame, in the order of posting. Its exception is logged. Once
    /// the application has ended, the action is dropped.
    static void Post(std::function<void()> action);
    /// Runs `action` at once when called on the main thread, and posts it otherwise.
    static void Invoke(std::function<void()> action);

    /// Posts `function`, and gives a task of what it returns or throws.
    template <typename TFunction>
    static auto NextFrame(TFunction function) {
        const base::TaskCompletionSource<std::invoke_result_t<const TFunction&>> source;
        Post([source, function = std::move(function)] { source.TrySetFromCall(function); });
        return source.GetTask();
    }

    /// A task that ends as `task` does, but on the main thread: `co_await MainThread::After(task)` resumes there if it
    /// began there. When `wanted` is given and answers false by then, the result is never delivered.
    template <typename T>
    static base::Task<T> After(const base::Task<T>& task, std::function<bool()> wanted = {}) {
        // The relay's last owner is always an action on the main thread, so whatever waits is also released there.
        struct Relay {
            ~Relay() {
                Invoke([last = std::move(source)] {});
            }
            std::shared_ptr<base::TaskCompletionSource<T>> source = std::make_shared<base::TaskCompletionSource<T>>();
        };
        auto relay = std::make_shared<Relay>();
        const base::Task<T> relayed = relay->source->GetTask();
        task.OnDone([relay = std::move(relay), wanted](const base::Task<T>& ended) {
            Invoke([relay, wanted, ended] {
                if (!wanted || wanted()) relay->source->TrySetFrom(ended);
            });
        });
        return relayed;
    }

    /// Succeeds in the first frame after `delay` of unscaled time, so the time that the app spends paused does not
    /// count. Main thread only.
    static base::Task<> Delay(base::TimeSpan delay);

private:
    friend class Application;

    static void Adopt();
    static void RunDueWork();
    static void DropPendingWork();
};

}  // namespace engine
