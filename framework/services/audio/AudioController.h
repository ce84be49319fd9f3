// AudioController: the audio service, over three effect sources and two music sources.
#pragma once

#include <map>
#include <vector>

#include "framework/services/audio/IAudioController.h"
#include "framework/services/audio/MusicChannel.h"
#include "framework/startup/IInitializable.h"

namespace VeskEngineCore {

class AudioController final : public engine::Component, public IAudioController, public IInitializable {
public:
    static constexpr std::string_view kStoreKeyMusic = "audio-ctrl-music";
    static constexpr std::string_view kStoreKeySFX = "audio-ctrl-sfx";

    using VolumeType = VeskEngineCore::VolumeType;

    struct PreloadedAudioClipData {
        std::string clipName;
        engine::AudioClip clip;
    };

    /// The sources bring their own settings: the volume of the effects, the looping of the music.
    struct Settings {
        engine::Handle<engine::AudioSource> audioSourceSoft;
        engine::Handle<engine::AudioSource> audioSourceMedium;
        engine::Handle<engine::AudioSource> audioSourceLoud;
        engine::Handle<engine::AudioSource> audioSourcePrimaryBGMusic;
        float primaryBGDefaultVolume = 0.5f;
        engine::Handle<engine::AudioSource> audioSourceSecondaryBGMusic;
        float secondaryBGDefaultVolume = 0.25f;
        std::vector<PreloadedAudioClipData> preloadedAudioClips;
    };

    static InstanceRef<IAudioController> Instance() { return InstanceLocator::Instance<IAudioController>(); }

    explicit AudioController(Settings settings);

    /// Throws for a missing effect source, and for a clip name that is used twice.
    base::Task<> InitializeAsync() override;
    std::string GetName() const override { return "AudioController"; }

    void PlayOneShot(const std::string& clipName, VolumeType volumeType) override;
    void PlayOneShot(const engine::AudioClip& clip, VolumeType volumeType) override;

    void PlayPrimaryBGMusic(const engine::AudioClip& clip, std::optional<float> fadePreviousDurationSeconds,
                            std::optional<float> volume) override;
    void StopPrimaryBGMusic(std::optional<float> fadeDurationSeconds) override;
    void LerpPrimaryBGVolume(float start, float end, float durationSeconds) override;
    float PrimaryBGDefaultVolume() const override { return _settings.primaryBGDefaultVolume; }

    void PlaySecondaryBGMusic(const engine::AudioClip& clip, std::optional<float> fadePreviousDurationSeconds,
                              std::optional<float> volume) override;
    void StopSecondaryBGMusic(std::optional<float> fadeDurationSeconds) override;
    void LerpSecondaryBGVolume(float start, float end, float durationSeconds) override;
    float SecondaryBGDefaultVolume() const override { return _settings.secondaryBGDefaultVolume; }

    bool IsMusicOn() const override { return _isMusicOn; }
    void SetMusicOn() override { SwitchMusic(true); }
    void SetMusicOff() override { SwitchMusic(false); }
    /// The effects switch itself. Answering with the music switch here, as a shortcut for "any sound on", would let
    /// the settings' all-sound button show and flip the wrong switch.
    bool IsSFXOn() const override { return _isSFXOn; }
    void SetSFXOn() override { SwitchSFX(true); }
    void SetSFXOff() override { SwitchSFX(false); }

private:
    void IndexClips();
    void SwitchMusic(bool on);
    void SwitchSFX(bool on);

    Settings _settings;
    MusicChannel _primaryMusic;
    MusicChannel _secondaryMusic;
    bool _isMusicOn = true;
    bool _isSFXOn = true;
    std::map<std::string, engine::AudioClip> _preloadedAudioClipsByClipName;
};

}  // namespace VeskEngineCore
