/*
 * Keeps the process's factory in one slot behind a mutex. Instance() fills an empty slot on
 * demand, while SetInstance() and Dispose() swap the content out and deal with the old factory
 * after the lock is released, so its code may call back into LoggerFactory.
 */
#include "kit/logger/LoggerFactory.h"

#include "base/process/Global.h"
#include "kit/logger/Logger.h"

namespace Qorva {
namespace {

struct HeldFactory {
    std::shared_ptr<LoggerFactoryBase> Exchange(std::shared_ptr<LoggerFactoryBase> next) {
        const std::lock_guard lock(mutex);
        return std::exchange(instance, std::move(next));
    }

    std::mutex mutex;
    std::shared_ptr<LoggerFactoryBase> instance;
};

}  // namespace

std::shared_ptr<LoggerBase> LoggerFactoryQLogger::ForName(std::string_view name) {
    return std::make_shared<Logger>(std::string(name));
}

std::shared_ptr<LoggerFactoryBase> LoggerFactory::Instance() {
    auto& held = base::Global<HeldFactory>();
    const std::lock_guard lock(held.mutex);
    // This also holds after Dispose() or a null SetInstance(): the next caller gets a new default
    // factory.
    if (!held.instance) held.instance = std::make_shared<LoggerFactoryQLogger>();
    return held.instance;
}

void LoggerFactory::SetInstance(std::shared_ptr<LoggerFactoryBase> factory) {
    const auto replaced = base::Global<HeldFactory>().Exchange(factory);
    if (!replaced) return;
    // Both the old and the new factory report it; the new one may be null.
    for (const auto& witness : {replaced, factory}) {
        if (!witness) continue;
        witness->ForType<LoggerFactory>()->Error(
            "Attempting to set new LoggerFactory.Instance while one already exists");
    }
}

void LoggerFactory::Dispose() {
    if (const auto factory = base::Global<HeldFactory>().Exchange(nullptr)) factory->Dispose();
}

}  // namespace Qorva
