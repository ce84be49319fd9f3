// Background threads for work that blocks.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "base/tasks/Task.h"

namespace base {

/// Starts threads as they are needed, up to a limit. Jobs begin in the order they were posted.
class ThreadPool {
public:
    /// The pool of the process.
    static ThreadPool& Shared();

    explicit ThreadPool(std::size_t maxThreads = 16) : _maxThreads(maxThreads) {}
    ~ThreadPool() { StopThreads(); }

    /// An exception from the job is reported as an unobserved task fault.
    void Post(std::function<void()> job);

    /// A task of what `function()` returns or throws on a pool thread.
    template <typename TFunction>
    auto Run(TFunction function) {
        const TaskCompletionSource<std::invoke_result_t<TFunction&>> source;
        Post([source, function = std::move(function)]() mutable { source.TrySetFromCall(function); });
        return source.GetTask();
    }

    /// Blocks until no job is queued or running. From a job of this pool it throws an InvalidOperationException at
    /// once, as StopThreads() does.
    void WaitUntilIdle();

    /// Finishes the queued jobs and joins the threads. A job posted after that runs inside Post().
    void StopThreads();

private:
    void RefuseOnOwnThread(std::string_view call) const;
    void Work();

    const std::size_t _maxThreads;
    std::mutex _mutex;
    std::condition_variable _workArrived;
    std::condition_variable _becameIdle;
    std::deque<std::function<void()>> _queue;
    std::vector<std::thread> _threads;
    std::size_t _unfinished = 0;
    bool _stopped = false;
};

}  // namespace base
