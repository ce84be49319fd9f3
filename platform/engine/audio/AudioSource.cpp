/*
 * Plays a main clip and one-shots through the current output, and judges by the engine's unscaled
 * time, not by the output, when they end. The main clip is in one of three states: playing, held
 * by a disabling, or waiting for the source to be enabled. Stop() clears all three.
 */
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace engine {

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    if (IsActiveAndEnabled())
        _playing = Begin(clip, loop);
    else
        _waiting.emplace(clip, loop);
}

void AudioSource::Stop() {
    if (_playing) AudioOutput::Current().Stop(_playing->voice);
    _playing.reset();
    _held = false;
    _waiting.reset();
}

bool AudioSource::IsPlaying() const {
    // `_held` is tested first, because `end` is then a length and not a point in time.
    return _waiting || (_playing && (_held || Time::Unscaled() < _playing->end));
}

void AudioSource::PlayOneShot(const AudioClip& oneShot) {
    // Forgets the one-shots that have ended, so the list does not grow with each call.
    std::erase_if(_oneShots, [](const Playing& playing) { return playing.end <= Time::Unscaled(); });
    if (oneShot && IsActiveAndEnabled()) _oneShots.push_back(Begin(oneShot, false));
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_playing) AudioOutput::Current().SetVolume(_playing->voice, _volume);
    for (const Playing& playing : _oneShots) AudioOutput::Current().SetVolume(playing.voice, _volume);
}

void AudioSource::OnEnable() {
    if (const auto waiting = std::exchange(_waiting, {})) _playing = Begin(waiting->first, waiting->second);
    if (!std::exchange(_held, false)) return;
    // Undoes the subtraction in OnDisable(): disabled at 10 s with the end at 12, it keeps 2, and
    // enabled at 30 it ends at 32. The maximum marks a loop and stays as it is.
    if (_playing->end != base::TimeSpan::max()) _playing->end += Time::Unscaled();
    AudioOutput::Current().Resume(_playing->voice);
}

void AudioSource::OnDisable() {
    for (const Playing& playing : std::exchange(_oneShots, {})) AudioOutput::Current().Stop(playing.voice);
    if (!IsPlaying()) {
        _playing.reset();
        return;
    }
    AudioOutput::Current().Hold(_playing->voice);
    if (_playing->end != base::TimeSpan::max()) _playing->end -= Time::Unscaled();
    _held = true;
}

void AudioSource::OnDestroy() {
    Stop();
}

AudioSource::Playing AudioSource::Begin(const AudioClip& sound, bool looping) const {
    const auto length = std::chrono::duration_cast<base::TimeSpan>(std::chrono::duration<double>(sound.seconds));
    return {AudioOutput::Current().Play(sound, _volume, looping),
            looping ? base::TimeSpan::max() : Time::Unscaled() + length};
}

}  // namespace engine
