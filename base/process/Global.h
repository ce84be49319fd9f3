// Process-wide state. All of it lives behind Global<T>() instead of in statics, so that the app can tear it down in
// order before it exits, and so that a test can begin as a new process would.
#pragma once

#include <atomic>
#include <mutex>

namespace base {

namespace detail {

struct GlobalEntry {
    void (*stopThreads)();
    void (*destroy)();
};

std::recursive_mutex& GlobalsMutex();
void AddGlobal(GlobalEntry entry);

template <typename T>
inline std::atomic<T*> globalInstance{nullptr};

template <typename T>
T& CreateGlobal() {
    const std::lock_guard lock(GlobalsMutex());
    if (T* existing = globalInstance<T>.load()) return *existing;
    globalInstance<T> = new T();
    AddGlobal({.stopThreads =
                   [] {
                       if constexpr (requires(T & state) { state.StopThreads(); })
                           globalInstance<T>.load()->StopThreads();
                   },
               .destroy = [] { delete globalInstance<T>.exchange(nullptr); }});
    return *globalInstance<T>;
}

}  // namespace detail

/// The one `T` of the process, default-constructed on first use. Any thread may ask for it; guarding its members is up
/// to `T`. A `T` that runs threads joins them in a member `StopThreads()`, and starts none afterwards.
template <typename T>
T& Global() {
    T* instance = detail::globalInstance<T>.load(std::memory_order_acquire);
    return instance ? *instance : detail::CreateGlobal<T>();
}

/// Stops the threads of every global, then destroys the globals, newest first. Later calls of Global<T>() start anew,
/// also one from inside the destructor of `T`.
void ResetGlobals();

/// Calls ResetGlobals() when it goes out of scope.
class GlobalsScope {
public:
    GlobalsScope() = default;
    GlobalsScope(const GlobalsScope&) = delete;
    GlobalsScope& operator=(const GlobalsScope&) = delete;
    ~GlobalsScope() { ResetGlobals(); }
};

}  // namespace base
