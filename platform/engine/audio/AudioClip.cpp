/*
 * Finds a WAV resource, measures its length from its decoded size and hands it to the current
 * output to preload. A missing file and an unreadable one end alike, in a warning and an empty
 * clip.
 */
#include "platform/engine/audio/AudioClip.h"

#include <SDL.h>

#include "base/files/Files.h"
#include "platform/engine/Console.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/scene/Resources.h"

namespace engine {
namespace {

std::optional<float> SecondsOf(const std::string& file) {
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &samples, &bytes)) return std::nullopt;
    // Only the size is needed from here on.
    SDL_FreeWAV(samples);
    // 44100 Hz, 2 channels and 16 bits make 176400 bytes a second, so 352800 bytes last 2 s.
    const int bytesPerSecond = format.freq * format.channels * SDL_AUDIO_BITSIZE(format.format) / 8;
    return static_cast<float>(bytes) / static_cast<float>(bytesPerSecond);
}

}  // namespace

AudioClip AudioClip::Load(std::string_view path) {
    const auto file = Resources::FindFile(path, {".wav"});
    const auto seconds = file ? SecondsOf(*file) : std::nullopt;
    if (!seconds) {
        Console::Warning("There is no sound at '" + std::string(path) + "'.");
        return {};
    }
    const AudioClip clip{base::FileNameOf(path), *seconds, *file};
    AudioOutput::Current().Preload(clip);
    return clip;
}

}  // namespace engine
