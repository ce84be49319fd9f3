// Animator: a state machine. Each state plays a clip and runs its behaviours; named triggers move between them.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/AnimationClip.h"

namespace engine {

class Animator;

/// An exception from a callback is logged, and the animator goes on.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    virtual void OnStateEnter(Animator& /*animator*/) {}
    /// Every frame in the state, including the one in which it was entered.
    virtual void OnStateUpdate(Animator& /*animator*/) {}
    /// Also when the animator is disabled or destroyed.
    virtual void OnStateExit(Animator& /*animator*/) {}
};

struct AnimatorState {
    template <std::derived_from<StateBehaviour> T, typename... Args>
    T& AddBehaviour(Args&&... args) {
        return static_cast<T&>(*behaviours.emplace_back(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    std::string name;
    AnimationClip clip;
    std::vector<std::unique_ptr<StateBehaviour>> behaviours;
};

struct Transition {
    /// Empty for any state, `to` included.
    std::string from;
    std::string to;
    /// Empty for a transition that is taken when the clip of `from` has played once.
    std::string trigger;
    float blendSeconds = 0;
};

/// It runs once a frame, after the updates. Whenever it is enabled, it begins anew in the state that was added first.
class Animator : public Component {
public:
    static constexpr std::string_view kTypeName = "engine.Animator";

    AnimatorState& AddState(std::string name, AnimationClip clip = {});
    /// Throws base::ArgumentException unless both states have been added.
    void AddTransition(Transition transition);

    /// The trigger stays set until a transition uses it up. Triggers are tried in the order in which they were set.
    void SetTrigger(std::string trigger);

    /// Empty before the first state is entered.
    std::string_view CurrentState() const { return _current ? std::string_view(_current->name) : ""; }

    template <typename T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> matches;
        for (const auto& state : _states)
            for (const auto& behaviour : state.behaviours)
                if (T* match = dynamic_cast<T*>(behaviour.get())) matches.push_back(match);
        return matches;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Advance();
    void TakeDueTransitions();
    bool TryTransition(const std::string& trigger);
    void Enter(AnimatorState& state, float blendSeconds);
    void Notify(AnimatorState* state, void (StateBehaviour::*callback)(Animator&));
    AnimatorState& StateNamed(const std::string& name);

    std::deque<AnimatorState> _states;
    std::vector<Transition> _transitions;
    std::vector<std::string> _triggers;
    AnimatorState* _current = nullptr;
    double _elapsed = 0;
    float _blendSeconds = 0;
    base::Subscription _everyFrame;
};

/// Gives the object an animator whose one state is the clip.
Animator& PlayClip(Node object, AnimationClip clip);

}  // namespace engine
