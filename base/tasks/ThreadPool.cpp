#include "base/tasks/ThreadPool.h"

#include "base/errors/Exception.h"
#include "base/process/Global.h"

namespace base {
namespace {

/// The pool whose job runs on this thread.
thread_local const ThreadPool* tWorkingFor = nullptr;

}  // namespace

ThreadPool& ThreadPool::Shared() {
    return Global<ThreadPool>();
}

void ThreadPool::Post(std::function<void()> job) {
    std::unique_lock lock(_mutex);
    if (_stopped) {
        lock.unlock();
        RunUnobserved(job);
        return;
    }
    _queue.push_back(std::move(job));
    ++_unfinished;
    if (_threads.size() < std::min(_unfinished, _maxThreads)) _threads.emplace_back(&ThreadPool::Work, this);
    _workArrived.notify_one();
}

void ThreadPool::RefuseOnOwnThread(std::string_view call) const {
    if (tWorkingFor == this)
        throw InvalidOperationException(std::string(call) +
                                        " was called from a job of the pool; it would wait for ever, since the pool "
                                        "is idle only once that job returns.");
}

void ThreadPool::WaitUntilIdle() {
    RefuseOnOwnThread("ThreadPool::WaitUntilIdle()");
    std::unique_lock lock(_mutex);
    _becameIdle.wait(lock, [this] { return _unfinished == 0; });
}

void ThreadPool::StopThreads() {
    RefuseOnOwnThread("ThreadPool::StopThreads()");
    std::unique_lock lock(_mutex);
    _becameIdle.wait(lock, [this] { return _unfinished == 0; });
    _stopped = true;
    auto threads = std::exchange(_threads, {});
    lock.unlock();

    _workArrived.notify_all();
    for (auto& thread : threads) thread.join();
}

void ThreadPool::Work() {
    tWorkingFor = this;
    std::unique_lock lock(_mutex);
    while (true) {
        _workArrived.wait(lock, [this] { return _stopped || !_queue.empty(); });
        if (_queue.empty()) return;
        auto job = std::move(_queue.front());
        _queue.pop_front();

        lock.unlock();
        RunUnobserved(job);
        job = nullptr;
        lock.lock();

        if (--_unfinished == 0) _becameIdle.notify_all();
    }
}

}  // namespace base
