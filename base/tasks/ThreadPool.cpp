#include "base/tasks/ThreadPool.h"

#include "base/process/Global.h"

namespace base {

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

void ThreadPool::WaitUntilIdle() {
    std::unique_lock lock(_mutex);
    _becameIdle.wait(lock, [this] { return _unfinished == 0; });
}

void ThreadPool::StopThreads() {
    std::unique_lock lock(_mutex);
    _becameIdle.wait(lock, [this] { return _unfinished == 0; });
    _stopped = true;
    auto threads = std::exchange(_threads, {});
    lock.unlock();

    _workArrived.notify_all();
    for (auto& thread : threads) thread.join();
}

void ThreadPool::Work() {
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
