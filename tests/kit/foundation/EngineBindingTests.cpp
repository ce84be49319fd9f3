/*
 * Checks what ties the kit to the engine: log forwarding, the callback bridge for plugins and the
 * walk over scene objects. The bridge is a component reached through Instance(), and the tests
 * expect its IDs to count from 1, so each needs a bridge of its own.
 */
#include "kit/foundation/engine/GameObjectUtil.h"
#include "kit/foundation/engine/LogCallbackForwarder.h"
#include "kit/foundation/engine/PluginCallbackBridge.h"
#include "kit/logger/Log.h"
#include "tests/support/AppTest.h"

namespace Qorva {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

using EngineBindingTest = test::AppTest;

TEST_F(EngineBindingTest, ForwardsTheEnginesLinesButNotTheKitsOwn) {
    const LogCallbackForwarder forwarder;
    const auto forwarding =
        engine::Console::MessageReceived().Subscribe([&](const auto& message) { forwarder.Handler(message); });
    engine::Console::Warning("low on chalk");
    Qorva::Log<LogName<"Kit">>::Error("own");

    // The first entry is the engine's line and the second its forwarded copy; the kit's error
    // appears once, with no copy.
    EXPECT_THAT(Log(), ElementsAre("low on chalk", EndsWith("LogCallbackForwarder] WARN: low on chalk\n"),
                                   EndsWith("[Kit] ERROR: own")));
}

TEST_F(EngineBindingTest, TheBridgeDeliversAnAnswerOnceUnlessAskedToKeepTheCallback) {
    auto& bridge = PluginCallbackBridge::Instance();
    std::vector<PluginCallbackResult> results;
    const auto keep = [&](const PluginCallbackResult& result) { results.push_back(result); };
    EXPECT_EQ(bridge.RegisterPluginCallback(keep), "1");
    EXPECT_EQ(bridge.RegisterCallback(keep, true), "2");

    // The first answer uses up callback 1, so the second, whose numeric ID is matched as text,
    // finds nobody, and its data stays out of the log. Callback 2 was registered to be kept and
    // takes two answers; an error given as an array is read as none. The last two answers carry no
    // ID and reach nobody.
    for (const char* answer : {R"({"callbackId":"1","data":{"n":1}})", R"({"callbackId":1,"data":{"token":"hush"}})",
                               R"({"callbackId":"2","data":"a","error":[1]})", R"({"callbackId":"2"})", "[]", "{}"})
        bridge.InvokeCallback(answer);

    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].DataAsDictionary() && !results[0].Data() && !results[0].HasError());
    EXPECT_EQ(results[1].AsJsonString(), R"({"callbackId":"2","data":"a","error":null})");
    EXPECT_THAT(Problems(), ElementsAre(AllOf(HasSubstr("ID 1 cannot be found"), Not(HasSubstr("hush"))),
                                        HasSubstr("Could not deserialize"), HasSubstr("CallbackId was null.")));
    EXPECT_TRUE(bridge.UnregisterCallback("2"));
    EXPECT_FALSE(bridge.UnregisterCallback("2"));
}

TEST_F(EngineBindingTest, TheBridgeRefusesEmptyCallbacksAndTooMany) {
    auto& bridge = PluginCallbackBridge::Instance();
    EXPECT_FALSE(bridge.RegisterPluginCallback(nullptr));
    EXPECT_FALSE(bridge.RegisterCallback(nullptr));
    // The refused nulls used up no ID, so 1024 is the last callback accepted and the 1025th is
    // turned away.
    for (int i = 0; i < 1025; ++i) bridge.RegisterCallback([](const auto&) {});
    EXPECT_TRUE(bridge.UnregisterCallback("1024"));
    EXPECT_FALSE(bridge.UnregisterCallback("1025"));
}

TEST_F(EngineBindingTest, ADuplicateBridgeGoesWithoutTakingTheLiveOneAlong) {
    const engine::Handle live = &PluginCallbackBridge::Instance();
    const engine::Handle duplicate = &engine::GameObject::Create("Duplicate");
    // The extra bridge takes its object with it by the next frame, while Instance() still gives
    // the first.
    duplicate->AddComponent<PluginCallbackBridge>();
    Step();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(&PluginCallbackBridge::Instance(), live.Get());

    // Once the live bridge is gone, Instance() must give a new one, not the destroyed one.
    engine::DestroyImmediate(live->GetGameObject());
    EXPECT_FALSE(PluginCallbackBridge::Instance().IsDestroyed());
}

TEST_F(EngineBindingTest, WalksInactiveObjectsTooDepthFirst) {
    auto& parent = engine::GameObject::Create("parent");
    // AddChild returns the child, so A1 lies under A and SetActive applies to A1 alone.
    parent.AddChild("A").AddChild("A1").SetActive(false);
    parent.AddChild("B");
    std::vector<std::string> names;
    GameObjectUtil::RecurseGameObjects(parent, [&](engine::GameObject& object) { names.push_back(object.Name()); });
    EXPECT_THAT(names, ElementsAre("parent", "A", "A1", "B"));
}

}  // namespace
}  // namespace Qorva
