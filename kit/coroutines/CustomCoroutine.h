// CustomCoroutine: one running routine of the kit's own scheduler, around its enumerator.
//
// A routine steps through its dispatcher. Yielding another enumerator starts it as a child, and the parent goes on when
// the child ends. An error stops the routine and travels up the parents until a TryCatch() takes it; at the top it is
// reported with the stack of routine names. A routine may have a time limit.
//
// Ownership: from Start() until it stops, a routine is kept by the process-wide table of live routines, so that it may
// be begun and forgotten; one that waits for a task that never ends stays for good. A parent holds its child, a child
// holds its parent weakly, and what a routine waits on holds it weakly.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/types/SharedObject.h"
#include "kit/coroutines/CoroutineWaits.h"

namespace Qorva {

/// The chain of routines in which one stopped: from its innermost descendant out to its outermost ancestor.
struct CoroutineStack {
    struct Frame {
        std::string name;
        /// The routine that the stack was built for.
        bool isOwner = false;
    };

    /// "Coroutine stack trace:", then a line per frame, marked " **" for the owner.
    std::string ToString() const;

    std::vector<Frame> frames;
};

/// What a routine that ran out of time is stopped with.
class CoroutineTimeoutException : public base::NamedException<"CoroutineTimeoutException"> {
public:
    explicit CoroutineTimeoutException(const std::shared_ptr<CustomCoroutine>& coroutine);

    /// Weakly, since the routine keeps the error it stopped with.
    std::weak_ptr<CustomCoroutine> TimedOutCoroutine() const { return _coroutine; }

private:
    std::weak_ptr<CustomCoroutine> _coroutine;
};

struct UnhandledCoroutineExceptionEventArgs {
    std::exception_ptr exception;
    CoroutineStack stack;
};

/// What the scheduler gives every routine it begins, and every child of one.
struct CoroutineConfiguration {
    std::shared_ptr<ThreadDispatcherBase> threadDispatcher;
    std::vector<std::shared_ptr<ICoroutineAdapter>> coroutineAdapters;
    /// Takes an error that reached the top unhandled. Without one, it is logged.
    std::function<void(const CustomCoroutine&, const UnhandledCoroutineExceptionEventArgs&)> unhandledException;
    /// Around every step of the enumerator.
    std::function<void(const std::shared_ptr<CustomCoroutine>&)> onRunStart;
    std::function<void()> onRunEnd;
    /// For each child that starts, before it starts.
    std::function<void(const std::shared_ptr<CustomCoroutine>&)> childStarted;
};

/// For the dispatcher's thread, apart from Stop(), which may be called from any thread.
class CustomCoroutine : public base::SharedObject<CustomCoroutine> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.CustomCoroutines.CustomCoroutine";

    /// Gets the error the routine stopped with, or null; nothing of the routine is locked meanwhile.
    using FinishHandler = std::function<void(const std::exception_ptr&)>;

    static std::shared_ptr<CustomCoroutine> Wrap(CoroutineEnumerator enumerator);

    /// The enumerator's name.
    const std::string& ToString() const { return _name; }

    void Configure(CoroutineConfiguration configuration);
    /// Once; without a dispatcher this fails a precondition. Starts the time limit, and hands the first step to the
    /// dispatcher, which on its own thread runs it inside this call.
    void Start();
    /// Steps until the routine waits or stops. False once it has stopped.
    bool MoveNext();
    /// Through the dispatcher: stops the routine and its descendants. Without an error, or with one that a handler
    /// takes, the nearest ancestor still running then takes its next step, once.
    void Stop(std::exception_ptr error = nullptr);

    /// The first handler whose type matches an error that no handler took yet gets it, and the error counts as handled.
    template <typename TException>
    std::shared_ptr<CustomCoroutine> TryCatch(std::function<void(const TException&)> handler) {
        return TryCatch<TException>(
            [handler = std::move(handler)](const TException& error, const CoroutineStack&) { handler(error); });
    }
    template <typename TException>
    std::shared_ptr<CustomCoroutine> TryCatch(std::function<void(const TException&, const CoroutineStack&)> handler);
    /// A handler added after the stop still runs, through the dispatcher. A handler's exception becomes the routine's
    /// error, unhandled, and the handlers added after it are not called.
    std::shared_ptr<CustomCoroutine> OnFinished(FinishHandler handler);
    std::shared_ptr<CustomCoroutine> Finally(Action action);

