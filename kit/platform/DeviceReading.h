// The inside of the device facade: its shared state, and how one value is asked for, tested, logged and cached.
#pragma once

#include "kit/foundation/util/Guarded.h"
#include "kit/logger/Log.h"
#include "kit/platform/DeviceInfo.h"

namespace Qorva::detail {

struct DeviceInfoCache {
    /// Grows whenever values are thrown away, so that an answer that was under way meanwhile is not kept.
    int generation = 0;

    std::optional<std::string> persistentDataPath, deviceUniqueIdentifier, androidId, carrierName, manufacturer,
        deviceModel, operatingSystem;
    std::optional<Version> operatingSystemVersion;
    std::optional<Platform> platform;
    std::optional<FormFactor> formFactor;
    std::optional<ClientId> clientId;
    std::optional<float> deviceMemoryMB;
    std::optional<int> screenWidth, screenHeight;
    std::optional<double> screenDpi;
};

/// No lock is held while the source or the logger is called: both may call back.
struct DeviceState {
    static DeviceState& Get() { return base::Global<DeviceState>(); }

    DeviceState();

    Guarded<std::shared_ptr<DeviceInfoBase>> source;
    Guarded<DeviceInfoCache> cache;
    Guarded<std::optional<bool>> overrideIsTablet;
};

/// Which answers are usable, and what the log calls the others. By default all are.
template <typename TAnswer>
struct Rule {
    bool (*accepts)(const TAnswer&) = nullptr;
    std::string_view complaint;
};

template <typename TAnswer>
class DeviceReading {
public:
    /// The answer as an optional, if it is not one already.
    using Value = decltype(std::optional(std::declval<TAnswer>()));
    template <typename T>
    using Slot = std::optional<T> DeviceInfoCache::*;

    DeviceReading(const LoggerBase& log, std::string_view name, std::function<TAnswer(DeviceInfoBase&)> read,
                  Rule<TAnswer> rule)
        : _log(log), _name(name), _read(std::move(read)), _rule(rule) {}

    /// Nothing, after a log line, when the source throws or its answer is not usable.
    Value Ask() const {
        const auto answer = Read();
        return answer && Accepts(*answer) ? Value(*answer) : Value();
    }

    Value Traced() const {
        const Value value = Ask();
        if (value) _log.Trace("{0}.{1} returned {2}.", _source->TypeName(), _name, value);
        return value;
    }

    /// The answer is traced as the source gave it, before it is tested. One that is not usable is not kept, and so is
    /// asked for again on the next read.
    template <typename T>
    Value Cached(Slot<T> slot) const {
        if (const auto cached = Find(slot)) return cached;
        const auto answer = Read();
        if (!answer) return std::nullopt;
        TraceCached(*answer);
        if (!Accepts(*answer)) return std::nullopt;
        const Value value(*answer);  // An answer that may be empty (a version) gives an empty value, kept as nothing.
        if (value) Keep(slot, *value);
        return value;
    }

    /// Also the fallback is kept.
    std::string KeptForGood(Slot<std::string> slot, const char* fallback) const {
        if (const auto cached = Find(slot)) return *cached;
        const auto answer = Read();
        if (answer) TraceCached(*answer);
        const std::string value = answer && Accepts(*answer) ? *Value(*answer) : fallback;
        Keep(slot, value);
        return value;
    }

    /// A screen may have no size yet, and is then asked again.
    TAnswer CachedIfPositive(Slot<TAnswer> slot) const {
        if (const auto cached = Find(slot)) return *cached;
        const TAnswer value = Traced().value_or(0);
        if (value > 0) Keep(slot, value);
        return value;
    }

private:
    template <typename T>
    static std::optional<T> Find(Slot<T> slot) {
        return DeviceState::Get().cache.With([slot](const DeviceInfoCache& cache) { return cache.*slot; });
    }

    template <typename T>
    void Keep(Slot<T> slot, const auto& value) const {
        DeviceState::Get().cache.With([&](DeviceInfoCache& cache) {
            if (cache.generation == _generation) cache.*slot = static_cast<T>(value);
        });
    }

    /// Nothing, after a log line, when the source throws.
    std::optional<TAnswer> Read() const {
        try {
            return _read(*_source);
        } catch (...) {
            _log.Error(std::current_exception(), "{0}.{1} failed.", _source->TypeName(), _name);
            return std::nullopt;
        }
    }

    bool Accepts(const TAnswer& answer) const {
        if (!_rule.accepts || _rule.accepts(answer)) return true;
        _log.Error("{0}.{1} returned {2}.", _source->TypeName(), _name, _rule.complaint);
        return false;
    }

    void TraceCached(const TAnswer& answer) const {
        _log.Trace("{0}.{1} {2} cached.", _source->TypeName(), _name, answer);
    }

    const int _generation =
        DeviceState::Get().cache.With([](const DeviceInfoCache& cache) { return cache.generation; });
    const std::shared_ptr<DeviceInfoBase> _source = DeviceInfo::BaseInstance();
    const LoggerBase& _log;
    const std::string_view _name;
    const std::function<TAnswer(DeviceInfoBase&)> _read;
    const Rule<TAnswer> _rule;
};

}  // namespace Qorva::detail
