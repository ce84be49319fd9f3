/*
 * Plays a person by pushing input events into the engine and stepping the harness, and reads the
 * result back from the active scene objects. Lookups by path rest on Find(), whose null makes
 * Get() throw and CanReach() say no. Sounds, haptics and opened links come another way: Attach()
 * installs a Senses as both audio output and device, and it writes into the record that the User
 * shares with it.
 */
#include "tests/support/user/User.h"

#include <map>
#include <ranges>
#include <set>

#include "base/files/Files.h"
#include "base/process/Environment.h"
#include "base/text/Strings.h"
#include "base/text/Unicode.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/Snapshot.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphics.h"

namespace test {

using namespace engine;

namespace {

// A looping voice counts as heard while it is in _loops and not in _held. A clip that plays once
// is only noted in sounds.
class Senses final : public AudioOutput, public Device {
public:
    explicit Senses(std::shared_ptr<User::Noticed> noticed) : _noticed(std::move(noticed)) {}

    Voice Play(const AudioClip& clip, float, bool loop) override {
        _noticed->sounds.push_back(clip.name);
        ++_lastVoice;
        if (loop) _loops[_lastVoice] = clip.name;
        ListMusic();
        return _lastVoice;
    }

    void Stop(Voice voice) override {
        _loops.erase(voice);
        _held.erase(voice);
        ListMusic();
    }

    void Hold(Voice voice) override {
        _held.insert(voice);
        ListMusic();
    }

    void Resume(Voice voice) override {
        _held.erase(voice);
        ListMusic();
    }

    void Vibrate(Haptic kind) override { _noticed->haptics.push_back(kind); }
    void OpenUrl(const std::string& address) override { _noticed->openedUrls.push_back(address); }

private:
    // Rebuilds the list after a change. The map is ordered by voice, so the names come in the
    // order in which the loops began, and a clip that loops twice is listed twice.
    void ListMusic() {
        _noticed->music.clear();
        for (const auto& [voice, name] : _loops)
            if (!_held.contains(voice)) _noticed->music.push_back(name);
    }

    // Shared ownership keeps the record alive if this object outlives the User.
    std::shared_ptr<User::Noticed> _noticed;
    std::map<Voice, std::string> _loops;
    std::set<Voice> _held;
    Voice _lastVoice = 0;
};

// The last name must be the object's own; the others are matched upwards, skipping ancestors that
// do not fit. For Settings/Close, a Close in Panel in Settings drops Close, passes Panel, drops
// Settings and fits.
bool HasPath(const GameObject& object, std::vector<std::string> names) {
    if (object.Name() != names.back()) return false;
    for (const GameObject* above = &object; above && !names.empty(); above = above->Parent())
        if (above->Name() == names.back()) names.pop_back();
    return names.empty();
}

}  // namespace

User::User(AppHarness& app) : _app(app), _onLaunch(app.Restarted.Subscribe([this] { Attach(); })) {
    Attach();
}

void User::Attach() const {
    // A fresh Senses knows no loops, so the music list is emptied to agree with it. The other
    // lists keep their entries across a restart.
    _noticed->music.clear();
    const auto senses = std::make_shared<Senses>(_noticed);
    AudioOutput::Replace(senses);
    Device::Replace(senses);
}

glm::vec2 User::ScreenPoint(float fromLeft, float fromTop) {
    // Screen points count up from the bottom, so fromTop 0 gives the full height.
    return glm::vec2(Screen::Size()) * glm::vec2(fromLeft, 1 - fromTop);
}

GameObject* User::Find(std::string_view path) {
    const auto names = base::Split(path, '/');
    const auto objects = Scenes::ActiveObjects();
    for (GameObject* object : objects | std::views::reverse)
        if (HasPath(*object, names)) return object;
    return nullptr;
}

GameObject& User::Get(std::string_view path) {
    if (GameObject* object = Find(path)) return *object;
    throw base::ArgumentException("Nothing named '" + std::string(path) + "' is shown.");
}

glm::vec2 User::CenterOf(GameObject& object) {
    return Canvas::ToScreen(object) * RectTransform::Of(object).GetRect().Center();
}

bool User::CanReach(std::string_view path) {
    GameObject* object = Find(path);
    // The hit may be a child, such as a button's label, so the walk goes up from it. If something
    // else lies on top, the walk ends at null.
    for (GameObject* hit = object ? EventSystem::ObjectAt(CenterOf(*object)) : nullptr; hit; hit = hit->Parent())
        if (hit == object) return true;
    return false;
}

std::string User::TextOf(std::string_view path) {
    const Text* text = Get(path).GetComponentInChildren<Text>();
    return text ? text->GetText() : "";
}

std::vector<std::string> User::Texts() {
    std::vector<std::string> texts;
    for (const GameObject* object : Scenes::ActiveObjects())
        if (const auto* text = object->GetComponent<Text>()) texts.push_back(text->GetText());
    return texts;
}

void User::Press(glm::vec2 point, int pointer) {
    Input::Push(PointerInput{PointerAction::Down, point, pointer});
    _app.Step();
}

void User::MoveTo(glm::vec2 point, int pointer) {
    Input::Push(PointerInput{PointerAction::Move, point, pointer});
    _app.Step();
}

void User::Release(glm::vec2 point, int pointer) {
    Input::Push(PointerInput{PointerAction::Up, point, pointer});
    _app.Step();
}

void User::TapAt(glm::vec2 point) {
    // Pushed without a step, so that Release() steps once for both events.
    Input::Push(PointerInput{PointerAction::Down, point});
    Release(point);
}

void User::Drag(glm::vec2 from, glm::vec2 to, int frames) {
    Press(from);
    // With 4 frames the moves reach 0.25, 0.5, 0.75 and 1 of the way. Press and release step one
    // more frame each.
    for (int frame = 1; frame <= frames; ++frame) MoveTo(glm::mix(from, to, static_cast<float>(frame) / frames));
    Release(to);
}

void User::TurnWheel(glm::vec2 point, float notches) {
    Input::Push(WheelInput{point, {0, notches}});
    _app.Step();
}

void User::Type(std::string_view text) {
    // One event for each code point, in order, and then a single frame for the whole text.
    for (const char32_t character : base::ToUtf32(text)) {
        if (character == U'\b' || character == U'\n')
            Input::Push(character == U'\b' ? KeyInput::Backspace : KeyInput::Enter);
        else
            Input::Push(TextInput{base::ToUtf8(std::u32string_view(&character, 1))});
    }
    _app.Step();
}

std::shared_ptr<Texture> User::Look() {
    return TakeSnapshot();
}

void User::Screenshot(const std::string& name) {
    const auto folder = base::EnvironmentVariable("TUMBAK_SCREENSHOTS");
    if (!folder) return;
    base::CreateFolder(*folder);
    SavePng(*Look(), base::JoinPath(*folder, name + ".png"));
}

}  // namespace test
