// MusicChannel: an audio source that plays one piece of music at a time, with fades.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/utils/Action.h"
#include "platform/engine/animation/Tween.h"
#include "platform/engine/audio/AudioSource.h"

namespace VeskEngineCore {

/// Which fade wins: none. Every fade runs to its end and then stops the source, and the fade of a Play() then starts
/// the new clip; they do so in the order in which they end. There are two exceptions. A stop asked for before a Play()
/// is ended by the new music when it starts, since it was meant for the music being replaced and would silence the new.
/// And a Stop() asked for while a Play() waits on its fade keeps that music from ever beginning, however long either
/// fade is: left to the order of the fades, a stop that ends first would be followed by the new music playing on. The
/// Play()'s fade then runs on as one more stop, which the next Play() ends like the others.
class MusicChannel {
public:
    explicit MusicChannel(engine::Handle<engine::AudioSource> source) : _source(std::move(source)) {}

    void Play(const engine::AudioClip& clip, std::optional<float> fadePreviousSeconds, float volume);
    void Stop(std::optional<float> fadeSeconds);
    void LerpVolume(float start, float end, float seconds);

private:
    /// A Play() whose music waits for the fade of the music before it.
    struct PendingStart {
        engine::Tween fade;
        /// The stop fades that the music is to end when it starts.
        std::vector<engine::Tween> earlierStops;
        bool dropped = false;
    };

    /// Stops the source, at once or by a fade, and then calls `next`.
    engine::Tween StopThen(std::optional<float> fadeSeconds, Action next);
    engine::Tween TweenVolume(float end, float seconds);
    /// Lets no music that waits on a fade begin.
    void DropPendingStarts();

    engine::Handle<engine::AudioSource> _source;
    /// The fades of the stops asked for since the last Play(), while they run.
    std::vector<engine::Tween> _stopFades;
    std::vector<std::shared_ptr<PendingStart>> _pendingStarts;
};

}  // namespace VeskEngineCore
