#include "platform/engine/audio/AudioSource.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace engine {

void AudioSource::Play() {
    Stop();
    if (clip && IsActiveAndEnabled()) _playing = Begin(clip, loop);
}

void AudioSource::Stop() {
    if (_playing) AudioOutput::Current().Stop(_playing->voice);
    _playing.reset();
}

bool AudioSource::IsPlaying() const {
    return _playing && Time::Unscaled() < _playing->end;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot) {
    std::erase_if(_oneShots, [](const Playing& playing) { return playing.end <= Time::Unscaled(); });
    if (oneShot && IsActiveAndEnabled()) _oneShots.push_back(Begin(oneShot, false));
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_playing) AudioOutput::Current().SetVolume(_playing->voice, _volume);
    for (const Playing& playing : _oneShots) AudioOutput::Current().SetVolume(playing.voice, _volume);
}

void AudioSource::OnDisable() {
    Stop();
    for (const Playing& playing : std::exchange(_oneShots, {})) AudioOutput::Current().Stop(playing.voice);
}

AudioSource::Playing AudioSource::Begin(const AudioClip& sound, bool looping) const {
    const auto length = std::chrono::duration_cast<base::TimeSpan>(std::chrono::duration<double>(sound.seconds));
    return {AudioOutput::Current().Play(sound, _volume, looping),
            looping ? base::TimeSpan::max() : Time::Unscaled() + length};
}

}  // namespace engine
