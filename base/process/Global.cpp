#include "base/process/Global.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace base {
namespace {

using Step = void (*)();

std::vector<detail::GlobalEntry>& Entries() {
    static auto& entries = *new std::vector<detail::GlobalEntry>;  // Outlives every static that may use a global.
    return entries;
}

/// A step may bring new globals to life, so the next one is chosen afresh each time, and run without the lock.
Step TakeNextTeardownStep() {
    const std::lock_guard lock(detail::GlobalsMutex());
    auto& entries = Entries();
    if (entries.empty()) return nullptr;

    const auto running = std::ranges::find_if(entries, [](const auto& entry) { return entry.stopThreads != nullptr; });
    if (running != entries.end()) return std::exchange(running->stopThreads, nullptr);

    const Step destroy = entries.back().destroy;
    entries.pop_back();
    return destroy;
}

}  // namespace

std::recursive_mutex& detail::GlobalsMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

void detail::AddGlobal(GlobalEntry entry) {
    Entries().push_back(entry);
}

void ResetGlobals() {
    while (const Step step = TakeNextTeardownStep()) step();
}

}  // namespace base
