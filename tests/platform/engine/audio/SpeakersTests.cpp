/*
 * Plays two voices of a generated WAV file and counts channels with SDL_mixer, to show that
 * holding a voice and pausing the app are separate states. The paused count starts at 1 for the
 * held voice, is 2 while the app is paused, falls back to 1 afterwards and ends at 0.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "platform/engine/audio/AudioOutput.h"
#include "tests/support/TemporaryFolder.h"

namespace engine {
namespace {

/// A second of silence in the app's own sound format.
AudioClip WriteSilence(const std::string& file) {
    constexpr std::uint32_t kRate = 44'100, kBytes = kRate * 2;
    // Writes as many bytes as the argument's type has, so each header field must be passed in its
    // exact width.
    const auto put = [](std::ofstream& out, auto value) {
        out.write(reinterpret_cast<const char*>(&value), sizeof value);
    };
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    // The size counts what follows this field: 36 header bytes, then 88,200 of sound.
    put(out, std::uint32_t{36 + kBytes});
    out << "WAVEfmt ";
    put(out, std::uint32_t{16});
    put(out, std::uint16_t{1});  // PCM
    put(out, std::uint16_t{1});  // mono
    put(out, kRate);
    put(out, std::uint32_t{kRate * 2});
    put(out, std::uint16_t{2});
    put(out, std::uint16_t{16});
    out << "data";
    put(out, kBytes);
    out << std::string(kBytes, '\0');
    return {.name = "Silence", .seconds = 1, .file = file};
}

TEST(Speakers, AHeldVoiceStaysHeldWhenTheAppIsPausedAndResumed) {
    // Must be set before the speakers open; SDL's dummy driver needs no sound device.
    setenv("SDL_AUDIODRIVER", "dummy", true);
    const test::TemporaryFolder folder;
    const AudioClip clip = WriteSilence(folder.Path("Silence.wav"));
    const std::shared_ptr<AudioOutput> speakers = OpenSpeakers();
    ASSERT_TRUE(speakers);

    const AudioOutput::Voice held = speakers->Play(clip, 1, true);
    const AudioOutput::Voice heard = speakers->Play(clip, 1, true);
    ASSERT_NE(held, 0);
    ASSERT_NE(heard, 0);
    // The mixer stamps a pause with the milliseconds since audio began, and a stamp of 0 reads as no pause.
    while (SDL_GetTicks() == 0) continue;
    speakers->Hold(held);
    EXPECT_EQ(Mix_Paused(-1), 1);

    speakers->SetPaused(true);
    EXPECT_EQ(Mix_Paused(-1), 2);
    // Resumed and held again under the pause, so that the voice's latest state is held when the
    // pause ends.
    speakers->Resume(held);
    EXPECT_EQ(Mix_Paused(-1), 2) << "nothing plays while the app is paused";
    speakers->Hold(held);
    speakers->SetPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 1) << "the held voice stays held; the other plays on";
    EXPECT_EQ(Mix_Playing(-1), 2) << "a held voice keeps its channel";

    speakers->Resume(held);
    EXPECT_EQ(Mix_Paused(-1), 0);
}

}  // namespace
}  // namespace engine