    /// Seconds; 0 is none. Setting it on a started routine restarts the limit with the new time.
    float Timeout() const { return _timeout; }
    void SetTimeout(float seconds);
    /// More than the time limit has passed since the routine was made.
    bool IsTimeout() const;

    bool Started() const { return _started; }
    /// Stopped for good, for whatever reason.
    bool Executed() const { return _executed; }
    const std::exception_ptr& ExceptionThrown() const { return _exceptionThrown; }
    bool Handled() const { return _handled; }
    std::shared_ptr<CustomCoroutine> Parent() const { return _parent.lock(); }
    const std::shared_ptr<CustomCoroutine>& Child() const { return _child; }
    /// What the routine waits on now, if anything.
    const std::shared_ptr<ICoroutineWait>& Current() const { return _current; }
    /// Built when the routine stops.
    const CoroutineStack& Stack() const { return _stack; }
    const std::shared_ptr<ThreadDispatcherBase>& ThreadDispatcher() const { return _configuration.threadDispatcher; }

private:
    explicit CustomCoroutine(CoroutineEnumerator enumerator);

    enum class Step { Continue, Wait, Stopped };
    Step Classify(CoroutineYield value);
    Step StartChild(std::shared_ptr<CustomCoroutine> child);
    Step Await(std::shared_ptr<ICoroutineWait> wait);
    std::shared_ptr<ICoroutineWait> AwaitTask(const base::Task<>& task);
    /// Hands the next step to the dispatcher.
    void ContinueLater();
    void StartTimeoutTimer();

    /// Stopping proper, on the dispatcher's thread. A routine that its ancestor stops resumes nobody.
    void Finish(std::exception_ptr error, bool byAncestor);
    void RunFinishHandlers();
    void ReportUnhandled() const;
    CoroutineStack BuildStack() const;

    CoroutineEnumerator _enumerator;
    const std::string _name;
    CoroutineConfiguration _configuration;
    std::vector<FinishHandler> _finishCallback;
    std::weak_ptr<CustomCoroutine> _parent;
    std::shared_ptr<CustomCoroutine> _child;
    std::shared_ptr<ICoroutineWait> _current;
    std::exception_ptr _exceptionThrown;
    CoroutineStack _stack;
    std::shared_ptr<ITimer> _timeoutTimer;
    const float _startTime;
    float _timeout = 0;
    bool _started = false;
    bool _executed = false;
    bool _handled = false;
    /// While the parent starts this routine inside its own step, and so goes on by itself.
    bool _willRunParent = false;
};

template <typename TException>
std::shared_ptr<CustomCoroutine> CustomCoroutine::TryCatch(
    std::function<void(const TException&, const CoroutineStack&)> handler) {
    return OnFinished([weak = weak_from_this(), handler = std::move(handler)](const std::exception_ptr& error) {
        const auto self = weak.lock();
        if (!self || self->_handled) return;
        if (const auto* matching = base::ErrorAs<TException>(error)) {
            handler(*matching, self->_stack);
            self->_handled = true;
        }
    });
}

/// The same operations on an enumerator, which each wrap first and give the routine, to be begun or yielded.
namespace CoroutineExtensions {

std::shared_ptr<CustomCoroutine> SetTimeout(CoroutineEnumerator enumerator, float seconds);
/// SetTimeout(), and a TryCatch() of the time-out.
std::shared_ptr<CustomCoroutine> OnTimeout(CoroutineEnumerator enumerator, float seconds,
                                           std::function<void(const CoroutineTimeoutException&)> handler);
std::shared_ptr<CustomCoroutine> Finally(CoroutineEnumerator enumerator, Action action);
std::shared_ptr<CustomCoroutine> OnFinished(CoroutineEnumerator enumerator, CustomCoroutine::FinishHandler handler);

template <typename TException, typename THandler>
std::shared_ptr<CustomCoroutine> TryCatch(CoroutineEnumerator enumerator, THandler handler) {
    using Handler =
        std::conditional_t<std::is_invocable_v<THandler&, const TException&>, std::function<void(const TException&)>,
                           std::function<void(const TException&, const CoroutineStack&)>>;
    return CustomCoroutine::Wrap(std::move(enumerator))->TryCatch<TException>(Handler(std::move(handler)));
}

/// Succeeds with true however the task ends.
base::Task<bool> IgnoreExceptions(const base::Task<>& task);

}  // namespace CoroutineExtensions
}  // namespace Qorva
