// MusicChannel: an audio source that plays one piece of music at a time, with fades.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/utils/Action.h"
#include "platform/engine/animation/Tween.h"
#include "platform/engine/audio/AudioSource.h"

namespace VeskEngineCore {

/// Which fade wins: every fade runs to its end, and then stops the source and starts what was asked after it, in the
/// order in which the fades end. The one exception is a stop asked for before a Play(): the new music ends its fade
/// when it starts, since that fade was meant for the music it replaces and would otherwise silence it.
class MusicChannel {
public:
    explicit MusicChannel(engine::Handle<engine::AudioSource> source) : _source(std::move(source)) {}

    void Play(const engine::AudioClip& clip, std::optional<float> fadePreviousSeconds, float volume);
    void Stop(std::optional<float> fadeSeconds);
    void LerpVolume(float start, float end, float seconds);

private:
    /// Stops the source, at once or by a fade, and then calls `next`.
    engine::Tween StopThen(std::optional<float> fadeSeconds, Action next);
    engine::Tween TweenVolume(float end, float seconds);

    engine::Handle<engine::AudioSource> _source;
    /// The fades of the stops asked for since the last Play(), while they run.
    std::vector<engine::Tween> _stopFades;
};

}  // namespace VeskEngineCore
