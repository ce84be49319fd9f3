// MusicChannel: an audio source that plays one piece of music at a time, with fades.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/utils/Action.h"
#include "platform/engine/animation/Tween.h"
#include "platform/engine/audio/AudioSource.h"

namespace VeskEngineCore {

class MusicChannel {
public:
    explicit MusicChannel(engine::Handle<engine::AudioSource> source) : _source(std::move(source)) {}

    void Play(const engine::AudioClip& clip, std::optional<float> fadePreviousSeconds, float volume);
    /// The fade ends early when another clip starts, which it would otherwise silence.
    void Stop(std::optional<float> fadeSeconds);
    void LerpVolume(float start, float end, float seconds);

private:
    /// Stops the source, at once or by a fade, and then calls `next`.
    engine::Tween StopThen(std::optional<float> fadeSeconds, Action next);
    engine::Tween TweenVolume(float end, float seconds);

    engine::Handle<engine::AudioSource> _source;
    // Shared with the fades, which live as long as the source.
    std::shared_ptr<std::vector<engine::Tween>> _plainFades = std::make_shared<std::vector<engine::Tween>>();
};

}  // namespace VeskEngineCore
