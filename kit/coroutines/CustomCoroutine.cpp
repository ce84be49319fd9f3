/*
 * Advances routines one step at a time: Start() enters a routine in a process-wide table and hands
 * its first step to the dispatcher, and MoveNext() sorts what the enumerator yields into a child
 * to start, a wait to await or an error to stop with. Waits and children that end lead back to
 * MoveNext() through ContinueLater(). Every stop goes through Finish(), which cancels the pending
 * wait, runs the handlers, leaves the table and then resumes an ancestor or passes the error up.
 * Only the table is locked, so the steps must run on the dispatcher's thread.
 */
#include "kit/coroutines/CustomCoroutine.h"

#include <map>

#include "base/process/Global.h"
#include "kit/foundation/util/TimeUtil.h"
#include "kit/logger/Log.h"
#include "kit/tasks/QTaskExtensions.h"

namespace Qorva {
namespace {

/// The routines that have started and not yet stopped.
struct CreatedEnumerators {
    std::mutex mutex;
    // Keyed by address, so that Unregister() finds an entry from a plain reference.
    std::map<const CustomCoroutine*, std::shared_ptr<CustomCoroutine>> live;
};

void Register(std::shared_ptr<CustomCoroutine> coroutine) {
    auto& created = base::Global<CreatedEnumerators>();
    const std::lock_guard lock(created.mutex);
    created.live.emplace(coroutine.get(), std::move(coroutine));
}

void Unregister(const CustomCoroutine& coroutine) {
    auto& created = base::Global<CreatedEnumerators>();
    // Declared before the lock and so destroyed after it: if this is the last reference, the
    // destructors of the routine and its handlers run with the mutex free.
    std::shared_ptr<CustomCoroutine> removed;  // Let go of outside the lock.
    const std::lock_guard lock(created.mutex);
    // A routine stopped before it was started is not in the table; extract() then gives an empty
    // node and nothing is removed.
    if (auto entry = created.live.extract(&coroutine)) removed = std::move(entry.mapped());
}

}  // namespace

std::string CoroutineStack::ToString() const {
    std::string text = "Coroutine stack trace:";
    // When A runs B and B runs C, the stack built for B lists C, then B with the mark, then A.
    for (const auto& frame : frames) text += (frame.isOwner ? "\n **\t" : "\n\t") + frame.name;
    return text;
}

CoroutineTimeoutException::CoroutineTimeoutException(const std::shared_ptr<CustomCoroutine>& coroutine)
    : NamedException("Coroutine has timed out: " + coroutine->ToString()), _coroutine(coroutine) {}

std::shared_ptr<CustomCoroutine> CustomCoroutine::Wrap(CoroutineEnumerator enumerator) {
    return std::shared_ptr<CustomCoroutine>(new CustomCoroutine(std::move(enumerator)));
}

// The name is read from the member, as the parameter has been moved from by then; this relies on
// _enumerator being declared before _name.
CustomCoroutine::CustomCoroutine(CoroutineEnumerator enumerator)
    : _enumerator(std::move(enumerator)), _name(_enumerator.Name()), _startTime(TimeUtil::CurrentTime()) {}

void CustomCoroutine::Configure(CoroutineConfiguration configuration) {
    _configuration = std::move(configuration);
}

void CustomCoroutine::Start() {
    if (_started || !Preconditions::NotNull(ThreadDispatcher(), "threadDispatcher")) return;
    _started = true;
    // Must come before the first step, which may run and finish inside ContinueLater(): entered
    // afterwards, a routine already over would stay in the table.
    Register(shared_from_this());
    if (_timeout != 0) StartTimeoutTimer();
    ContinueLater();
}

void CustomCoroutine::ContinueLater() {
    ThreadDispatcher()->Invoke([self = shared_from_this()] { self->MoveNext(); });
}

void CustomCoroutine::StartTimeoutTimer() {
    _timeoutTimer = ThreadDispatcher()->StartTimer(base::FromSeconds(_timeout), [weak = weak_from_this()] {
        if (const auto self = weak.lock()) self->Stop(std::make_exception_ptr(CoroutineTimeoutException(self)));
    });
}

// Before Start() only the number is kept. On a running routine with a limit of 5, setting 0
// cancels and drops the timer, and setting 3 after that finds none and starts a new one of three
// seconds.
void CustomCoroutine::SetTimeout(float seconds) {
    _timeout = seconds;
    if (_timeout == 0) {
        if (const auto timer = std::exchange(_timeoutTimer, nullptr)) timer->Cancel();
    } else if (_started && !_executed) {
        if (_timeoutTimer)
            _timeoutTimer->RestartWithTime(base::FromSeconds(_timeout));
        else
            StartTimeoutTimer();
    }
}

bool CustomCoroutine::IsTimeout() const {
    // Measured from construction, while the timer runs from Start(). A routine made at 10 s with a
    // limit of 5 and started at 14 s is past its limit here after 15 s, though its timer is due at
    // 19 s.
    return _timeout > 0 && TimeUtil::CurrentTime() - _startTime > _timeout;
}

bool CustomCoroutine::MoveNext() {
    const auto self = shared_from_this();  // A parent that goes on meanwhile may let go of this child.
    // A loop and not recursion, so a body that yields many finished waits in a row does not deepen
    // the stack. A step that arrives after the stop falls straight through.
    while (!_executed) {
        try {
            if (_configuration.onRunStart) _configuration.onRunStart(self);
            bool running = false;
            try {
                running = _enumerator.MoveNext();
            } catch (...) {
                if (_configuration.onRunEnd) _configuration.onRunEnd();
                throw;
            }
            if (_configuration.onRunEnd) _configuration.onRunEnd();
            if (_executed) return false;  // The body stopped its own routine.
            if (!running) {
                Finish(nullptr, false);
                return false;
            }
            CoroutineYield value = std::move(_enumerator.Current());
            for (const auto& adapter : _configuration.coroutineAdapters) {
                // The first adapter to give a wait decides, so their order matters. The wait
                // replaces the yielded value, and Classify() treats it like one that the body
                // yielded itself.
                if (auto wait = adapter->Convert(value)) {
                    value = std::move(wait);
                    break;
                }
            }
            switch (Classify(std::move(value))) {
                case Step::Continue: continue;
                case Step::Wait: return true;
                case Step::Stopped: return false;
            }
        } catch (...) {
            Finish(std::current_exception(), false);
        }
    }
    return false;
}

// Null routines, waits and errors fail their tests and fall through to the exception, as does a
// value that no adapter converted and no branch knows. MoveNext() catches it and stops the routine
// with it.
CustomCoroutine::Step CustomCoroutine::Classify(CoroutineYield value) {
    if (auto* enumerator = std::get_if<CoroutineEnumerator>(&value)) return StartChild(Wrap(std::move(*enumerator)));
    if (auto* routine = std::get_if<std::shared_ptr<CustomCoroutine>>(&value); routine && *routine)
        return StartChild(std::move(*routine));
    if (const auto* error = std::get_if<std::exception_ptr>(&value); error && *error) {
        Finish(*error, false);
        return Step::Stopped;
    }
    if (const auto* task = std::get_if<base::Task<>>(&value)) return Await(AwaitTask(*task));
    if (auto* wait = std::get_if<std::shared_ptr<ICoroutineWait>>(&value); wait && *wait)
        return Await(std::move(*wait));
    throw base::InvalidOperationException("Unexpected object returned from custom coroutine: " + TextOf(value));
}

CustomCoroutine::Step CustomCoroutine::StartChild(std::shared_ptr<CustomCoroutine> child) {
    _child = child;
    child->_parent = weak_from_this();
    // Start() refuses a routine without a dispatcher, so such a child takes over the parent's
    // whole configuration; one that has a dispatcher keeps its own.
    if (!child->ThreadDispatcher()) child->Configure(_configuration);
    if (_configuration.childStarted) _configuration.childStarted(child);
    // A routine begun elsewhere is not started again; this one then waits until it stops.
    child->_willRunParent = true;
    // The child may finish inside this call. The flag then keeps Finish() from resuming this
    // routine, which goes on through the Continue below; with both, it would be advanced twice.
    child->Start();
    child->_willRunParent = false;
    return child->Executed() ? Step::Continue : Step::Wait;
}

std::shared_ptr<ICoroutineWait> CustomCoroutine::AwaitTask(const base::Task<>& task) {
    auto notify = std::make_shared<WaitForNotify>();
    // The task may end on another thread, so its result goes through the dispatcher. Failure and
    // cancellation stop the routine directly, so that its handlers and parents see the error and
    // not just the end of a wait.
    QTaskExtensions::Callback(task, [weak = weak_from_this(), notify](const base::Task<>& ended) {
        const auto self = weak.lock();
        if (!self) return;
        self->ThreadDispatcher()->Invoke([self, notify, ended] {
            if (ended.IsFaulted())
                self->Stop(ended.Error());
            else if (ended.IsCanceled())
                self->Stop(base::MakeError("Task was canceled"));
            else
                notify->Notify();
        });
    });
    return notify;
}

CustomCoroutine::Step CustomCoroutine::Await(std::shared_ptr<ICoroutineWait> wait) {
    if (_executed) return Step::Stopped;  // The task had failed already.
    // Stored before the wait is asked anything, so that Finish() can cancel it whenever the stop
    // comes.
    _current = wait;
    if (wait->IsDone()) return Step::Continue;
    if (const auto driving = std::dynamic_pointer_cast<ICoroutineWaitWithCRObject>(wait))
        driving->SetCoroutineObject(weak_from_this());
    else
        wait->NotifyWhenDone(
            [weak = weak_from_this()] {
                // Maybe on another thread: the step that it hands over finds out whether the routine still runs.
                if (const auto self = weak.lock()) self->ContinueLater();
            },
            ThreadDispatcher());
    return Step::Wait;
}

void CustomCoroutine::Stop(std::exception_ptr error) {
    const auto finish = [self = shared_from_this(), error] { self->Finish(error, false); };
    if (ThreadDispatcher())
        ThreadDispatcher()->Invoke(finish);
    else
        finish();
}

void CustomCoroutine::Finish(std::exception_ptr error, bool byAncestor) {
    // The first stop wins: a time-out that arrives behind a normal end is dropped here with its
    // error.
    if (_executed) return;
    const auto self = shared_from_this();
    if (const auto timer = std::exchange(_timeoutTimer, nullptr)) timer->Cancel();
    if (const auto wait = std::exchange(_current, nullptr)) wait->Cancel();
    _executed = true;
    _exceptionThrown = std::move(error);
    // _executed is already set, so the child finds its parent stopped: it resumes nobody, and an
    // error thrown by one of its own handlers is reported there instead of travelling back up.
    if (_child && !_child->_executed) _child->Finish(nullptr, true);
    // Needed before the handlers run, since TryCatch() passes them this stack.
    _stack = BuildStack();
    RunFinishHandlers();
    Unregister(*this);

    if (!_exceptionThrown || _handled) {
        if (byAncestor || _willRunParent) return;
        for (auto ancestor = _parent.lock(); ancestor; ancestor = ancestor->_parent.lock()) {
            if (!ancestor->_executed) {
                ancestor->ContinueLater();
                return;
            }
        }
        return;
    }
    // Say A runs B, B runs C, and C throws. C finishes B with the same error; if a TryCatch() on B
    // takes it, B resumes A, and otherwise A is finished with it too and reports it.
    if (const auto parent = _parent.lock(); parent && !parent->_executed)
        parent->Finish(_exceptionThrown, false);
    else
        ReportUnhandled();
}

void CustomCoroutine::RunFinishHandlers() {
    // As one event: a handler that throws leaves those after it uncalled.
    for (const auto& handler : std::exchange(_finishCallback, {})) {
        try {
            handler(_exceptionThrown);
        } catch (...) {
            _exceptionThrown = std::current_exception();
            // An earlier TryCatch() may have taken the first error, but nobody has taken this new
            // one, so Finish() must pass it up.
            _handled = false;
            return;
        }
    }
}

void CustomCoroutine::ReportUnhandled() const {
    const UnhandledCoroutineExceptionEventArgs args{_exceptionThrown, _stack};
    if (_configuration.unhandledException)
        _configuration.unhandledException(*this, args);
    else
        Log<CustomCoroutine>::Error(_exceptionThrown, "Unhandled coroutine exception: {0}", _stack.ToString());
}

CoroutineStack CustomCoroutine::BuildStack() const {
    const CustomCoroutine* innermost = this;
    while (innermost->_child) innermost = innermost->_child.get();
    CoroutineStack stack;
    for (const CustomCoroutine* frame = innermost; frame; frame = frame->_parent.lock().get())
        stack.frames.push_back({frame->_name, frame == this});
    return stack;
}

std::shared_ptr<CustomCoroutine> CustomCoroutine::OnFinished(FinishHandler handler) {
    if (!_executed) {
        _finishCallback.push_back(std::move(handler));
    } else {
        // A TryCatch() added once Finish() has returned can still run its handler, but by then the
        // error has gone to the parents or been reported.
        auto late = [handler = std::move(handler), error = _exceptionThrown] { handler(error); };
        if (ThreadDispatcher())
            ThreadDispatcher()->Invoke(std::move(late));
        else
            late();
    }
    return shared_from_this();
}

std::shared_ptr<CustomCoroutine> CustomCoroutine::Finally(Action action) {
    return OnFinished([action = std::move(action)](const std::exception_ptr&) { action(); });
}

namespace CoroutineExtensions {

std::shared_ptr<CustomCoroutine> SetTimeout(CoroutineEnumerator enumerator, float seconds) {
    auto coroutine = CustomCoroutine::Wrap(std::move(enumerator));
    coroutine->SetTimeout(seconds);
    return coroutine;
}

std::shared_ptr<CustomCoroutine> OnTimeout(CoroutineEnumerator enumerator, float seconds,
                                           std::function<void(const CoroutineTimeoutException&)> handler) {
    // Takes the time-out alone; any other error still goes up to the parents.
    return SetTimeout(std::move(enumerator), seconds)->TryCatch<CoroutineTimeoutException>(std::move(handler));
}

std::shared_ptr<CustomCoroutine> Finally(CoroutineEnumerator enumerator, Action action) {
    return CustomCoroutine::Wrap(std::move(enumerator))->Finally(std::move(action));
}

std::shared_ptr<CustomCoroutine> OnFinished(CoroutineEnumerator enumerator, CustomCoroutine::FinishHandler handler) {
    return CustomCoroutine::Wrap(std::move(enumerator))->OnFinished(std::move(handler));
}

base::Task<bool> IgnoreExceptions(const base::Task<>& task) {
    return QTaskExtensions::Callback(task, [](const base::Task<>& ended) {
        ended.Errors();  // Read, so that the fault counts as observed.
        return true;
    });
}

}  // namespace CoroutineExtensions
}  // namespace Qorva
