/*
 * Drives the game's audio controller through its public calls, steps simulated time, and then
 * checks either the engine's audio sources or what a simulated user hears. The fixture starts the
 * app for each test, so the controller and the two named sources come from a real start-up. Fades
 * advance only as time is stepped, so each check depends on how the stepped time compares with the
 * fade lengths passed in. The cases concentrate on overlapping requests, where a start or a stop
 * arrives while an earlier fade is still running.
 */
#include "tests/framework/StartUpTest.h"
#include "tests/support/user/User.h"

namespace {

using namespace VeskEngineCore;
using namespace testing;
using namespace std::chrono_literals;

const engine::AudioClip kTune{"Tune", 60}, kOtherTune{"OtherTune", 60};

struct AudioControllerTest : test::StartUpTest {
    void SetUp() override {
        StartUp();
        // As the game has them, so that the music the user hears is listed.
        Source("Primary").loop = Source("Secondary").loop = true;
    }

    // Looks the controller up on every call instead of keeping a reference, because RestartApp may
    // leave a different instance registered.
    static IAudioController& Audio() { return *AudioController::Instance(); }
    static engine::AudioSource& Source(const char* name) {
        return *engine::Scenes::FindObject(name)->GetComponent<engine::AudioSource>();
    }

    /// Halfway through the fade of the music that the next replaces.
    void StopDuringAFadingStart(std::optional<float> stopFade) {
        // The first tune has to be playing already, since a start with a fade first fades out what
        // is there. After 500 ms of the 1 s fade, kOtherTune is still waiting when the stop
        // arrives.
        Audio().PlayPrimaryBGMusic(kTune);
        Audio().PlayPrimaryBGMusic(kOtherTune, 1);
        StepFor(std::chrono::milliseconds(500));
        Audio().StopPrimaryBGMusic(stopFade);
    }

