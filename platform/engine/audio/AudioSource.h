// AudioSource: plays one clip, and any number of one-shots over it, at one volume.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "base/time/TimeSpan.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/scene/Component.h"

namespace engine {

/// Disabling it holds its clip where it is, silent, and enabling it plays the clip on from there. Its one-shots end
/// when it is disabled: an effect belongs to its moment. While disabled it starts no one-shot, and a clip that Play()
/// starts then waits for the source to be enabled.
class AudioSource : public Component {
public:
    explicit AudioSource(float volume = 1) { SetVolume(volume); }

    /// Starts `clip` from its beginning.
    void Play();
    /// Stops `clip`, also when it is held or waits; one-shots play on.
    void Stop();
    /// Whether `clip` is under way: heard, or held or waiting while the source is disabled. It is the same with and
    /// without an audio device.
    bool IsPlaying() const;
    void PlayOneShot(const AudioClip& oneShot);

    float Volume() const { return _volume; }
    /// Clamped to the range from 0 to 1.
    void SetVolume(float volume);

    // Play() reads these.
    AudioClip clip;
    bool loop = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Playing {
        AudioOutput::Voice voice;
        /// When it ends; while it is held, how much of it is left. A looping clip never ends.
        base::TimeSpan end;
    };

    Playing Begin(const AudioClip& sound, bool looping) const;

    float _volume = 1;
    std::optional<Playing> _playing;
    bool _held = false;
    /// What Play() was asked for while the source was disabled: the clip and whether it loops.
    std::optional<std::pair<AudioClip, bool>> _waiting;
    std::vector<Playing> _oneShots;
};

}  // namespace engine
