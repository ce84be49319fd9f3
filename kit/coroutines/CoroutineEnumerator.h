// CoroutineEnumerator: the body of a routine that the kit's own scheduler (Coroutines) runs. It yields what it waits
// for: another enumerator or routine (a child, which runs to its end first), a task, a wait, an error to stop with, or
// an engine wait that an adapter converts.
//
//     CoroutineEnumerator Upload(std::string path, CoroutineName = "Game.Upload") {
//         co_yield Wait::ForSeconds(1);
//         co_yield Send(path);                            // A task: a fault stops the routine with that error.
//         co_yield Compress(path).SetTimeout(5);          // A child, with a time limit.
//     }
//
// Every enumerator names itself through a CoroutineName parameter, which is what logs, error texts and exclusive
// sections go by. It takes its arguments by value and is never a capturing lambda.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "base/tasks/Routine.h"
#include "base/tasks/Task.h"

namespace Qorva {

class CustomCoroutine;
class ICoroutineWait;

/// The name of a routine, usually a dotted type name such as "Game.Upload". Given as a parameter, mostly a defaulted
/// last one, of the function that makes the enumerator.
struct CoroutineName {
    CoroutineName(const char* name) : text(name) {}
    CoroutineName(std::string name) : text(std::move(name)) {}

    std::string text;
};

/// Owns the coroutine, which does nothing until it is first stepped. A default-made one holds none.
class [[nodiscard]] CoroutineEnumerator {
public:
    struct promise_type;

    CoroutineEnumerator() = default;
    CoroutineEnumerator(CoroutineEnumerator&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    CoroutineEnumerator& operator=(CoroutineEnumerator&& other) noexcept;
    ~CoroutineEnumerator();

    explicit operator bool() const { return static_cast<bool>(_handle); }
    /// Empty for an enumerator that holds none.
    const std::string& Name() const;

    /// Runs to the next yield. False when the body has ended; an exception that ends it is rethrown.
    bool MoveNext();
    /// What the last step yielded. The caller may move it away.
    auto& Current();

    /// Wraps this enumerator and sets the routine's time limit. See CustomCoroutine.
    std::shared_ptr<CustomCoroutine> SetTimeout(float seconds) &&;

private:
    explicit CoroutineEnumerator(std::coroutine_handle<promise_type> handle) : _handle(handle) {}

    std::coroutine_handle<promise_type> _handle;
};

/// What a routine may yield. Nothing (nullptr) and the engine's waits are for adapters to convert; unconverted, they
/// stop the routine with an error.
using CoroutineYield = std::variant<std::nullptr_t, CoroutineEnumerator, std::shared_ptr<CustomCoroutine>,
                                    std::exception_ptr, base::Task<>, std::shared_ptr<ICoroutineWait>, base::Wait>;

/// The text of a yielded value, as the error about an unexpected one gives it: empty for nothing.
std::string TextOf(const CoroutineYield& value);
std::string TextOf(const base::Wait& wait);

struct CoroutineEnumerator::promise_type {
    template <typename... Args>
    explicit promise_type(const Args&... arguments) : name(FindName(arguments...)) {}

    CoroutineEnumerator get_return_object() {
        return CoroutineEnumerator(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    template <typename TValue>
    std::suspend_always yield_value(TValue&& value) {
        current = std::forward<TValue>(value);
        return {};
    }

    std::string name;
    CoroutineYield current;
    std::exception_ptr error;

private:
    template <typename... Args>
    static std::string FindName(const Args&... arguments) {
        constexpr int kNames = (0 + ... + std::is_same_v<Args, CoroutineName>);
        static_assert(kNames == 1, "A CoroutineEnumerator takes exactly one CoroutineName parameter.");
        std::string found;
        (
            [&] {
                if constexpr (std::is_same_v<Args, CoroutineName>) found = arguments.text;
            }(),
            ...);
        return found;
    }
};

inline auto& CoroutineEnumerator::Current() {
    return _handle.promise().current;
}

}  // namespace Qorva
