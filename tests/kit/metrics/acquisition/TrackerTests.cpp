/*
 * Drives the user-acquisition tracker, the package that owns one, the static facade and the option
 * records, using a strategy that turns each tracked event into a line of text. A test hands such
 * strategies to a tracker, calls the tracker and compares the recorded lines in order. The last
 * bundle version seen sits in the fixture's in-memory preferences, which tests seed before a start
 * and read back afterwards. The facade holds its session in static state, so its test has to end
 * with a TearDown.
 */
#include "kit/foundation/preferences/InMemoryPreferences.h"
#include "kit/metrics/acquisition/UATracker.h"
#include "kit/metrics/acquisition/UserAcquisitionPackage.h"
#include "tests/support/AppTest.h"

namespace Qorva::UserAcquisition {

namespace {

using testing::ElementsAre;

/// Accepts what `accepts` says, and remembers the names of the events it was given. Once disposed it refuses
/// everything, as the attribution strategy does.
class RecordingStrategy final : public TrackerStrategyBase {
public:
    // The flag answers both TrackEvent and HasCustomEventDefinition. It does not stop the
    // recording, so a refusing strategy still shows what it was offered.
    explicit RecordingStrategy(bool accepts = true) : accepts(accepts) {}

    void OnApplicationPaused() override { events.push_back("(paused)"); }
    void OnApplicationResumed() override { events.push_back("(resumed)"); }
    // Stores the outcome in the inherited flag and returns it, so a start after disposal also sets
    // the flag back to false.
    bool StartTrackingSession(const SessionStartSettings&) override { return trackingSessionStarted = !IsDisposed(); }
    bool TrackEvent(const std::string& eventName, const std::optional<std::string>& currencyCode, double revenue,
                    const std::optional<TransactionInfo>&, const Parameters& parameters) override {
        // Checked before anything is recorded, so the list stays as it was at disposal.
        if (IsDisposed()) return false;
        std::string text = eventName;
        if (currencyCode) text += " " + *currencyCode;
        // std::to_string writes six decimals, so 1.99 becomes "1.990000" and the first four
        // characters give "1.99". This fits amounts below ten; 12.50 would come out as "12.5".
        if (revenue != 0) text += " " + std::to_string(revenue).substr(0, 4);
        for (const auto& [key, value] : parameters) text += " " + key + "=" + value;
        events.push_back(text);
        return accepts;
    }
    bool HasCustomEventDefinition(const std::optional<std::string>&) const override { return accepts; }
    void UpdateConversionValue(std::int32_t) override {}
    void SkAdRegisterForAttribution() override {}
    void AppInstallTime(std::int64_t) override {}

