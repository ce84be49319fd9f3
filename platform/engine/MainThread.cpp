/*
 * Collects actions from all threads in a locked queue, and delays in an alarm queue, and runs both
 * at the start of a frame. Adopt opens the queues for the calling thread; DropPendingWork closes
 * and empties them.
 */
#include "platform/engine/MainThread.h"

#include <thread>
#include <vector>

#include "base/process/Global.h"
#include "base/time/AlarmQueue.h"
#include "platform/engine/Console.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

struct MainThreadState {
    // Empties the queue under the lock but lets the actions run outside it, so that they can post
    // again. What they post waits for the next frame.
    std::vector<std::function<void()>> TakePosted() {
        const std::lock_guard lock(mutex);
        return std::exchange(posted, {});
    }

    std::atomic<std::thread::id> id;
    std::atomic<bool> closed = false;
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    base::AlarmQueue delays;
};

MainThreadState& State() {
    return base::Global<MainThreadState>();
}

}  // namespace

bool MainThread::IsCurrent() {
    return State().id.load() == std::this_thread::get_id();
}

void MainThread::Post(std::function<void()> action) {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    if (!state.closed) state.posted.push_back(std::move(action));
}

void MainThread::Invoke(std::function<void()> action) {
    if (IsCurrent())
        RunLogged(action);
    else
        Post(std::move(action));
}

base::Task<> MainThread::Delay(base::TimeSpan delay) {
    const base::TaskCompletionSource<> source;
    // Even a zero delay falls due after the `now` that RunDueWork has read, so delays that start
    // new ones cannot keep its loop going.
    const auto atLeastOneFrame = std::max(delay, base::TimeSpan(1));
    if (!State().closed) State().delays.Add(Time::Unscaled(), atLeastOneFrame, {}, [source] { source.TrySetResult(); });
    return source.GetTask();
}

void MainThread::Adopt() {
    State().id = std::this_thread::get_id();
    State().closed = false;
}

void MainThread::RunDueWork() {
    auto& state = State();
    for (const auto& action : state.TakePosted()) RunLogged(action);

    const base::TimeSpan now = Time::Unscaled();
    while (state.delays.NextDue().value_or(base::TimeSpan::max()) <= now) (*state.delays.TakeNext(now))();
}

void MainThread::DropPendingWork() {
    // Closing comes first: a Post that gets the lock later sees it, and one that got in earlier is
    // cleared below.
    State().closed = true;
    State().TakePosted();
    State().delays.RemoveAll();
}

}  // namespace engine
