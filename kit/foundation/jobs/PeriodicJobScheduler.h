// PeriodicJobScheduler: raises an event about once per interval, timed on a heartbeat.
#pragma once

#include <mutex>

#include "base/time/DateTime.h"
#include "base/types/SharedObject.h"
#include "kit/foundation/timing/IHeartBeat.h"

namespace Qorva {

enum class PeriodicJobSchedulerState { Stopped, Running };

struct PeriodicJobSchedulerSettings {
    struct Builder {
        static Builder From(const PeriodicJobSchedulerSettings& settings) { return {.interval = settings.interval}; }

        /// Null, after a failed precondition, for an interval that is not above zero.
        std::shared_ptr<PeriodicJobSchedulerSettings> Build() const;

        base::TimeSpan interval = std::chrono::seconds(60);
    };

    base::TimeSpan interval = std::chrono::seconds(60);
};

class PeriodicJobSchedulerBase : public Disposable {
public:
    /// The first update comes with the first tick after `initialDelay`. False unless the scheduler was stopped.
    virtual bool Start(base::TimeSpan initialDelay = {}) = 0;
    /// False unless the scheduler was running.
    virtual bool Stop() = 0;
    virtual PeriodicJobSchedulerState State() const = 0;

    /// Zero once disposed, without a failed precondition.
    virtual base::TimeSpan Interval() const = 0;
    /// Applies from the next tick on, and to every holder of the settings.
    virtual void SetInterval(base::TimeSpan value) = 0;

    /// Raised on the heartbeat's thread. A handler's exception is logged, and the later handlers miss that update.
    virtual const base::Event<>& OnUpdate() const = 0;
};

/// Each interval is measured from the last update, so missed ones are not made up for. Usable from any thread. Its
/// heartbeat holds it weakly, so it is made only by Create(), which gives it to a shared_ptr.
class PeriodicJobScheduler final : public PeriodicJobSchedulerBase, public base::SharedObject<PeriodicJobScheduler> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Util.PeriodicJobScheduler";

    /// `settings` is shared, not copied. Every argument that fails its precondition is logged, and the scheduler is
    /// then born disposed, keeping neither.
    static std::shared_ptr<PeriodicJobScheduler> Create(std::shared_ptr<IHeartBeat> heartBeat,
                                                        std::shared_ptr<PeriodicJobSchedulerSettings> settings);

    bool Start(base::TimeSpan initialDelay = {}) override;
    bool Stop() override;
    PeriodicJobSchedulerState State() const override;
    base::TimeSpan Interval() const override;
    void SetInterval(base::TimeSpan value) override;
    const base::Event<>& OnUpdate() const override { return _onUpdate; }

private:
    PeriodicJobScheduler(std::shared_ptr<IHeartBeat> heartBeat, std::shared_ptr<PeriodicJobSchedulerSettings> settings);

    void Tick();
    bool TakeDueUpdate();
    void OnDispose() override;

    // Both null when the constructor refused them.
    std::shared_ptr<IHeartBeat> _heartBeat;
    std::shared_ptr<PeriodicJobSchedulerSettings> _settings;
    base::Event<> _onUpdate;
    std::atomic<bool> _updating = false;
    mutable std::mutex _mutex;
    base::Subscription _ticks;  // Subscribed exactly while running.
    base::DateTime _runReferenceTimestamp;
};

}  // namespace Qorva