    test::User user{*this};
};

TEST_F(AudioControllerTest, PlaysEffectsByNameAndReportsTheirOwnSwitchSoItIsNotMistakenForTheMusic) {
    Audio().SetMusicOff();
    Audio().PlayOneShot("click", VolumeType::SOFT);
    Audio().PlayOneShot("unknown", VolumeType::SOFT);
    Audio().PlayPrimaryBGMusic(kTune);
    EXPECT_TRUE(Audio().IsSFXOn());

    Audio().SetSFXOff();
    Audio().PlayOneShot("click", VolumeType::LOUD);
    // Effects are off by now, yet this name still throws, so the switch does not hide that error.
    // "unknown" above passes without a throw.
    EXPECT_THROW(Audio().PlayOneShot("lost", VolumeType::LOUD), base::Exception);
    EXPECT_THAT(user.Noticing().sounds, ElementsAre("Click"));
}

TEST_F(AudioControllerTest, KeepsItsSwitchesBetweenRuns) {
    Audio().PlayPrimaryBGMusic(kTune);
    Audio().SetMusicOff();
    EXPECT_THAT(user.Noticing().music, IsEmpty());
    // Writes the stored effects switch directly; after the restart a 2 has to read as off.
    engine::Application::Preferences().SetInt("audio-ctrl-sfx", 2);

    RestartApp();
    EXPECT_FALSE(Audio().IsMusicOn());
    EXPECT_FALSE(Audio().IsSFXOn());
}

TEST_F(AudioControllerTest, MusicSwitchedBackOnPlaysOnUnlessItWasStoppedWhileOff) {
    Audio().PlayPrimaryBGMusic(kTune);
    Audio().SetMusicOff();
    Audio().SetMusicOn();
    EXPECT_THAT(user.Noticing().music, ElementsAre("Tune"));

    Audio().SetMusicOff();
    Audio().StopPrimaryBGMusic(1);
    // Outlasts the 1 s fade, so the stop has run its course before the music is switched on again.
    StepFor(1100ms);
    Audio().SetMusicOn();
    EXPECT_THAT(user.Noticing().music, IsEmpty()) << "the stop of music held by the switch still ends it";
    EXPECT_THAT(user.Noticing().sounds, ElementsAre("Tune"));
}

TEST_F(AudioControllerTest, FadesThePreviousMusicOutBeforeTheNextBegins) {
    Audio().PlaySecondaryBGMusic(kTune);
    EXPECT_EQ(Source("Secondary").Volume(), 0.25f);
    Audio().PlaySecondaryBGMusic(kOtherTune, 1, 0.8f);
    StepFor(500ms);
    EXPECT_EQ(Source("Secondary").clip, kTune);
    // Halfway through the 1 s fade a volume that began at 0.25 should be near 0.125; below 0.2
    // shows it falling without fixing the curve.
    EXPECT_LT(Source("Secondary").Volume(), 0.2f);

    StepFor(600ms);
    EXPECT_EQ(Source("Secondary").clip, kOtherTune);
    EXPECT_EQ(Source("Secondary").Volume(), 0.8f);

    Audio().LerpSecondaryBGVolume(0.1f, 0.6f, 0.5f);
    EXPECT_EQ(Source("Secondary").Volume(), 0.1f);
    StepFor(600ms);
    EXPECT_FLOAT_EQ(Source("Secondary").Volume(), 0.6f);
}

TEST_F(AudioControllerTest, AStopAskedForDuringAFadingStartEndsTheNewMusicWhateverTheLengthsOfTheFades) {
    for (const std::optional<float> stopFade : {std::optional(2.0f), std::optional(0.2f), std::optional<float>()}) {
        SCOPED_TRACE(stopFade.value_or(0));
        StopDuringAFadingStart(stopFade);
        // Brings the time since the fading start to 1.1 s, past the moment when kOtherTune would
        // have begun, while a 2 s stop fade would still be running.
        StepFor(600ms);
        EXPECT_FALSE(Source("Primary").IsPlaying());
        StepFor(3s);
        EXPECT_FALSE(Source("Primary").IsPlaying());
        // The clip is still the first tune, which shows that the cancelled one was never put on
        // the source.
        EXPECT_EQ(Source("Primary").clip, kTune);
    }
}

TEST_F(AudioControllerTest, MusicStartedAfterAStopThatEndedAFadingStartPlaysOn) {
    const engine::AudioClip kThirdTune{"ThirdTune", 60};
    for (const std::optional<float> stopFade : {std::optional(2.0f), std::optional<float>()}) {
        SCOPED_TRACE(stopFade.value_or(0));
        StopDuringAFadingStart(stopFade);
        StepFor(100ms);
        Audio().PlayPrimaryBGMusic(kThirdTune);
        // Outlasts both the rest of the 1 s start fade and the 2 s stop fade, so a leftover of
        // either would have silenced or replaced the third tune by now.
        StepFor(3s);
        EXPECT_TRUE(Source("Primary").IsPlaying());
        EXPECT_EQ(Source("Primary").clip, kThirdTune);
        EXPECT_EQ(Source("Primary").Volume(), 0.5f);
        Audio().StopPrimaryBGMusic();
    }
}

// Each fade would otherwise end in its own stop; this one was meant for the music that the new one replaces.
TEST_F(AudioControllerTest, MusicThatStartsDuringAFadeOutIsNotSilencedByIt) {
    Audio().PlayPrimaryBGMusic(kTune);
    Audio().StopPrimaryBGMusic(1);
    StepFor(300ms);
    Audio().PlayPrimaryBGMusic(kTune);
    // The stop was due 1 s after it was asked for, so 700 ms into this wait; the restarted tune
    // must survive that moment at its full default volume.
    StepFor(2s);
    EXPECT_TRUE(Source("Primary").IsPlaying());
    EXPECT_EQ(Source("Primary").Volume(), 0.5f);

    Audio().StopPrimaryBGMusic(1);
    StepFor(2s);
    EXPECT_FALSE(Source("Primary").IsPlaying());
}

}  // namespace
