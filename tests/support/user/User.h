// User: the person in front of an app that has no display. They tap, drag and type, and see, hear and feel the result.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/device/Device.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/GameObject.h"
#include "tests/support/AppHarness.h"

namespace test {

/// Make it before anything plays a sound; it stays through the harness's Restart(). Every action goes through the
/// engine's input and steps the frames that it takes. Controls only react if the scene has an event system.
class User {
public:
    explicit User(AppHarness& app);

    /// The screen point at those fractions of the width from the left, and of the height from the top.
    static glm::vec2 ScreenPoint(float fromLeft, float fromTop);

    /// The last active object whose path ends in these names, such as "Play" or "Settings/Close"; the names may have
    /// others between them. Null when there is none.
    static engine::GameObject* Find(std::string_view path);
    /// The same, but throws base::ArgumentException when there is none.
    static engine::GameObject& Get(std::string_view path);
    /// The screen point in the middle of a UI object.
    static glm::vec2 CenterOf(engine::GameObject& object);
    /// Whether there is such an object, and a press in its middle would land on it.
    static bool CanReach(std::string_view path);
    /// Of the first label on or below that object.
    static std::string TextOf(std::string_view path);
    /// Of all active labels.
    static std::vector<std::string> Texts();

    void Press(glm::vec2 point, int pointer = engine::kMousePointer);
    void MoveTo(glm::vec2 point, int pointer = engine::kMousePointer);
    void Release(glm::vec2 point, int pointer = engine::kMousePointer);
    /// Press and release, in one frame.
    void TapAt(glm::vec2 point);
    /// Whatever lies on top there gets the tap.
    void Tap(engine::GameObject& object) { TapAt(CenterOf(object)); }
    void Tap(std::string_view path) { Tap(Get(path)); }
    void Drag(glm::vec2 from, glm::vec2 to, int frames = 10);
    /// Negative notches scroll down.
    void TurnWheel(glm::vec2 point, float notches);
    /// "\b" is Backspace and "\n" is Enter.
    void Type(std::string_view text);

    /// The current frame.
    static std::shared_ptr<engine::Texture> Look();
    /// Writes the current frame to "<name>.png" in the folder that TUMBAK_SCREENSHOTS names, if that is set.
    static void Screenshot(const std::string& name);

    /// What they have noticed. A test may clear any of it.
    struct Noticed {
        /// The names of the clips that began, music included.
        std::vector<std::string> sounds;
        /// The names of the looping clips that are heard: neither stopped nor held.
        std::vector<std::string> music;
        std::vector<engine::Haptic> haptics;
        std::vector<std::string> openedUrls;
    };
    Noticed& Noticing() { return *_noticed; }

private:
    void Attach() const;

    AppHarness& _app;
    std::shared_ptr<Noticed> _noticed = std::make_shared<Noticed>();
    base::Subscription _onLaunch;
};

}  // namespace test