    bool accepts;
    std::vector<std::string> events;
};

// The player id lies in an accepted range, so the version alone decides whether the session
// starts.
SessionStartSettings Session(std::optional<std::string> version = "1.4") {
    return SessionStartSettings("20000000042", "5000123", TrackerEnvironment::Sandbox, version);
}

class TrackerTest : public test::AppTest {
protected:
    std::shared_ptr<InMemoryPreferences> prefs = std::make_shared<InMemoryPreferences>();
};

}  // namespace

TEST_F(TrackerTest, ChecksTheStoredBundleVersionAtEachStart) {
    // A null stored version means that the key is not written. A first start stores "1.4" without
    // GameUpdated, while going from "1.3" to "1.4" sends it after AppOpen. An empty current
    // version still opens the session but leaves "1.3" in place, and an absent one sends nothing
    // at all.
    const struct {
        const char* stored;
        std::optional<std::string> current;
        std::vector<std::string> sent;
        const char* storedAfter;
    } cases[] = {
        {nullptr, "1.4", {"AppOpen UASDKVersion=2.13.1"}, "1.4"},
        {"1.3", "1.4", {"AppOpen UASDKVersion=2.13.1", "GameUpdated"}, "1.4"},
        {"1.4", "1.4", {"AppOpen UASDKVersion=2.13.1"}, "1.4"},
        {"1.3", "", {"AppOpen UASDKVersion=2.13.1"}, "1.3"},
        {"1.3", std::nullopt, {}, "1.3"},
    };
    for (const auto& c : cases) {
        // The rows share one preferences object, so a row with no stored version would otherwise
        // see what an earlier row left.
        prefs->DeleteAll();
        if (c.stored) prefs->SetString("UASDK_BundleVersion", c.stored);
        const auto strategy = std::make_shared<RecordingStrategy>();
        UATracker tracker(prefs, {strategy});
        tracker.StartTrackingSession(Session(c.current));
        EXPECT_EQ(strategy->events, c.sent) << c.current.value_or("(absent)");
        EXPECT_EQ(prefs->GetString("UASDK_BundleVersion"), c.storedAfter) << c.current.value_or("(absent)");
    }
}

TEST_F(TrackerTest, EveryStrategyHearsEachEventAndAllMustAccept) {
    const auto refusing = std::make_shared<RecordingStrategy>(false);
    const auto accepting = std::make_shared<RecordingStrategy>();
    // The null entry stands between the two real ones to show that the tracker passes over it and
    // goes on to the next.
    UATracker tracker(prefs, {refusing, nullptr, accepting});
    EXPECT_FALSE(tracker.OnLeveledUp("7"));
    EXPECT_FALSE(tracker.OnRegistration(Snid::Email));
    EXPECT_FALSE(tracker.HasEventDefinition("AppOpen"));
    // Resuming first tells the strategies and then sends AppOpen again. The result is true
    // although one strategy turns that AppOpen down.
    EXPECT_TRUE(tracker.OnApplicationResumed());
    EXPECT_THAT(accepting->events, ElementsAre("LeveledUp newLevel=7", "Registration registrar=Email", "(resumed)",
                                               "AppOpen UASDKVersion=2.13.1"));
    EXPECT_EQ(refusing->events, accepting->events);
    EXPECT_THAT(Problems(), testing::Contains(testing::HasSubstr("Tracker  is null - skipping.")));

    // With no strategies there is none to refuse, so calls succeed until the tracker itself is
    // disposed.
    UATracker alone(prefs, {});
    EXPECT_TRUE(alone.OnFTUECompleted());
    EXPECT_TRUE(alone.HasEventDefinition("AppOpen"));
    alone.Dispose();
    EXPECT_FALSE(alone.OnFTUECompleted());
}

TEST_F(TrackerTest, AStandAlonePackageOwnsItsTrackerAndTheTrackersStrategies) {
    const auto strategy = std::make_shared<RecordingStrategy>();
    // The tracker is built by the package here, so disposing the package must reach through it to
    // the strategy.
    UserAcquisitionPackage package(prefs, StrategyArray{strategy});
    ASSERT_TRUE(package.Tracker());
    package.Tracker()->StartTrackingSession(Session());
    EXPECT_THAT(strategy->events, ElementsAre("AppOpen UASDKVersion=2.13.1"));
    EXPECT_EQ(prefs->GetString("UASDK_BundleVersion"), "1.4") << "the game-updated check is on";
    package.Dispose();
    EXPECT_EQ(package.Tracker(), nullptr);
    EXPECT_TRUE(strategy->IsDisposed());

    // A null array gives a package without a tracker and a logged problem, not an exception.
    const UserAcquisitionPackage withoutStrategies(prefs, nullptr, std::nullopt);
    EXPECT_EQ(withoutStrategies.Tracker(), nullptr);
    EXPECT_THAT(Problems(), testing::Contains(testing::HasSubstr("strategyArray")));
}

TEST_F(TrackerTest, RefusesPurchasesWithoutCurrencyOrRevenue) {
    const auto strategy = std::make_shared<RecordingStrategy>();
    UATracker tracker(prefs, {strategy});
    // Zero revenue and an empty currency are each enough for a refusal, and neither call reaches
    // the strategy: the list below holds just the three accepted purchases.
    EXPECT_FALSE(tracker.TrackPurchase(std::string("USD"), 0.0, std::nullopt));
    EXPECT_FALSE(tracker.TrackPurchase(std::string(""), 1.99, std::nullopt));
    EXPECT_TRUE(tracker.TrackPurchase(std::string("USD"), 1.99, std::nullopt));
    // This overload takes neither currency nor revenue, so the check above does not apply and the
    // recorded line is the bare event name.
    EXPECT_TRUE(tracker.TrackPurchase(std::string("order-9")));
    // The decimal amount reaches the strategy as a double and is recorded as "2.50".
    EXPECT_TRUE(tracker.TrackPurchase(std::string("EUR"), *base::Decimal::Parse("2.50"), std::nullopt));
    EXPECT_FALSE(tracker.TrackCustomEvent(std::string(""), {}));
    EXPECT_THAT(strategy->events, ElementsAre("Purchase USD 1.99", "Purchase", "Purchase EUR 2.50"));
}

TEST_F(TrackerTest, TheRecordsKeepWhatTheyAreGiven) {
    // The numeric item id is kept as text, 4711 as "4711", and the absent signature becomes an
    // empty string.
    const TransactionInfo purchase("order-9", "receipt", std::nullopt, "coins", 4711, "payload", "token");
    EXPECT_EQ(purchase.ItemSku, "4711");
    EXPECT_EQ(purchase.ReceiptSignature, "");
    EXPECT_EQ(TransactionInfo("order-9", "receipt", "signed", "coins", -3, {}, {}).ItemSku, "-3");

    Engine::UATrackerSettings::Builder settings;
    EXPECT_EQ(settings.Build()->TrackerEnvironment, TrackerEnvironment::Sandbox);
    EXPECT_EQ(settings.Build()->TrackerLogLevel, TrackerLogLevel::Verbose);
    // The builder stays usable after Build, and the next Build picks up the changed values.
    settings.TrackerEnvironment = TrackerEnvironment::Production;
    settings.TrackerLogLevel = TrackerLogLevel::Error;
    EXPECT_EQ(settings.Build()->TrackerEnvironment, TrackerEnvironment::Production);
    EXPECT_EQ(settings.Build()->TrackerLogLevel, TrackerLogLevel::Error);
}

TEST_F(TrackerTest, AcceptsOnlyPlayerIdsOfTheRangesHandedOut) {
    // The first three rows probe the edges of a range: 20000000000 and 49999999999 are inside,
    // 50000000000 is one past the end. The last two are a number that is too short and a text that
    // is no number.
    for (auto [qid, valid] : {std::pair{"20000000000", true},
                              {"49999999999", true},
                              {"50000000000", false},
                              {"70000000000", true},
                              {"12345", false},
                              {"player", false}})
        EXPECT_EQ(IsValidQID(qid), valid) << qid;
    // One bad id makes the record drop the other values too, so the valid "1.0" is gone.
    EXPECT_EQ(SessionStartSettings("12345", "1", TrackerEnvironment::Production, "1.0").GameBundleVersion,
              std::nullopt);
}

TEST_F(TrackerTest, TheStaticFacadeFailsARefusedSessionSinceItsTrackerCouldNeverStartOne) {
    const InitializationOptions invalid(std::string("12345"), std::string("5000123"), TrackerEnvironment::Sandbox,
                                        std::string("1.0"), prefs);
    const auto strategy = std::make_shared<RecordingStrategy>();
    EXPECT_FALSE(Tracker::Initialize(invalid, {strategy}));
    EXPECT_FALSE(Tracker::IsInitialized());
    EXPECT_FALSE(strategy->IsDisposed()) << "the strategies stay the caller's";
    // Without a session the facade's event calls return false rather than fail harder.
    EXPECT_FALSE(Tracker::OnFTUECompleted());
    // Options that name no bundle version keep nothing, so no session can start from them.
    const InitializationOptions withoutVersion(std::string("20000000042"), std::string("5000123"),
                                               TrackerEnvironment::Production, std::nullopt);
    EXPECT_EQ(withoutVersion.QID, std::nullopt);
    EXPECT_FALSE(Tracker::Initialize(withoutVersion));
    EXPECT_FALSE(Tracker::IsInitialized());

    // Nothing is held, so better options start a session over the same strategies without a TearDown first.
    const InitializationOptions valid(std::string("20000000042"), std::string("5000123"),
                                      TrackerEnvironment::Production, std::string("1.0"), prefs);
    EXPECT_TRUE(Tracker::Initialize(valid, {strategy}));
    EXPECT_TRUE(strategy->trackingSessionStarted);
    // A second Initialize is refused while a session is held, and sends no second AppOpen.
    EXPECT_FALSE(Tracker::Initialize(valid, {strategy}));
    // The registrar's name is matched by case: "Email" is reported, "email" is refused before it
    // reaches the strategy.
    EXPECT_TRUE(Tracker::OnRegistration(std::optional<std::string>("Email")));
    EXPECT_FALSE(Tracker::OnRegistration(std::optional<std::string>("email")));
    // The first TearDown also empties the static state, so later tests start without a session.
    EXPECT_TRUE(Tracker::TearDown());
    EXPECT_FALSE(Tracker::TearDown());
    EXPECT_THAT(strategy->events, ElementsAre("AppOpen UASDKVersion=2.13.1", "Registration registrar=Email"));
}

TEST_F(TrackerTest, AClonedOptionsIsMadeAsTheFullConstructorMakesIt) {
    InitializationOptions full(std::string("20000000042"), std::string("5000123"), TrackerEnvironment::Production,
                               std::string("1.0"), prefs);
    // The log level is no constructor argument, so the clone has to copy it separately.
    full.LogLevel = TrackerLogLevel::Error;
    const InitializationOptions clone = full.DeepClone();
    EXPECT_EQ(clone.QID, "20000000042");
    EXPECT_EQ(clone.GameID, "5000123");
    EXPECT_EQ(clone.Environment, TrackerEnvironment::Production);
    EXPECT_EQ(clone.GameBundleVersion, "1.0");
    // The clone shares the same preferences object; the pointer is compared, not the contents.
    EXPECT_EQ(clone.Preferences, prefs);
    EXPECT_EQ(clone.LogLevel, TrackerLogLevel::Error);

    // Without preferences the constructor keeps nothing, and so the clone keeps only the log level.
    InitializationOptions withoutPrefs(std::string("20000000042"), std::string("5000123"),
                                       TrackerEnvironment::Production, std::string("1.0"));
    withoutPrefs.LogLevel = TrackerLogLevel::Debug;
    // Clears what the constructor above may have logged, so the problem found below comes from the
    // cloning.
    ClearLog();
    const InitializationOptions bare = withoutPrefs.DeepClone();
    EXPECT_EQ(bare.QID, std::nullopt);
    EXPECT_EQ(bare.GameBundleVersion, std::nullopt);
    EXPECT_EQ(bare.LogLevel, TrackerLogLevel::Debug);
    EXPECT_THAT(Problems(), testing::Contains(testing::HasSubstr("preferences")));
}

}  // namespace Qorva::UserAcquisition
