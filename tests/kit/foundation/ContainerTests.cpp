/*
 * Builds containers from a Qdk::Builder and checks how they make, hand out and dispose of
 * services, how modules pull in their prerequisites, and how types are found by name. Services
 * made through SetNoting write to the journal that the fixture owns, so a test compares the
 * journal with the expected sequence of events. Registrations go to the builder first, Build turns
 * them into a container, and failures that the container swallows are read back through
 * Problems().
 */
#include "kit/foundation/container/CoreModules.h"
#include "kit/foundation/dispatch/EngineThreadDispatcher.h"
#include "kit/foundation/dispatch/SingleThreadDispatcher.h"
#include "kit/foundation/lifecycle/ApplicationLifecycle.h"
#include "kit/foundation/preferences/EnginePreferences.h"
#include "kit/foundation/util/ReflectionHelper.h"
#include "tests/support/AppTest.h"

namespace Qorva {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StrEq;
using testing::ThrowsMessage;

using Journal = std::vector<std::string>;

struct Base {
    virtual ~Base() = default;
};
struct A : Base {};
struct B : Base {};

/// Disposable, though the type that it is registered under does not say so.
template <typename T>
struct Noting : T, Disposable {
    Noting(Journal& notes, std::string noteName) : journal(notes), name(std::move(noteName)) {
        journal.push_back("make " + name);
    }
    // The note is written before the throw, so that a failing disposal still shows its place in
    // the order.
    void OnDispose() override {
        journal.push_back("dispose " + name);
        if (name == "bad") throw base::Exception("stuck");
    }

    Journal& journal;
    std::string name;
};

class ContainerTest : public test::AppTest {
protected:
    // TNeeds are resolved from left to right before the service itself is made, so their notes
    // come first. With no needs the fold expands to nothing and qdk goes unused.
    template <typename T, typename... TNeeds>
    void SetNoting(const std::string& name) {
        builder.SetFactory<T>([this, name]([[maybe_unused]] const Qdk::Initializer& qdk) {
            (qdk.Get<TNeeds>(), ...);
            return std::make_shared<Noting<T>>(journal, name);
        });
    }

    std::function<void()> Note(const std::string& text) {
        return [this, text] { journal.push_back(text); };
    }

    // Declared before the builder and so destroyed after it, since the factories and the services
    // they make refer to it.
    Journal journal;
    Qdk::Builder builder{{.appId = "17", .appVersion = "1.0"}};
};

// The second registration of A replaces the factory but keeps its place before Base, so the build
// makes b for A's sake, then bad, then base. Disposal runs backwards, and the actions of A run
// before A's own OnDispose, the latest first. Neither the throwing action nor the throwing
// OnDispose stops what follows; both are reported.
TEST_F(ContainerTest, CreatesNeedsFirstAndDisposesInReverseWhateverFails) {
    SetNoting<A>("replaced");
    SetNoting<Base>("base");
    SetNoting<B>("b");
    SetNoting<A, B>("bad");
    builder.OnDispose<A>(Note("first action"));
    builder.OnDispose<A>([] { throw base::Exception("failing action"); });
    builder.OnDispose<A>(Note("last action"));
    builder.OnDispose<int>(Note("action of nothing"));

    Qdk qdk = builder.Build();
    EXPECT_EQ(qdk.Get<QdkSettings>()->appId, "17");
    const std::weak_ptr<B> b = qdk.Get<B>();
    qdk.Dispose();
    qdk.Dispose();

    EXPECT_THAT(journal, ElementsAre("make b", "make bad", "make base", "dispose base", "last action", "first action",
                                     "dispose bad", "dispose b"));
    EXPECT_TRUE(b.expired());
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("during registered disposal action A of Noting<"),
                                        HasSubstr("failing"), HasSubstr("during disposal A of"), HasSubstr("stuck")));
    EXPECT_THAT([&] { qdk.Get<B>(); },
                ThrowsMessage<base::Exception>(
                    StrEq("Attempting to get B which has not been registered with set or set factory")));
}

