/*
 * Checks what reaches the player: pixels of rendered frames, the view that a camera rig gives, and
 * the music and sounds that audio sources start. Drawing tests take a frame with user.Look() and
 * compare pixels at points in world or canvas units, which a local helper converts to screen
 * pixels. Audio tests step time and read user.Noticing(), where music names the loops being heard
 * and sounds lists the starts in order; one test puts an AudioOutput of its own in place instead.
 */
#include <set>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Builders.h"
#include "tests/support/AppTest.h"
#include "tests/support/user/User.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

MATCHER_P(LooksLike, color, "") {
    *result_listener << "which is " << arg.r << ", " << arg.g << ", " << arg.b;
    // The three differences together must stay below 0.06, about 15 steps of 255; alpha is not
    // compared.
    return std::abs(arg.r - color.r) + std::abs(arg.g - color.g) + std::abs(arg.b - color.b) < 0.06f;
}

class Output : public test::AppTest {
protected:
    test::User user{*this};
    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
};

TEST_F(Output, DrawsTheWorldByDepthWithTintsAndMirroring) {
    const auto texture = Texture::Create(200, 200, kWhite);
    // Only the quarter with x and y below 100 turns red, so mirroring moves it from the left half
    // of the sprite to the right.
    for (int i = 0; i < 100 * 100; ++i) texture->SetPixel(i % 100, i / 100, kRed);
    GameObject& mirrored = GameObject::Create("Mirrored");
    mirrored.GetTransform().localScale.x = -1;
    mirrored.AddComponent<SpriteRenderer>(Sprite{texture}).color = {1, 1, 0, 1};

    GameObject& behind = GameObject::Create("Behind");
    // Created after the sprite yet hidden by it, so depth decides and not the order of creation.
    behind.GetTransform().localPosition.z = -1;
    const Color32 green = kGreen.ToColor32(), blue = kBlue.ToColor32();
    behind.AddComponent<MeshRenderer>().mesh.AddQuad(
        {{{{-2, -4}, green}, {{-2, 4}, blue}, {{2, 4}, blue}, {{2, -4}, green}}});

    const auto frame = user.Look();
    const auto at = [&](float x, float y) {
        const glm::ivec2 pixel = camera.WorldToScreenPoint({x, y});
        return frame->GetPixel(pixel.x, pixel.y);
    };
    EXPECT_THAT(at(0.5f, -0.5f), LooksLike(kRed));
    EXPECT_THAT(at(-0.5f, -0.5f), LooksLike(Color{1, 1, 0}));
    // This is three quarters of the way from y = -4 to 4, so a quarter green and three quarters
    // blue.
    EXPECT_THAT(at(1.5f, 2), LooksLike(Color{0, 0.25f, 0.75f}));
    EXPECT_THAT(at(2.5f, 0), LooksLike(kBlack));
}

TEST_F(Output, DrawsTheUISlicedClippedAndPressedAtAnyScreenSize) {
    GameObject::Create("Events").AddComponent<EventSystem>().GetGameObject().AddComponent<StandaloneInputModule>();
    auto& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
    AddButton(canvas, "Wide", "Art/UI/Plain", Placement::Centered({0, 400}, {800, 200}));
    AddFill(AddRect(canvas, "Mask", Placement::Centered({0, 0}, {100, 100})).AddComponent<RectMask>(), "Fill", kBlue,
            Placement::Fill(Edges::All(-100)));
    AddLabel(canvas, "Bar", "I", {.size = 400, .color = kGreen, .outline = 0.1f, .outlineColor = kRed},
             Placement::Centered({0, -400}, {400, 400}));

    for (const int height : {480, 1120}) {
        Screen::SetSize({height * 9 / 16, height});
        Step();
        const auto at = [&](const Texture& frame, float x, float y) {
            const glm::ivec2 pixel = Canvas::ToScreen(canvas.GetGameObject()) * glm::vec2(x, y);
            return frame.GetPixel(pixel.x, pixel.y);
        };
        const auto frame = user.Look();
        // The button spans x from -400 to 400 and y from 300 to 500. Its corner is rounded: 2
        // units in from both sides is still background, 15 units in is the button.
        EXPECT_THAT(at(*frame, -398, 498), LooksLike(kBlack));
        EXPECT_THAT(at(*frame, -385, 485), LooksLike(kWhite));
        // The fill reaches 100 beyond the mask on each side, and the mask cuts it off at 50.
        EXPECT_THAT(at(*frame, 40, 40), LooksLike(kBlue));
        EXPECT_THAT(at(*frame, 60, 40), LooksLike(kBlack));
        EXPECT_THAT(at(*frame, 0, -400), LooksLike(kGreen));
        EXPECT_THAT(at(*frame, 42, -400), LooksLike(kRed));

        user.Press(user.CenterOf(user.Get("Wide")));
        // This point is 15 units inside the resting button and shows black while it is pressed.
        // The release below readies the button for the next screen size.
        EXPECT_THAT(at(*user.Look(), -385, 400), LooksLike(kBlack));
        user.Release({0, 0});
    }
}

TEST_F(Output, VectorArtKeepsItsPivotAndAMissingPictureWarnsOnce) {
    const Sprite head = Sprite::Load("Art/Climber/Head");
    EXPECT_NEAR(head.Bounds().min.y, -0.45f, 1e-5f);
    EXPECT_EQ(head.texture->GetPixel(0, 0).a, 0);
    EXPECT_EQ(head.texture->GetPixel(110, 70).a, 1);

    // The first load gives false, so || goes on to the second: two misses, one warning.
    EXPECT_FALSE(Sprite::Load("Art/Nothing") || Sprite::Load("Art/Nothing"));
    EXPECT_THAT(Problems(), ElementsAre("There is no picture at 'Art/Nothing'."));
}

