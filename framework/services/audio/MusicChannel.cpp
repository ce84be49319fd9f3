#include "framework/services/audio/MusicChannel.h"

namespace VeskEngineCore {

void MusicChannel::Play(const engine::AudioClip& clip, std::optional<float> fadePreviousSeconds, float volume) {
    const auto start = [source = _source, earlierStops = std::exchange(_stopFades, {}), clip, volume] {
        for (const engine::Tween& fade : earlierStops) fade.Kill();
        source->SetVolume(volume);
        source->clip = clip;
        source->Play();
    };
    if (_source->IsPlaying())
        StopThen(fadePreviousSeconds, start);
    else
        start();
}

void MusicChannel::Stop(std::optional<float> fadeSeconds) {
    if (!_source->IsPlaying()) return;
    std::erase_if(_stopFades, [](const engine::Tween& fade) { return !fade.IsRunning(); });
    if (const engine::Tween fade = StopThen(fadeSeconds, {}); fade.IsRunning()) _stopFades.push_back(fade);
}

void MusicChannel::LerpVolume(float start, float end, float seconds) {
    _source->SetVolume(start);
    TweenVolume(end, seconds);
}

engine::Tween MusicChannel::StopThen(std::optional<float> fadeSeconds, Action next) {
    const auto stop = [source = _source, next = std::move(next)] {
        source->Stop();
        if (next) next();
    };
    if (fadeSeconds) return TweenVolume(0, *fadeSeconds).OnComplete(stop);
    stop();
    return {};
}

engine::Tween MusicChannel::TweenVolume(float end, float seconds) {
    return engine::Tween::Value(*_source, _source->Volume(), end, seconds,
                                [source = _source](float volume) { source->SetVolume(volume); });
}

}  // namespace VeskEngineCore