// Base was registered first and is already made when A asks for B and B asks for A again. The
// failed build leaves it undisposed, so a service must not count on OnDispose after a build that
// threw.
TEST_F(ContainerTest, ACycleFailsTheBuildAndDisposesNothing) {
    SetNoting<Base>("base");
    SetNoting<A, B>("a");
    SetNoting<B, A>("b");
    EXPECT_THAT([&] { builder.Build(); },
                ThrowsMessage<base::Exception>(StrEq("Cycle detected when executing factory for A\nB -> A -> A")));
    EXPECT_THAT(journal, ElementsAre("make base"));
    EXPECT_THROW(builder.SetFactory<A>(nullptr), base::ArgumentNullException);
}

// Each decorator receives what the one before it returned: x becomes x1, then x12. A service
// registered as null still has its disposal actions run.
TEST_F(ContainerTest, DecoratorsReplaceTheInstanceInOrderAndANullServiceIsDisposedSafely) {
    builder.Set<std::string>(std::make_shared<std::string>("x"));
    for (const char* suffix : {"1", "2"})
        builder.AddDecorator<std::string>(
            [suffix](const Qdk::Initializer&, auto text) { return std::make_shared<std::string>(*text + suffix); });
    builder.Set<A>(nullptr);
    builder.OnDispose<A>([] { throw base::Exception("oops"); });

    Qdk qdk = builder.Build();
    EXPECT_EQ(*qdk.Get<std::string>(), "x12");
    EXPECT_EQ(qdk.Get<A>(), nullptr);
    qdk.Dispose();
    EXPECT_THAT(Problems().front(), HasSubstr("action A of <null>: oops"));
}

TEST_F(ContainerTest, AnInitializerKeptByAServiceOutlivesTheBuildWithoutHoldingTheContainer) {
    struct Keeper {
        Qdk::Initializer qdk;
    };
    const base::Event<> event;
    SetNoting<A>("a");
    builder.SetFactory<Keeper>([&](const Qdk::Initializer& qdk) {
        // Keep ties the subscription to the container: Dispose ends it, which is why the event has
        // no handlers afterwards.
        qdk.Keep<Keeper>(event.Subscribe([qdk] { qdk.Get<A>(); }));
        return std::make_shared<Keeper>(Keeper{qdk});
    });

    std::optional<Qdk> qdk = builder.Build();
    const auto keeper = qdk->Get<Keeper>();
    EXPECT_EQ(keeper->qdk.Get<A>(), qdk->Get<A>());
    EXPECT_TRUE(event.HasHandlers());
    qdk->Dispose();
    EXPECT_FALSE(event.HasHandlers());

    // After Dispose the initializer still works and makes A anew. That instance belongs to the
    // container and goes when the container is destroyed; from then on the initializer throws.
    const std::weak_ptr<A> anew = keeper->qdk.Get<A>();
    EXPECT_THAT(journal, ElementsAre("make a", "dispose a", "make a"));
    qdk.reset();
    EXPECT_TRUE(anew.expired());
    EXPECT_THROW(keeper->qdk.Get<A>(), base::ObjectDisposedException);
}

struct Egg;
// Hen and Egg require each other, which Register tolerates. Both set the string, and the result
// "hen" shows that Egg's Init ran first, as the prerequisite of the module registered first.
struct Hen final : Qdk::Dependency<Egg> {
    void Init(Qdk::Builder& builder) override { builder.Set<std::string>(std::make_shared<std::string>("hen")); }
    // Each row names a type and the one it calls for when it is registered. A third value of false
    // turns the demand into a warning. The row spelled EGG still applies to Egg, and the Fox row
    // stays silent because no Fox is registered.
    std::vector<Qdk::DependencyUnion> DependencyUnions() const override {
        return {{"Farm.EGG", "Farm.Kitchen.Pan", false}, {"Farm.Egg", "Farm.Yard.Nest"}, {"Wood.Fox", "Farm.Fence"}};
    }
};
struct Egg final : Qdk::Dependency<Hen> {
    void Init(Qdk::Builder& builder) override { builder.Set<std::string>(std::make_shared<std::string>("egg")); }
};
struct Nest final : Qdk::Dependency<> {
    void Init(Qdk::Builder&) override {}
};

struct Counted final : Qdk::Dependency<> {
    Counted() { ++made; }
    void Init(Qdk::Builder&) override {}
    // Shared by the whole process, so a test must reset it before counting.
    static inline int made = 0;
};
struct NeedsCounted final : Qdk::Dependency<Counted> {
    void Init(Qdk::Builder&) override {}
};

