// AudioSource: plays one clip, and any number of one-shots over it, at one volume.
#pragma once

#include <optional>
#include <vector>

#include "base/time/TimeSpan.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/scene/Component.h"

namespace engine {

/// Disabling it stops all that it plays, and while disabled it starts nothing.
class AudioSource : public Component {
public:
    explicit AudioSource(float volume = 1) { SetVolume(volume); }

    /// Starts `clip` from its beginning.
    void Play();
    /// Stops `clip`; one-shots play on.
    void Stop();
    /// Whether `clip` is playing. It is the same with and without an audio device.
    bool IsPlaying() const;
    void PlayOneShot(const AudioClip& oneShot);

    float Volume() const { return _volume; }
    /// Clamped to the range from 0 to 1.
    void SetVolume(float volume);

    // Play() reads these.
    AudioClip clip;
    bool loop = false;

protected:
    void OnDisable() override;

private:
    struct Playing {
        AudioOutput::Voice voice;
        base::TimeSpan end;
    };

    Playing Begin(const AudioClip& sound, bool looping) const;

    float _volume = 1;
    std::optional<Playing> _playing;
    std::vector<Playing> _oneShots;
};

}  // namespace engine
