#include <thread>

#include "base/text/Strings.h"
#include "platform/engine/scene/Resources.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/AppTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes each callback into a journal, and runs `action` inside the one named `trigger`.
struct Probe : Component {
    explicit Probe(std::shared_ptr<std::vector<std::string>> lines) : journal(std::move(lines)) {}

    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    void Note(const std::string& callback) {
        if (callback == trigger) action(*this);
        journal->push_back(GetGameObject().Name() + "." + callback);
    }

    std::shared_ptr<std::vector<std::string>> journal;
    std::string trigger;
    std::function<void(Probe&)> action;
};

class SceneObjects : public test::AppTest {
protected:
    Probe& AddProbe(GameObject& object) { return object.AddComponent<Probe>(_journal); }
    std::string TakeJournal() { return base::Join(std::exchange(*_journal, {}), " "); }

    void RegisterScene(const std::string& name) {
        Scenes::Register(name, [this, name](Scene& scene) { AddProbe(scene.AddObject(name)); });
    }

private:
    std::shared_ptr<std::vector<std::string>> _journal = std::make_shared<std::vector<std::string>>();
};

TEST_F(SceneObjects, GoThroughTheirCallbacksInOrder) {
    const Prefab prefab("unnamed", [&](GameObject& root) {
        AddProbe(root);
        AddProbe(root.AddChild("b"));
        root.SetName("a");
    });
    EXPECT_TRUE(prefab.Prototype().GetComponent<Probe>());
    const Handle root = prefab.Instantiate();
    EXPECT_EQ(TakeJournal(), "a.awake b.awake a.enable b.enable");

    Step();
    EXPECT_EQ(TakeJournal(), "a.start b.start a.update b.update a.late b.late");

    root->FindChild("b")->SetActive(false);
    App().SetPaused(true);
    Step();
    App().SetPaused(false);
    EXPECT_EQ(TakeJournal(), "b.disable a.pause a.resume");

    Destroy(root);
    EXPECT_TRUE(root);
    Step();
    EXPECT_EQ(TakeJournal(), "a.update a.late a.disable a.destroy b.destroy");
    EXPECT_FALSE(root);
    EXPECT_THROW(root->Name(), base::NullReferenceException);
}

