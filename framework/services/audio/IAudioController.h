// IAudioController: the app's sound effects and background music, and the player's two switches for them.
#pragma once

#include <optional>
#include <string>

#include "framework/services/InstanceLocator.h"
#include "platform/engine/audio/AudioClip.h"

namespace VeskEngineCore {

enum class VolumeType { SOFT, MEDIUM, LOUD };

class IAudioController : public IInstance {
public:
    static constexpr std::string_view kTypeName = "VeskEngineCore.IAudioController";

    /// Plays a preloaded effect. A name that is not preloaded plays nothing.
    virtual void PlayOneShot(const std::string& clipName, VolumeType volumeType) = 0;
    virtual void PlayOneShot(const engine::AudioClip& clip, VolumeType volumeType) = 0;

    /// Begins when the music that is playing has faded out, or at once without a fade. While music is switched off it
    /// does nothing, and the clip is not remembered.
    virtual void PlayPrimaryBGMusic(const engine::AudioClip& clip,
                                    std::optional<float> fadePreviousDurationSeconds = {},
                                    std::optional<float> volume = {}) = 0;
    /// Music asked for before, which still waits for a fade to begin, never begins.
    virtual void StopPrimaryBGMusic(std::optional<float> fadeDurationSeconds = {}) = 0;
    virtual void LerpPrimaryBGVolume(float start, float end, float durationSeconds) = 0;
    virtual float PrimaryBGDefaultVolume() const = 0;

    // The same, for a second piece of music over the first.
    virtual void PlaySecondaryBGMusic(const engine::AudioClip& clip,
                                      std::optional<float> fadePreviousDurationSeconds = {},
                                      std::optional<float> volume = {}) = 0;
    virtual void StopSecondaryBGMusic(std::optional<float> fadeDurationSeconds = {}) = 0;
    virtual void LerpSecondaryBGVolume(float start, float end, float durationSeconds) = 0;
    virtual float SecondaryBGDefaultVolume() const = 0;

    // Both switches are kept between runs. Switching the music off silences it where it is, and switching it on again
    // lets it play on from there, unless it was stopped meanwhile. Switching the effects off ends those that play.
    virtual bool IsMusicOn() const = 0;
    virtual void SetMusicOn() = 0;
    virtual void SetMusicOff() = 0;
    virtual bool IsSFXOn() const = 0;
    virtual void SetSFXOn() = 0;
    virtual void SetSFXOff() = 0;
};

}  // namespace VeskEngineCore
