/*
 * Opens a window that shows the text effects below one another, for looking at them by eye. The
 * program registers a scene that builds one line of text for each animation mode and one that is
 * typed in, loads it by name and then runs the frame loop. A helper component keeps changing the
 * scale of the two warped lines while the loop runs.
 */
#include <cmath>

#include "base/process/Global.h"
#include "game/effects/AnimateText.h"
#include "game/effects/VertexAttribute.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/window/FrameLoop.h"
#include "platform/engine/window/Window.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using namespace Brindlewick;
using namespace engine;
using Mode = VertexAttribute::AnimationMode;

constexpr TextStyle kStyle{.size = 0.5f, .color = Color::Hex(0x35224F)};

GameObject& AddText(Scene& scene, const std::string& text, float y) {
    GameObject& object = scene.AddObject(text);
    object.GetTransform().localPosition = {0, y, 0};
    object.AddComponent<WorldText>(text, kStyle).size = {5.4f, 1};
    return object;
}

/// Bends the warped texts back and forth, as a designer trying settings would.
class Bender final : public Component {
public:
    explicit Bender(std::vector<Handle<VertexAttribute>> warps) : _warps(std::move(warps)) {}

private:
    // Rounding to tenths makes the scale move in steps between -0.5 and 1.5 and hold still in
    // between: a sine of 0.84 becomes 0.8 and gives 1.3. The warp bends its text anew when the
    // scale changes, so it gets both changes and pauses. The handles are tested on each frame, in
    // case an effect is gone.
    void Update() override {
        for (const auto& warp : _warps)
            if (warp) warp->CurveScale = 0.5f + std::round(std::sin(static_cast<float>(Time::Now())) * 10) / 10;
    }

    std::vector<Handle<VertexAttribute>> _warps;
};

}  // namespace

int main() {
    CatchQuitSignals();
    // Locals are destroyed in reverse order, so the folder outlives the application that is given
    // its path, and the globals outlive both window and application.
    const test::TemporaryFolder dataFolder;
    const base::GlobalsScope globals;
    Window window("Text effects");
    Application application({.data = TUMBAK_RESOURCES, .persistentData = dataFolder.Path()});
    Scenes::Register("Effects", [](Scene& scene) {
        scene.AddObject("Camera").AddComponent<Camera>().backgroundColor = Color::Hex(0xF8E7C6);
        std::vector<Handle<VertexAttribute>> warps;
        // The eight modes take the heights from 4.2 down to -2.8, which leaves -3.8 for the typed
        // line.
        float y = 4.2f;
        // The first entry names std::pair and so fixes the type for the braced entries after it.
        for (const auto& [text, mode] : {std::pair{"Colours cycle", Mode::VertexColor},
                                         {"Gradients climb", Mode::UiVertexColor},
                                         {"A wave travels", Mode::Wave},
                                         {"Jittery letters", Mode::Jitter},
                                         {"Warped in depth", Mode::Warp},
                                         {"Warped lines", Mode::WarpUI},
                                         {"Dangling words", Mode::Dangling},
                                         {"Turning reveal", Mode::Reveal}}) {
            auto& effect = AddText(scene, text, y).AddComponent<VertexAttribute>();
            effect.MeshAnimationMode = mode;
            // The curve and the jitter are in world units, which are large beside these letters.
            effect.CurveScale = mode == Mode::Wave ? 0.15f : mode == Mode::Jitter ? 0.12f : 1;
            if (mode == Mode::Warp || mode == Mode::WarpUI) warps.emplace_back(effect);
            y -= 1;
        }
        auto& typing = AddText(scene, "", y).AddComponent<AnimateText>();
        typing.Text = "Typed in one by one";
        typing.CharactersPerSecond = 6;
        // Comes after the loop, as the component is handed the list of warps that the loop fills.
        scene.AddObject("Bender").AddComponent<Bender>(warps);
    });
    Scenes::Load("Effects");
    RunFrameLoop(application, window);
}
