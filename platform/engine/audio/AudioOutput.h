// AudioOutput: where sounds go.
#pragma once

#include <memory>

#include "platform/engine/audio/AudioClip.h"

namespace engine {

/// As it stands, silence. Main thread only.
class AudioOutput {
public:
    /// One playing of a clip. Using a voice that has ended does nothing.
    using Voice = int;

    virtual ~AudioOutput() = default;

    static AudioOutput& Current();
    /// For main(), or a test, before any clip is loaded. Null brings the silence back.
    static void Replace(std::shared_ptr<AudioOutput> output);

    virtual void Preload(const AudioClip& /*clip*/) {}
    virtual Voice Play(const AudioClip& /*clip*/, float /*volume*/, bool /*loop*/) { return 0; }
    virtual void SetVolume(Voice /*voice*/, float /*volume*/) {}
    virtual void Stop(Voice /*voice*/) {}
    /// Keeps a voice where it is, silent, until Resume() lets it play on from there.
    virtual void Hold(Voice /*voice*/) {}
    virtual void Resume(Voice /*voice*/) {}
    /// Pauses every voice, or lets them play on; a voice that is held stays held.
    virtual void SetPaused(bool /*paused*/) {}
};

/// The machine's loudspeakers. With no audio device, it writes one warning and gives null.
std::shared_ptr<AudioOutput> OpenSpeakers();

}  // namespace engine
