// Routine: a generator coroutine for work that is resumed frame by frame. It yields what it waits for.
//
//     Routine Blink(Handle<GameObject> lamp) {
//         co_yield WaitForSeconds(0.5f);
//         lamp->SetActive(false);
//         co_yield NextFrame();
//         co_yield FadeIn(lamp);   // A nested routine runs to its end first.
//     }
//
// A routine takes its arguments by value and is never a capturing lambda: both would dangle at the first yield.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace base {

class Routine;

struct NextFrame {};

/// Resumes after this frame has been drawn.
struct WaitForEndOfFrame {};

/// Counts scaled game time.
struct WaitForSeconds {
    explicit WaitForSeconds(float duration) : seconds(duration) {}
    float seconds;
};

/// A wait of one's own making. It is asked when it is yielded, and then once per frame.
class CustomWait {
public:
    virtual ~CustomWait() = default;
    virtual bool KeepWaiting() = 0;
};

std::shared_ptr<CustomWait> WaitUntil(std::function<bool()> condition);

using Wait = std::variant<NextFrame, WaitForEndOfFrame, WaitForSeconds, std::shared_ptr<CustomWait>, Routine>;

/// Owns the coroutine, which does nothing until it is first stepped.
class [[nodiscard]] Routine {
public:
    struct promise_type;

    /// A routine that has ended.
    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    /// Runs to the next yield. False when the routine has ended; an exception that ends it is rethrown.
    bool MoveNext();
    /// What the last step yielded. The caller may move it away.
    Wait& Current();

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}

    std::coroutine_handle<promise_type> _handle;
};

struct Routine::promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    template <typename TWait>
    std::suspend_always yield_value(TWait&& wait) {
        current = std::forward<TWait>(wait);
        return {};
    }

    Wait current;
    std::exception_ptr error;
};

}  // namespace base
