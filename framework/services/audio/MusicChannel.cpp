/*
 * Sequences the fades of one audio source. Play() and Stop() both go through StopThen(), which
 * stops the source at once or when a volume tween completes, and Play() passes the start of its
 * clip as the next action. Running fades are kept in two lists, so that a later call can end a
 * stop or drop a start that still waits.
 */
#include "framework/services/audio/MusicChannel.h"

namespace VeskEngineCore {
namespace {

bool HasEnded(const engine::Tween& fade) {
    return !fade.IsRunning();
}

}  // namespace

void MusicChannel::Play(const engine::AudioClip& clip, std::optional<float> fadePreviousSeconds, float volume) {
    // Moves the stop fades into this start, leaving the list to stops asked for from now on.
    const auto pending = std::make_shared<PendingStart>(PendingStart{.earlierStops = std::exchange(_stopFades, {})});
    const auto start = [source = _source, pending, clip, volume] {
        if (pending->dropped) return;
        // Killed before the volume is set, or an old fade would go on lowering it and then stop
        // the new clip.
        for (const engine::Tween& fade : pending->earlierStops) fade.Kill();
        source->SetVolume(volume);
        source->clip = clip;
        source->Play();
    };
    if (!_source->IsPlaying()) return start();

    pending->fade = StopThen(fadePreviousSeconds, start);
    std::erase_if(_pendingStarts, [](const auto& earlier) { return HasEnded(earlier->fade); });
    // Without a fade, the start has already run inside StopThen(), and nothing is left to wait
    // for.
    if (pending->fade.IsRunning()) _pendingStarts.push_back(pending);
}

void MusicChannel::Stop(std::optional<float> fadeSeconds) {
    DropPendingStarts();
    if (!_source->IsPlaying()) return;
    std::erase_if(_stopFades, HasEnded);
    if (const engine::Tween fade = StopThen(fadeSeconds, {}); fade.IsRunning()) _stopFades.push_back(fade);
}

void MusicChannel::LerpVolume(float start, float end, float seconds) {
    // TweenVolume() begins at the source's current volume, so this must come first: for 0.2 to
    // 0.8, the tween reads 0.2 here.
    _source->SetVolume(start);
    TweenVolume(end, seconds);
}

void MusicChannel::DropPendingStarts() {
    for (const auto& pending : std::exchange(_pendingStarts, {})) {
        if (HasEnded(pending->fade)) continue;
        pending->dropped = true;
        // Hands the fade and the stops it was to end back to the list, so that the next Play() can
        // still kill them.
        _stopFades.push_back(pending->fade);
        _stopFades.insert(_stopFades.end(), pending->earlierStops.begin(), pending->earlierStops.end());
    }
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