TEST_F(SceneObjects, MayDestroyThemselvesOrTheirParentInsideAnyCallback) {
    for (const bool parent : {false, true}) {
        for (const char* callback : {"awake", "enable", "start", "update", "late", "disable", "destroy"}) {
            const Handle root = Prefab("root", [&](GameObject& object) {
                                    Probe& probe = AddProbe(object.AddChild("a"));
                                    probe.trigger = callback;
                                    probe.action = [parent](Probe& self) {
                                        GameObject& own = self.GetGameObject();
                                        DestroyImmediate(parent ? own.Parent() : &own);
                                    };
                                }).Instantiate();
            Step();
            if (root) DestroyImmediate(root->FindChild("a"));
            Step();

            const std::string journal = TakeJournal();
            EXPECT_THAT(base::Split(journal, ' '), testing::Contains("a.destroy").Times(1)) << journal;
            EXPECT_EQ(!root, parent) << callback;
        }
    }
    EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(SceneObjects, AnExceptionIsLoggedAndTheFrameGoesOn) {
    Probe& thrower = AddProbe(GameObject::Create("a"));
    thrower.trigger = "update";
    thrower.action = [](Probe&) { throw base::Exception("oops"); };
    AddProbe(GameObject::Create("b"));
    Step();
    EXPECT_THAT(TakeJournal(), testing::EndsWith("b.update a.late b.late"));
    EXPECT_THAT(Problems(), ElementsAre("Exception: oops"));
}

TEST_F(SceneObjects, ScenesLoadInRequestOrderAndSpareWhatIsKept) {
    for (const char* name : {"boot", "game", "extra"}) RegisterScene(name);
    Scenes::Load("boot");
    const Handle kept = GameObject::Create("kept");
    kept->AddChild("child").KeepAcrossLoads();
    TakeJournal();

    const auto game = Scenes::LoadAsync("game");
    const auto extra = Scenes::LoadAsync("extra", LoadSceneMode::Additive);
    EXPECT_FALSE(Scenes::LoadAsync("unknown"));
    EXPECT_FALSE(game->IsDone());
    Step();

    EXPECT_TRUE(extra->IsSucceeded());
    EXPECT_THAT(TakeJournal(), testing::StartsWith("boot.disable boot.destroy game.awake game.enable extra.awake"));
    EXPECT_THAT(Scenes::OpenSceneNames(), ElementsAre("game", "extra"));
    EXPECT_EQ(Scenes::FindObject("child"), kept->FindChild("child"));

    Quit();
    EXPECT_EQ(TakeJournal(), "game.pause extra.pause extra.disable extra.destroy game.disable game.destroy");
}

TEST_F(SceneObjects, ASceneWakesOnlyWhenItIsWholeAndAFailedOneLeavesNothing) {
    Resources::RegisterPrefab("Prefabs/a", [&](GameObject& root) { AddProbe(root); });
    Scenes::Register("broken", [&](Scene& scene) {
        Resources::LoadPrefab("Prefabs/a").Instantiate();
        Resources::LoadPrefab("Prefabs/a").Instantiate(&scene.AddObject("holder"));
        Resources::LoadPrefab("Prefabs/missing").Instantiate();
    });
    const auto load = Scenes::LoadAsync("broken");
    Step();
    EXPECT_THROW(load->Result(), base::NullReferenceException);
    EXPECT_EQ(TakeJournal(), "");
    EXPECT_THAT(Scenes::ActiveObjects(), IsEmpty());
}

TEST_F(SceneObjects, KeepTheirPlaceUnderATurnedMirroredParentAndTheirOrderAmongSiblings) {
    GameObject& parent = GameObject::Create("parent");
    parent.GetTransform().localPosition = {10, 0, 0};
    parent.GetTransform().localRotation = RotationZ(90);
    parent.GetTransform().localScale = {-2, 2, 2};
    parent.AddChild("first");

    GameObject& child = GameObject::Create("child");
    Transform& transform = child.GetTransform();
    transform.localPosition = {10, 4, 0};
    transform.localRotation = RotationZ(30);
    child.SetParent(&parent);
    EXPECT_NEAR(transform.localPosition.x, -2, 1e-4);
    EXPECT_NEAR(glm::distance(transform.TransformPoint({2, 0, 0}), {10 + std::sqrt(3.0f), 5, 0}), 0, 1e-4);

    transform.RotateAround({10, 0, 0}, {0, 0, 1}, 90);
    EXPECT_NEAR(glm::distance(transform.Position(), {6, 0, 0}), 0, 1e-4);
    EXPECT_NEAR(AngleZ(transform.Rotation()), 120, 1e-3);

    child.SetSiblingIndex(0);
    EXPECT_EQ(parent.Child(1).Name(), "first");
    EXPECT_THROW(parent.SetParent(&child), base::ArgumentException);
}

TEST_F(SceneObjects, AreFoundDepthFirstWithTheKeptOnesLastAndNoneBelowAnInactiveOne) {
    GameObject& kept = GameObject::Create("kept");
    kept.KeepAcrossLoads();
    kept.SetTag("rock");
    Scenes::Register("Level", [](Scene& scene) {
        GameObject& root = scene.AddObject("root");
        root.AddChild("first").AddChild("deep").SetTag("rock");
        GameObject& hidden = root.AddChild("hidden");
        hidden.AddChild("under hidden").SetTag("rock");
        hidden.SetActive(false);
        root.AddChild("last").SetTag("rock");
    });
    Scenes::Load("Level");

    const auto names = [](const std::vector<GameObject*>& objects) {
        std::vector<std::string> found;
        for (const GameObject* object : objects) found.push_back(object->Name());
        return found;
    };
    EXPECT_THAT(names(Scenes::ActiveObjects()), ElementsAre("root", "first", "deep", "last", "kept"));
    std::vector<GameObject*> rocks{&kept};  // What it held before is replaced.
    Scenes::FindObjectsWithTag("rock", rocks);
    EXPECT_THAT(names(rocks), ElementsAre("deep", "last", "kept"));
}

base::Task<> NoteWhenDone(Probe& probe, base::Task<> task) {
    co_await probe.Await(task);
    probe.Note(MainThread::IsCurrent() ? "main" : "elsewhere");
}

TEST_F(SceneObjects, AnAwaitResumesOnTheMainThreadAndOnlyWhileItsComponentLives) {
    const base::TaskCompletionSource<> source;
    for (const char* name : {"a", "b"}) {
        Probe& probe = AddProbe(GameObject::Create(name));
        probe.SetEnabled(false);
        NoteWhenDone(probe, source.GetTask());
    }
    std::thread([&] { source.TrySetResult(); }).join();
    DestroyImmediate(Scenes::FindObject("a"));
    TakeJournal();

    Step();
    EXPECT_EQ(TakeJournal(), "b.main");
}

}  // namespace
}  // namespace engine
