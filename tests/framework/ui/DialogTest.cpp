/*
 * Checks the life of a dialog from request to pool: a controller asks for its prefab, the view is
 * loaded during a later step, configured and put on the canvas, and on removal goes to the pool or
 * is destroyed. The note tests follow that path through one string of recorded calls, so the order
 * of the hooks is checked along with their number. The settings tests run a full dialog through
 * taps and compare its switches with the audio and preference state behind them.
 */
#include "framework/ui/dialogs/UIRoot.h"
#include "framework/ui/settings/UISettingsControllerBase.h"
#include "platform/engine/scene/Resources.h"
#include "platform/engine/ui/Builders.h"
#include "tests/framework/StartUpTest.h"
#include "tests/support/Pinned.h"
#include "tests/support/user/User.h"

namespace {

using namespace VeskEngineCore;
using namespace engine;
using namespace testing;
using test::User;

// Each hook appends a word to calls, and the other fields let a test choose the prefab, the
// pooling and a failure without a new class.
struct NoteController final : DialogControllerBase<DialogViewBase> {
    using DialogControllerBase::DialogControllerBase;

    bool DisableOnHide() const override { return pooled; }
    std::string GetDialogViewPrefabPath() const override { return path; }
    void ConfigureView() override {
        // The word is written before the throw, so a failed configuration still leaves its trace.
        calls += "configure ";
        if (failsToConfigure) throw base::Exception("cannot");
    }
    void OnRemoveDialog() override { calls += "removed "; }

    std::string path = "UI/Note";
    bool pooled = true;
    bool failsToConfigure = false;
    std::string calls;
};

// A shown dialog holds its controller, so a controller outside a shared_ptr, or a copy of one, would throw when
// presented.
static_assert(!std::is_default_constructible_v<NoteController>);
static_assert(test::Pinned<NoteController>);

struct DialogTest : test::StartUpTest {
    void SetUp() override {
        StartUp();
        Resources::RegisterPrefab("UI/Note", [](GameObject& root) { root.AddComponent<DialogViewBase>(); });
    }

    static DialogViewPool& Pool() { return UIRoot::Instance()->GetDialogViewPool(); }
    static int NumPooled() { return Pool().GetGameObject().ChildCount(); }
    void Present() {
        // The callback writes to the same string as the hooks, which shows that it comes after
        // ConfigureView.
        note->PresentDialog(nullptr, [this] { note->calls += "callback "; });
    }

