/*
 * Plays effects through one of three sources, chosen by volume type, and music through two
 * independent channels. InitializeAsync() checks the effect sources, indexes the preloaded clips,
 * restores the two switches from the preferences and then registers the service. The switches are
 * tested before a sound is started, and changing one also stores it and enables or disables its
 * sources.
 */
#include "framework/services/audio/AudioController.h"

#include "base/text/Format.h"
#include "framework/logging/Assertions.h"
#include "framework/logging/DebugLog.h"
#include "platform/engine/Application.h"

namespace VeskEngineCore {
namespace {

using engine::Application;

// Stores the switch as 1 or 0, the form in which InitializeAsync() reads it back. Handles without
// a source are skipped.
void ApplySwitch(std::string_view storeKey, bool on,
                 std::initializer_list<engine::Handle<engine::AudioSource>> sources) {
    Application::Preferences().SetInt(storeKey, on ? 1 : 0);
    for (const auto& source : sources)
        if (source) source->SetEnabled(on);
}

}  // namespace

// The channels take their handles from _settings, not from the parameter, which has been moved
// from by then. This relies on _settings being declared before them.
AudioController::AudioController(Settings settings)
    : _settings(std::move(settings)),
      _primaryMusic(_settings.audioSourcePrimaryBGMusic),
      _secondaryMusic(_settings.audioSourceSecondaryBGMusic) {}

base::Task<> AudioController::InitializeAsync() {
    Assertions::VerifyNotNull(_settings.audioSourceSoft, "Audio source soft");
    Assertions::VerifyNotNull(_settings.audioSourceMedium, "Audio source medium");
    Assertions::VerifyNotNull(_settings.audioSourceLoud, "Audio source loud");
    IndexClips();

    // With nothing stored the fallback of 1 applies, so both switches start as on. A stored value
    // other than 1 means off.
    _isMusicOn = Application::Preferences().GetInt(kStoreKeyMusic, 1) == 1;
    _isSFXOn = Application::Preferences().GetInt(kStoreKeySFX, 1) == 1;
    // Registered under the interface, because Instance() looks up that type and not the concrete
    // class.
    InstanceLocator::RegisterInstance<IAudioController>(*this);
    return base::CompletedTask();
}

void AudioController::PlayOneShot(const std::string& clipName, VolumeType volumeType) {
    const auto entry = _preloadedAudioClipsByClipName.find(clipName);
    if (entry == _preloadedAudioClipsByClipName.end()) {
        DebugLog::LogWarning("No preloaded audio clip for clip-name: " + clipName);
        return;
    }
    // The name can be indexed with an empty clip, which is a set-up error, unlike an unknown name,
    // which only earns a warning.
    Assertions::Verify(static_cast<bool>(entry->second), "Clip for clip-name: " + clipName);
    PlayOneShot(entry->second, volumeType);
}

void AudioController::PlayOneShot(const engine::AudioClip& clip, VolumeType volumeType) {
    if (!_isSFXOn) return;
    switch (volumeType) {
        case VolumeType::SOFT: return _settings.audioSourceSoft->PlayOneShot(clip);
        case VolumeType::MEDIUM: return _settings.audioSourceMedium->PlayOneShot(clip);
        case VolumeType::LOUD: return _settings.audioSourceLoud->PlayOneShot(clip);
    }
    // Reached only by a value outside the enum, such as one cast from a number, since each case
    // above returns.
    DebugLog::LogWarning(base::Format("Unknown volume type: {0}", base::ToUnderlying(volumeType)));
}

void AudioController::PlayPrimaryBGMusic(const engine::AudioClip& clip,
                                         std::optional<float> fadePreviousDurationSeconds,
                                         std::optional<float> volume) {
    // A call without a volume gets the default from the settings, which is 0.5 unless they change
    // it.
    if (_isMusicOn) _primaryMusic.Play(clip, fadePreviousDurationSeconds, volume.value_or(PrimaryBGDefaultVolume()));
}

void AudioController::StopPrimaryBGMusic(std::optional<float> fadeDurationSeconds) {
    // Not tied to the music switch, so music that was silenced by it can still be stopped and does
    // not play on later.
    _primaryMusic.Stop(fadeDurationSeconds);
}

void AudioController::LerpPrimaryBGVolume(float start, float end, float durationSeconds) {
    _primaryMusic.LerpVolume(start, end, durationSeconds);
}

void AudioController::PlaySecondaryBGMusic(const engine::AudioClip& clip,
                                           std::optional<float> fadePreviousDurationSeconds,
                                           std::optional<float> volume) {
    if (_isMusicOn)
        _secondaryMusic.Play(clip, fadePreviousDurationSeconds, volume.value_or(SecondaryBGDefaultVolume()));
}

void AudioController::StopSecondaryBGMusic(std::optional<float> fadeDurationSeconds) {
    _secondaryMusic.Stop(fadeDurationSeconds);
}

void AudioController::LerpSecondaryBGVolume(float start, float end, float durationSeconds) {
    _secondaryMusic.LerpVolume(start, end, durationSeconds);
}

// Starts from an empty map, so a second run does not take its own earlier entries for duplicates.
// Unnamed clips are skipped with a warning. With two entries called "click", the second emplace
// inserts nothing and the exception is thrown.
void AudioController::IndexClips() {
    _preloadedAudioClipsByClipName.clear();
    for (const auto& [clipName, clip] : _settings.preloadedAudioClips) {
        if (clipName.empty())
            DebugLog::LogWarning("Empty clip-name");
        else if (!_preloadedAudioClipsByClipName.emplace(clipName, clip).second)
            throw base::ArgumentException("Duplicate audio clip for clip-name: " + clipName);
    }
}

void AudioController::SwitchMusic(bool on) {
    // Sets the flag and compares its old value in one step. Going from off to on, exchange gives
    // false, which differs from true, so the switch is applied; on to on returns without touching
    // preferences or sources.
    if (std::exchange(_isMusicOn, on) == on) return;
    ApplySwitch(kStoreKeyMusic, on, {_settings.audioSourcePrimaryBGMusic, _settings.audioSourceSecondaryBGMusic});
}

void AudioController::SwitchSFX(bool on) {
    if (std::exchange(_isSFXOn, on) == on) return;
    ApplySwitch(kStoreKeySFX, on, {_settings.audioSourceSoft, _settings.audioSourceMedium, _settings.audioSourceLoud});
}

}  // namespace VeskEngineCore
