// The one channel through which the kit's services hear that the app starts, pauses and stops.
#pragma once

#include <string_view>

#include "base/events/Event.h"

namespace Qorva {

class IApplicationLifecycleProducer {
public:
    virtual ~IApplicationLifecycleProducer() = default;

    virtual void Start() = 0;
    virtual void Update(float deltaTimeSeconds) = 0;
    virtual void Pause(bool paused) = 0;
    virtual void Stop() = 0;
};

class IApplicationLifecycleConsumer {
public:
    virtual ~IApplicationLifecycleConsumer() = default;

    virtual const base::Event<>& Started() const = 0;
    virtual const base::Event<float>& Updated() const = 0;
    /// True when the app goes to the background, false when it comes back.
    virtual const base::Event<bool>& Paused() const = 0;
    virtual const base::Event<>& Stopped() const = 0;
};

/// Remembers nothing: every call is raised, on its own thread. A handler's exception is logged, and the others still
/// run.
class ApplicationLifecycle final : public IApplicationLifecycleProducer, public IApplicationLifecycleConsumer {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Util.ApplicationLifecycle";

    void Start() override;
    void Update(float deltaTimeSeconds) override;
    void Pause(bool paused) override;
    void Stop() override;

    const base::Event<>& Started() const override { return _started; }
    const base::Event<float>& Updated() const override { return _updated; }
    const base::Event<bool>& Paused() const override { return _paused; }
    const base::Event<>& Stopped() const override { return _stopped; }

private:
    base::Event<> _started;
    base::Event<float> _updated;
    base::Event<bool> _paused;
    base::Event<> _stopped;
};

}  // namespace Qorva
