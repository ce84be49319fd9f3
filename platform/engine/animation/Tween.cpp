/*
 * Runs tweens from one process-wide list that owns them, while the handles given to callers only
 * hold weak pointers. Each frame the list advances its running tweens by game time, and each hands
 * its eased progress to its `apply` function. Those that have arrived, were killed or lost their
 * target are dropped after the pass. The setters change a tween already in the list, and do
 * nothing once it is gone.
 */
#include "platform/engine/animation/Tween.h"

#include "base/process/Global.h"
#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "platform/engine/Time.h"

namespace engine {

struct RunningTween {
    bool IsRunning() const { return !ended && target; }

    void Advance(float step) {
        elapsed += step;
        if (elapsed < delay) return;
        // A sum of frame times may fall a hair short of the round number that it stands for.
        const bool arrived = elapsed - delay >= seconds - 1e-5;
        // Set before the callbacks, so that in `onComplete` the tween no longer counts as running,
        // and an exception cannot make it arrive twice.
        ended = arrived;
        // Arrival gives exactly 1 and skips the division, so a tween of 0 seconds works too. After
        // 0.75 s with a delay of 0.5 and a length of 1, progress is 0.25, which OutQuad eases to
        // 0.4375.
        apply(arrived ? 1 : Eased(ease, static_cast<float>((elapsed - delay) / seconds)));
        if (arrived && onComplete) onComplete();
    }

    Handle<Object> target;
    float seconds = 0;
    std::function<void(float)> apply;
    Ease ease = Ease::OutQuad;
    float delay = 0;
    std::function<void()> onComplete;
    double elapsed = 0;
    bool ended = false;
};

namespace {

struct TweenList {
    // Goes by index because a callback may add a tween and make the vector reallocate. The tween
    // itself stays put behind its pointer, and nothing is erased until the loop is over.
    void Advance() {
        // A tween that a callback starts waits for the next frame.
        for (std::size_t i = 0, count = tweens.size(); i < count; ++i)
            if (RunningTween& tween = *tweens[i]; tween.IsRunning())
                RunLogged([&] { tween.Advance(Time::DeltaTime()); });
        std::erase_if(tweens, [](const auto& tween) { return !tween->IsRunning(); });
    }

    std::vector<std::shared_ptr<RunningTween>> tweens;
    base::Subscription everyFrame = Application::On(FramePhase::Tweens).Subscribe([this] { Advance(); });
};

}  // namespace

float Eased(Ease ease, float t) {
    constexpr float kOvershoot = 1.70158f;
    const float rest = 1 - t;
    switch (ease) {
        case Ease::Linear: break;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - rest * rest;
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * rest * rest;
        // Passes the goal and comes back: about 1.088 at `t` = 0.5. What `apply` gets may thus lie
        // beyond `to`.
        case Ease::OutBack: return 1 + rest * rest * (kOvershoot - (kOvershoot + 1) * rest);
    }
    return t;
}

Tween Tween::Value(Object& target, float from, float to, float seconds, std::function<void(float)> apply) {
    auto running = std::make_shared<RunningTween>();
    running->target = target;
    running->seconds = seconds;
    running->apply = [from, to, apply = std::move(apply)](float progress) { apply(glm::mix(from, to, progress)); };
    Tween tween;
    tween._tween = base::Global<TweenList>().tweens.emplace_back(std::move(running));
    return tween;
}

Tween Tween::Move(Node target, glm::vec3 to, float seconds) {
    Transform& transform = target->GetTransform();
    // The start is read now, not when a delay has passed. The captured reference holds because a
    // tween stops advancing once its target is gone.
    return Value(*target, 0, 1, seconds, [&transform, from = transform.Position(), to](float progress) {
        transform.SetPosition(from * (1 - progress) + to * progress);
    });
}

Tween Tween::LocalMoveY(Node target, float to, float seconds) {
    float& y = target->GetTransform().localPosition.y;
    return Value(*target, y, to, seconds, [&y](float value) { y = value; });
}

Tween Tween::Scale(Node target, float from, float to, float seconds) {
    const auto apply = [&transform = target->GetTransform()](float scale) { transform.localScale = {scale, scale, 1}; };
    // Shows the first scale even during a delay, when `apply` is not called.
    apply(from);
    return Value(*target, from, to, seconds, apply);
}

Tween Tween::SetEase(Ease ease) const {
    if (const auto tween = _tween.lock()) tween->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (const auto tween = _tween.lock()) tween->delay = seconds;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (const auto tween = _tween.lock()) tween->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsRunning() const {
    const auto tween = _tween.lock();
    return tween && tween->IsRunning();
}

void Tween::Kill() const {
    // Only marks it, so a callback may kill any tween during the pass; the list drops it
    // afterwards.
    if (const auto tween = _tween.lock()) tween->ended = true;
}

}  // namespace engine
