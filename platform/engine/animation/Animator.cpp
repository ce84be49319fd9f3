/*
 * Runs the state machine from one subscription to the animation phase, held while the animator is
 * enabled. Each frame it enters the first state if there is none, takes the transitions that are
 * due, and then poses the current clip, runs its events and tells the behaviours. Callbacks may
 * set triggers or disable the animator midway, so the current state is cleared before exit
 * callbacks run and checked again after them.
 */
#include "platform/engine/animation/Animator.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "platform/engine/Time.h"

namespace engine {

AnimatorState& Animator::AddState(std::string name, AnimationClip clip) {
    // A deque keeps this reference, and `_current`, valid when more states are added.
    return _states.emplace_back(AnimatorState{std::move(name), std::move(clip)});
}

void Animator::AddTransition(Transition transition) {
    // Called just for the exception, before anything is stored.
    if (!transition.from.empty()) StateNamed(transition.from);
    StateNamed(transition.to);
    _transitions.push_back(std::move(transition));
}

void Animator::SetTrigger(std::string trigger) {
    // The empty name is kept for transitions at the end of a clip.
    if (trigger.empty()) return;
    std::erase(_triggers, trigger);
    _triggers.push_back(std::move(trigger));
}

void Animator::OnEnable() {
    _everyFrame = Application::On(FramePhase::Animation).Subscribe([this] { Advance(); });
    // It may be drawn before it first advances.
    if (!_states.empty()) _states.front().clip.Pose(0, 1);
}

void Animator::OnDisable() {
    _everyFrame.Reset();
    _triggers.clear();
    Notify(std::exchange(_current, nullptr), &StateBehaviour::OnStateExit);
}

void Animator::Advance() {
    if (_states.empty()) return;
    if (!_current) Enter(_states.front(), 0);
    TakeDueTransitions();
    if (!_current) return;  // A behaviour has disabled this animator.

    // The old time is kept because events run over the stretch from it to the new one.
    const double before = std::exchange(_elapsed, _elapsed + Time::DeltaTime());
    const bool blending = _elapsed < _blendSeconds;
    // Halfway through a blend of 0.4 s the weight is 0.5. With no blend, smoothstep would have two
    // equal edges, so it is not called.
    _current->clip.Pose(_elapsed, blending ? glm::smoothstep(0.0f, _blendSeconds, static_cast<float>(_elapsed)) : 1);
    _current->clip.RunEvents(before, _elapsed);
    Notify(_current, &StateBehaviour::OnStateUpdate);
}

void Animator::TakeDueTransitions() {
    // Loops over a copy, since the list is erased from here and callbacks may add to it. A later
    // trigger is tried against the state that an earlier one led to.
    for (const std::string& trigger : std::vector(_triggers))
        if (TryTransition(trigger)) std::erase(_triggers, trigger);
    // `_elapsed` is still that of the last frame. It must be past the end, not at it, because
    // RunEvents() leaves out its upper bound: an event at the very end runs before the state is
    // left.
    if (_current && _elapsed > _current->clip.Seconds()) TryTransition("");
}

bool Animator::TryTransition(const std::string& trigger) {
    const auto transition = std::ranges::find_if(_transitions, [&](const Transition& candidate) {
        return _current && candidate.trigger == trigger && (candidate.from.empty() || candidate.from == _current->name);
    });
    if (transition == _transitions.end()) return false;

    AnimatorState& next = StateNamed(transition->to);
    // Copied before the exit callbacks, which could add transitions and so invalidate the
    // iterator.
    const float blendSeconds = transition->blendSeconds;
    Notify(std::exchange(_current, nullptr), &StateBehaviour::OnStateExit);
    if (IsActiveAndEnabled()) Enter(next, blendSeconds);
    return true;
}

void Animator::Enter(AnimatorState& state, float blendSeconds) {
    _current = &state;
    _elapsed = 0;
    _blendSeconds = blendSeconds;
    // Reads what the previous state left on the objects, so it must come before the new clip's
    // first pose.
    state.clip.RememberPose();
    Notify(&state, &StateBehaviour::OnStateEnter);
}

void Animator::Notify(AnimatorState* state, void (StateBehaviour::*callback)(Animator&)) {
    if (!state) return;
    for (const auto& behaviour : state->behaviours) RunLogged([&] { (*behaviour.*callback)(*this); });
}

AnimatorState& Animator::StateNamed(const std::string& name) {
    const auto state = std::ranges::find(_states, name, &AnimatorState::name);
    if (state == _states.end()) throw base::ArgumentException("The animator has no state named '" + name + "'.");
    return *state;
}

Animator& PlayClip(Node object, AnimationClip clip) {
    auto& animator = object->AddComponent<Animator>();
    animator.AddState("Playing", std::move(clip));
    return animator;
}

}  // namespace engine