TEST_F(ContainerTest, AModuleIsMadeOnlyWhenItIsNotRegisteredYet) {
    Counted::made = 0;
    builder.Register<Counted>();
    builder.Register<Counted>();
    builder.Register<NeedsCounted>();
    EXPECT_EQ(Counted::made, 1);
}

TEST_F(ContainerTest, ModulesFollowTheirPrerequisitesAndTheirUnionsAreCheckedBeforeAnyFactory) {
    SetNoting<A>("a");
    builder.Register<Hen>();
    builder.Register<Egg>();

    EXPECT_THAT([&] { builder.Build(); },
                ThrowsMessage<base::Exception>(
                    StrEq("The class Hen requires Nest if Egg is registered. Please either register the package "
                          "Farm.Yard containing Nest or remove the package Farm containing Egg")));
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_THAT(Problems(), ElementsAre(AllOf(HasSubstr("Hen suggests Pan"), EndsWith(" to remove this warning."))));

    // Passing false skips the check of the unions, so the build succeeds without Nest.
    EXPECT_EQ(*builder.Build(false).Get<std::string>(), "hen");
    builder.Register<Nest>();
    EXPECT_NO_THROW(builder.Build());
}

TEST_F(ContainerTest, TheEngineModuleIsFoundByNameAndMovesTheCoreServicesToTheEngine) {
    builder.Register<QdkDependencyCoreUtil>();
    EXPECT_TRUE(std::dynamic_pointer_cast<SingleThreadDispatcher>(builder.Build().Get<ThreadDispatcherBase>()));

    // The lookup is case-sensitive, and a name that is not found gives false instead of an
    // exception.
    EXPECT_FALSE(builder.TryRegister("Qorva.Core.EngineUtil.qdkDependencyCoreUtilEngine"));
    EXPECT_TRUE(builder.TryRegister("Qorva.Core.EngineUtil.QdkDependencyCoreUtilEngine"));
    const Qdk qdk = builder.Build();
    EXPECT_TRUE(std::dynamic_pointer_cast<EnginePreferences>(qdk.Get<PreferencesBase>()));

    const auto lifecycle = qdk.Get<IApplicationLifecycleConsumer>();
    // The exception does not keep the handler subscribed after this one from hearing of the pause.
    lifecycle->Paused().Subscribe([](bool) { throw base::Exception("first"); }).Detach();
    lifecycle->Paused().Subscribe([this](bool paused) { journal.push_back(paused ? "paused" : "resumed"); }).Detach();
    qdk.Get<IHeartBeat>()->HeartBeat().Subscribe(Note("tick")).Detach();
    qdk.Get<IApplicationLifecycleProducer>()->Pause(true);
    Step(2);

    EXPECT_THAT(journal, ElementsAre("paused", "tick", "tick"));
    EXPECT_THAT(Problems().front(), AllOf(HasSubstr("exception in event handler: "), HasSubstr("ContainerTest")));
}

struct Unbuildable {
    static constexpr std::string_view kTypeName = "Test.Unbuildable";
    Unbuildable() { throw base::Exception("never"); }
};

// TryResolve gives null both when the constructor throws and when the type found is not of the
// kind asked for.
TEST_F(ContainerTest, ResolvingByNameSwallowsEveryFailure) {
    ReflectionHelper::Types().Register<Unbuildable>();
    EXPECT_TRUE(ReflectionHelper::TryResolveType("Test.Unbuildable"));
    EXPECT_EQ(ReflectionHelper::TryResolve<Unbuildable>("Test.Unbuildable"), nullptr);
    EXPECT_EQ(ReflectionHelper::TryResolve<A>(EngineThreadDispatcher::kTypeName), nullptr);
    EXPECT_NE(ReflectionHelper::TryResolve<ThreadDispatcherBase>(EngineThreadDispatcher::kTypeName), nullptr);

    builder.RegisterAll();
    EXPECT_TRUE(std::dynamic_pointer_cast<EnginePreferences>(builder.Build().Get<PreferencesBase>()));
}

}  // namespace
}  // namespace Qorva