    std::shared_ptr<NoteController> note = DialogController::Create<NoteController>();
};

// Three requests, two while loading and one while shown, yield one view, one "configure" and one
// "callback".
TEST_F(DialogTest, LoadsItsViewOnceAndThenReusesItAtOnce) {
    Present();
    Present();
    EXPECT_FALSE(note->IsShowingDialog());
    Step();
    Present();
    EXPECT_EQ(Canvas().ChildCount(), 1);
    DialogViewBase& view = note->View();

    // Only the first of these three calls may take effect: a second "removed" or a second entry in
    // the pool would fail the checks below.
    note->RemoveDialog();
    note->RemoveDialog();
    view.Hide();
    EXPECT_FALSE(view.GetGameObject().IsActiveSelf());
    EXPECT_EQ(NumPooled(), 1);

    // No step follows this call, because a pooled view needs no loading. It is configured again
    // for its new showing.
    Present();
    EXPECT_EQ(&note->View(), &view);
    EXPECT_EQ(view.GetGameObject().Parent(), &Canvas());
    EXPECT_EQ(note->calls, "configure callback removed configure callback ");
    // The single pooled view is back on the canvas, so the pool has something left only if the
    // view was added more than once.
    EXPECT_EQ(Pool().TryGetDialogViewFromPool("UI/Note", Canvas()), nullptr) << "it was pooled twice";
}

// Removal is reported even though nothing was configured yet. The step then completes the second
// request alone: one "configure", one view.
TEST_F(DialogTest, RemovingWhileLoadingCancelsThatPresentationOnly) {
    Present();
    note->RemoveDialog();
    Present();
    Step();

    EXPECT_EQ(note->calls, "removed configure callback ");
    EXPECT_EQ(Canvas().ChildCount(), 1);
    EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(DialogTest, KeepsItsControllerAliveUntilItIsRemovedOrDestroyed) {
    for (const bool removes : {true, false}) {
        note = DialogController::Create<NoteController>();
        note->pooled = false;
        note->PresentDialog();
        // The exchange empties the fixture's pointer and leaves a weak one, so from here only the
        // dialog itself can keep the controller alive.
        const std::weak_ptr weak = std::exchange(note, nullptr);
        Step();
        ASSERT_FALSE(weak.expired());

        if (removes)
            weak.lock()->RemoveDialog();
        else
            Destroy(Canvas().Child(0));
        Step();
        EXPECT_TRUE(weak.expired());
        // Counts cannot be negative, so a sum of 0 means that neither the canvas nor the pool kept
        // the view, as pooled is false.
        EXPECT_EQ(Canvas().ChildCount() + NumPooled(), 0);
    }
}

TEST_F(DialogTest, AFailedPresentationLeavesNothingShownAndCanBeRepeated) {
    Resources::RegisterPrefab("UI/NoView", [](GameObject&) {});
    // The cases fail at successive stages: no such prefab, a prefab without the view component,
    // and a view whose configuration throws.
    for (const auto& [path, reason] : {std::pair{"UI/Missing", "should not be null"},
                                       {"UI/NoView", "Dialog Prefab should be a DialogViewBase | prefabPath=UI/NoView"},
                                       {"UI/Note", "cannot"}}) {
        note->path = path;
        // Set for all three cases, but it matters only in the last, as the first two fail before
        // ConfigureView is reached.
        note->failsToConfigure = true;
        Present();
        Step();
        EXPECT_THAT(Problems(), Contains(HasSubstr(reason)));
        EXPECT_EQ(Canvas().ChildCount(), 0);
    }
    // Just the third case got as far as the hooks, and its failure also ran OnRemoveDialog.
    EXPECT_EQ(note->calls, "configure removed ");
}

TEST_F(DialogTest, ThePoolHandsOutTheOldestViewAndDestroysItWhenFull) {
    std::vector<Handle<DialogViewBase>> views;
    // The pool keeps 20 views, so the 21st pushes out views[0]. That one has a path of its own:
    // "other" alone has just 20 entries, so the limit must count all paths together.
    for (int i = 0; i < 21; ++i) {
        views.emplace_back(Canvas().AddChild("View").AddComponent<DialogViewBase>());
        Pool().AddDialogViewToPool(i == 0 ? "first" : "other", *views.back());
    }
    Step();

    EXPECT_FALSE(views[0]);
    EXPECT_EQ(NumPooled(), 20);
    // With views[0] gone, views[1] is the oldest entry under "other".
    EXPECT_EQ(Pool().TryGetDialogViewFromPool("other", Canvas()), views[1].Get());
}

struct SettingsController final : UISettingsControllerBase<UISettingsViewBase> {
    using UISettingsControllerBase::UISettingsControllerBase;

    std::string GetDialogViewPrefabPath() const override { return "UI/Settings"; }
};

// Builds the smallest settings prefab that the view accepts. The object names are the ones the
// tests tap and look up.
void BuildSettings(GameObject& root) {
    root.AddComponent<LinearLayout>(Axis::Vertical);
    const auto button = [&](const char* name) -> Button& { return AddButton(root, name, "", {}); };
    const auto toggle = [&](const char* name) -> auto& {
        return AddRect(root, name, {}).AddComponent<UIToggleStateButton>();
    };
    // Braced initialisers run from left to right, so the children are created in the order written
    // here. The parts are matched by position, so a new one must go in its proper place.
    root.AddComponent<UISettingsViewBase>(UISettingsViewBase::Parts{AddLabel(root, "Qid", "", {}, {}),
                                                                    {nullptr, button("Close")},
                                                                    toggle("Volume"),
                                                                    toggle("Music"),
                                                                    toggle("Haptics"),
                                                                    button("Contact"),
                                                                    button("Terms"),
                                                                    button("Privacy")});
    Place(root, Placement::Fill());
}

struct SettingsTest : test::StartUpTest {
    void SetUp() override {
        StartUp();
        Resources::RegisterPrefab("UI/Settings", BuildSettings);
        Open();
    }

    void Open() {
        // The test keeps no pointer to the controller. The presented dialog holds it.
        DialogController::Create<SettingsController>()->PresentDialog();
        Step(2);
    }
    // Reads the state of the button itself, so a test can compare what is shown with what the
    // audio controller says.
    static bool ShowsOn(const char* name) { return User::Get(name).GetComponent<UIToggleStateButton>()->IsOn(); }

    User user{*this};
};

TEST_F(SettingsTest, TheAllSoundButtonDecidesByBothSwitchesSoItAlwaysShowsWhatIsOn) {
    const auto audio = AudioController::Instance();
    // Each row starts from the state the row before left, beginning with both on. Volume switches
    // both off only when both are on: after Music is tapped off, the first Volume tap gives true
    // and true, the next false and false. The rows cannot be reordered.
    for (const auto& [button, music, effects] : {std::tuple{"Music", false, true},
                                                 {"Volume", true, true},
                                                 {"Volume", false, false},
                                                 {"Music", true, false},
                                                 {"Volume", true, true}}) {
        user.Tap(button);
        EXPECT_EQ(audio->IsMusicOn(), music);
        EXPECT_EQ(audio->IsSFXOn(), effects);
        EXPECT_EQ(ShowsOn("Music"), music);
        EXPECT_EQ(ShowsOn("Volume"), music && effects);
    }
}

TEST_F(SettingsTest, AReusedViewStartsFromTheStoredStateWithOneListener) {
    EXPECT_EQ(User::TextOf("Qid"), "9000012345");
    EXPECT_TRUE(ShowsOn("Haptics"));
    user.Tap("Close");
    EXPECT_FALSE(User::Find("Settings"));

    // Changed while the dialog is closed, so the reused view must read the setting again. A stored
    // 2 shows as off and 1 as on.
    Application::Preferences().SetInt("settings-haptics", 2);
    Open();
    EXPECT_FALSE(ShowsOn("Haptics"));
    // A listener left over from the first opening would also act on this single tap.
    user.Tap("Haptics");
    EXPECT_EQ(Application::Preferences().GetInt("settings-haptics"), 1);
}

TEST_F(SettingsTest, OpensTheMailAndTheLegalPages) {
    for (const char* button : {"Contact", "Terms", "Privacy"}) user.Tap(button);
    // ElementsAre fixes the order and the number too, so each tap opens one address.
    EXPECT_THAT(user.Noticing().openedUrls,
                ElementsAre("mailto:support@example.com?subject=Support+Request&body=I+need+help+with...",
                            "https://www.example.com/terms-of-service/", "https://www.example.com/privacy-policy/"));
}

}  // namespace