TEST_F(Output, TheRigBlendsToTheHighestPriorityAndFollowsItsTarget) {
    auto& rig = camera.GetGameObject().AddComponent<CameraRig>();
    GameObject::Create("Near").AddComponent<VirtualCamera>().priority = 1;
    auto& far = GameObject::Create("Far").AddComponent<VirtualCamera>();
    far.orthographicSize = 9;
    far.follow = GameObject::Create("Target");
    far.follow->GetTransform().localPosition.y = 10;
    Step();
    EXPECT_EQ(camera.orthographicSize, 5);

    far.priority = 2;
    // Half of a one-second blend: halfway from size 5 to 9 is 7, and halfway from y = 0 to 10 is
    // 5.
    Step(30);
    EXPECT_NEAR(camera.orthographicSize, 7, 0.01f);
    EXPECT_NEAR(camera.View().Center().y, 5, 0.01f);

    StepFor(1s);
    // With the blend over, the view follows its target within one frame: 20 + 9 = 29.
    far.follow->GetTransform().localPosition.y = 20;
    Step();
    EXPECT_FALSE(rig.IsBlending());
    EXPECT_NEAR(camera.View().max.y, 29, 0.01f);
}

TEST_F(Output, ASourceLoopsUnderOneShotsUntilItIsDisabled) {
    auto& source = GameObject::Create("Source").AddComponent<AudioSource>();
    const AudioClip grab = AudioClip::Load("Audio/Tumbak_SFX_Grab_01");
    source.clip = grab;
    source.Play();
    // The clip is longer than 10 frames but over after 13.
    Step(10);
    EXPECT_TRUE(source.IsPlaying());
    Step(3);
    EXPECT_FALSE(source.IsPlaying());

    source.clip = {"Tune", 1};
    source.loop = true;
    source.Play();
    source.PlayOneShot(grab);
    StepFor(2s);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_THAT(user.Noticing().music, ElementsAre("Tune"));

    source.SetEnabled(false);
    // A disabled source drops the one-shot: the two starts of grab below are Play() and the
    // earlier one-shot.
    source.PlayOneShot(grab);
    EXPECT_THAT(user.Noticing().music, IsEmpty());
    EXPECT_THAT(user.Noticing().sounds, ElementsAre(grab.name, "Tune", grab.name));
}

TEST_F(Output, ADisabledSourceHoldsItsClipWhereItIsAndPlaysItOnWhenEnabled) {
    auto& source = GameObject::Create("Source").AddComponent<AudioSource>();
    source.clip = {"Tune", 1};
    source.Play();
    // The clip lasts 1 second: 600 ms play before the source is disabled and 300 after, and the
    // last 200 pass the end. The 2 seconds in between do not count.
    StepFor(600ms);
    source.SetEnabled(false);
    StepFor(2s);
    EXPECT_TRUE(source.IsPlaying());
    source.SetEnabled(true);
    StepFor(300ms);
    EXPECT_TRUE(source.IsPlaying());
    StepFor(200ms);
    EXPECT_FALSE(source.IsPlaying()) << "what was left of it has played";

    source.clip = {"Loop", 1};
    source.loop = true;
    source.Play();
    source.SetEnabled(false);
    EXPECT_THAT(user.Noticing().music, IsEmpty());
    source.SetEnabled(true);
    EXPECT_THAT(user.Noticing().music, ElementsAre("Loop"));
    EXPECT_THAT(user.Noticing().sounds, ElementsAre("Tune", "Loop")) << "neither began again";
}

TEST_F(Output, PlayAndStopOnADisabledSourceAreWhatItDoesWhenEnabled) {
    auto& source = GameObject::Create("Source").AddComponent<AudioSource>();
    source.clip = {"Loop", 1};
    source.loop = true;
    source.SetEnabled(false);
    // Nothing is heard yet, but the source remembers that it should play, and enabling it starts
    // the loop.
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_THAT(user.Noticing().sounds, IsEmpty());
    source.SetEnabled(true);
    EXPECT_THAT(user.Noticing().music, ElementsAre("Loop"));

    source.SetEnabled(false);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.SetEnabled(true);
    EXPECT_THAT(user.Noticing().music, IsEmpty());
}

TEST_F(Output, ADestroyedSourceEndsItsClipAlsoWhenItHoldsIt) {
    // The voices that have begun and not been stopped, held ones included.
    struct Voices final : AudioOutput {
        Voice Play(const AudioClip&, float, bool) override { return *live.insert(++last).first; }
        void Stop(Voice voice) override { live.erase(voice); }
        std::set<Voice> live;
        Voice last = 0;
    };
    const auto voices = std::make_shared<Voices>();
    AudioOutput::Replace(voices);
    for (const bool enabled : {true, false}) {
        GameObject& object = GameObject::Create("Source");
        auto& source = object.AddComponent<AudioSource>();
        source.clip = {"Loop", 1};
        source.loop = true;
        source.Play();
        source.SetEnabled(enabled);
        Destroy(object);
        Step();
        EXPECT_THAT(voices->live, IsEmpty()) << (enabled ? "enabled" : "disabled");
    }
}

TEST(EscapeUrl, LeavesNothingThatCouldEndAQueryValue) {
    // Blanks become +, and ü is escaped as its two UTF-8 bytes, c3 and bc.
    EXPECT_EQ(EscapeUrl("I need... a&b=ü/"), "I+need...+a%26b%3d%c3%bc%2f");
}

}  // namespace
}  // namespace engine
