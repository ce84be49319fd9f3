// Groups of start-up steps, run one after another or all at once. A group is a step too.
#pragma once

#include <string>
#include <vector>

#include "framework/startup/IInitializable.h"
#include "framework/utils/Lifetime.h"

namespace VeskEngineCore {

/// The steps must live as long as the group. A run ends silently when the group dies. A step that times out is not
/// cancelled, and a step whose task faults is logged and counts as finished.
class InitializableGroup : public IInitializable {
public:
    static constexpr int MAX_TIMEOUT_IN_MILLISECONDS = 10'000;

    InitializableGroup(std::string groupName, std::vector<IInitializable*> initializables, std::string_view logChannel);

    /// Null is not added.
    void AddInitializable(IInitializable* step);
    /// Despite the name, in milliseconds.
    void SetTimeoutSeconds(int milliseconds) { _timeoutMilliseconds = milliseconds; }

    std::string GetName() const override { return "group " + _groupName; }

protected:
    /// A null step is logged and counts as finished. What the step throws when started passes; a fault or cancel of
    /// its task ends the returned task as a success.
    base::Task<> StartStep(IInitializable* step) const;
    /// Gives false when the time ran out before `work` ended.
    base::Task<bool> EndsInTime(const base::Task<>& work) const;

    std::string _groupName;
    /// A run walks a copy: a step may add to the list while it starts, and what it adds runs in the next run.
    std::vector<IInitializable*> _initializables;
    std::string _logChannel;
    Lifetime _lifetime;

private:
    int _timeoutMilliseconds = MAX_TIMEOUT_IN_MILLISECONDS;
};

/// Gives each step the whole time-out. A time-out completes the group and skips the later steps; a step that throws
/// when it is started faults the group.
class InitializableSerialGroup final : public InitializableGroup {
public:
    using InitializableGroup::InitializableGroup;

    base::Task<> InitializeAsync() override;
};

/// Starts every step, then waits one time-out for them all. Never faults: a step that throws when it is started ends
/// the run at once.
class InitializableParallelGroup final : public InitializableGroup {
public:
    using InitializableGroup::InitializableGroup;

    base::Task<> InitializeAsync() override;
};

}  // namespace VeskEngineCore
