#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/engine/Console.h"
#include "platform/engine/audio/AudioOutput.h"

namespace engine {
namespace {

// The format of the app's sounds, so that they take no more memory than their files; SDL converts for the device.
constexpr int kSampleRate = 44'100, kOutputChannels = 1;
constexpr int kBufferSamples = 512;
constexpr int kMixerChannels = 16;

/// Mutes standard error, to which the sound libraries write a page of complaints on a machine without a device.
class QuietStandardError {
public:
    QuietStandardError() {
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;
    ~QuietStandardError() {
        dup2(_original, STDERR_FILENO);
        close(_original);
    }

private:
    int _original = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
};

class Speakers final : public AudioOutput {
public:
    Speakers() { Mix_AllocateChannels(kMixerChannels); }

    ~Speakers() override {
        _chunks.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Preload(const AudioClip& clip) override { ChunkOf(clip); }

    Voice Play(const AudioClip& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = ChunkOf(clip);
        const int channel = Mix_GroupAvailable(-1);
        if (!chunk || channel < 0) return 0;
        _voices[channel] = ++_lastVoice;
        _held[channel] = false;
        SetVolume(_lastVoice, volume);
        Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
        return _lastVoice;
    }

    void SetVolume(Voice voice, float volume) override {
        if (const int channel = ChannelOf(voice); channel < kMixerChannels)
            Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    }

    void Stop(Voice voice) override {
        if (const int channel = ChannelOf(voice); channel < kMixerChannels) {
            _held[channel] = false;
            Mix_HaltChannel(channel);
        }
    }

    // A paused channel still counts as playing, so no new voice takes the channel of a held one.
    void Hold(Voice voice) override {
        if (const int channel = ChannelOf(voice); channel < kMixerChannels) {
            _held[channel] = true;
            Mix_Pause(channel);
        }
    }

    void Resume(Voice voice) override {
        if (const int channel = ChannelOf(voice); channel < kMixerChannels) {
            _held[channel] = false;
            if (!_paused) Mix_Resume(channel);
        }
    }

    void SetPaused(bool paused) override {
        _paused = paused;
        for (int channel = 0; channel < kMixerChannels; ++channel) {
            if (paused)
                Mix_Pause(channel);
            else if (!_held[channel])
                Mix_Resume(channel);
        }
    }

private:
    using Chunk = std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)>;

    Mix_Chunk* ChunkOf(const AudioClip& clip) {
        auto known = _chunks.find(clip.file);
        if (known == _chunks.end())
            known = _chunks.emplace(clip.file, Chunk(Mix_LoadWAV(clip.file.c_str()), Mix_FreeChunk)).first;
        return known->second.get();
    }

    /// kMixerChannels for a voice that has no channel, such as the 0 of a voice that never began.
    int ChannelOf(Voice voice) const {
        if (voice == 0) return kMixerChannels;
        return static_cast<int>(std::ranges::find(_voices, voice) - _voices.begin());
    }

    std::map<std::string, Chunk> _chunks;
    std::array<Voice, kMixerChannels> _voices{};
    std::array<bool, kMixerChannels> _held{};
    bool _paused = false;
    Voice _lastVoice = 0;
};

/// Without a device, SDL's audio stays started until the process ends: its ALSA driver watches for devices on a
/// thread that sleeps a tenth of a second at a time, and quitting it waits for that thread to wake, which would hold
/// the start for as long.
bool OpenDevice() {
    const QuietStandardError quiet;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
           Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kOutputChannels, kBufferSamples, nullptr, 0) == 0;
}

}  // namespace

std::shared_ptr<AudioOutput> OpenSpeakers() {
    if (OpenDevice()) return std::make_shared<Speakers>();
    Console::Warning("There is no audio device, so the game runs silent.");
    return nullptr;
}

}  // namespace engine
