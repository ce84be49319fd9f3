/*
 * Checks how the kit learns facts about the device: where a value comes from, when it is kept,
 * what stands in for it when it is missing, and what gets logged. Some tests script the answers of
 * the Java plug-in, read them back through the static DeviceInfo calls and count how often the
 * plug-in was asked. Others hold or break file writes, because a new device identifier has to be
 * saved before its caller gets it. A usable value may be kept, so changed conditions may show only
 * after ClearCache() or Reset().
 */
#include <future>
#include <thread>

#include "base/files/Files.h"
#include "kit/foundation/diagnostics/StorageProfiler.h"
#include "kit/foundation/util/ReflectionHelper.h"
#include "kit/logger/Config.h"
#include "kit/platform/DeviceInformation.h"
#include "kit/platform/sources/DeviceInfoEngineAndroid.h"
#include "kit/platform/sources/DeviceInfoWrapper.h"
#include "platform/android/DevicePlugIn.h"
#include "platform/android/SystemClasses.h"
#include "platform/engine/SystemInfo.h"
#include "tests/support/AppTest.h"
#include "tests/support/HeldWrites.h"

namespace Qorva {
namespace {

using android::JavaValue;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class DeviceInfoTest : public test::AppTest {
protected:
    // Scripts one plug-in answer and counts each time it is fetched in `asked`, so that a test can
    // tell a value read from the cache from one asked for again. The answer captures this fixture.
    void Answer(std::string_view name, JavaValue value) {
        android::DevicePlugIn::SetAnswer(name, [this, value](const auto&) {
            ++asked;
            return value;
        });
    }

    struct Identified {
        std::string identifier;
        std::string onDiskWhenReturned;  // The stored settings' file as the caller found it when the call returned.
    };

    /// Asks on another thread for the identifier of a device that has none yet, while every write is held, and
    /// expects the call not to return until the write, made to fail with `failure` if one is given, has ended.
    static Identified IdentifyWhileTheWriteIsHeld(std::errc failure) {
        // Worked out before the writes are held, so that the other thread does nothing but ask for
        // the identifier and look at the file.
        const std::string path = base::JoinPath(engine::Application::Folders().persistentData, "preferences.json");
        test::HeldWrites held(failure);
        std::future<Identified> caller = std::async(std::launch::async, [&path] {
            Identified identified{DeviceInfo::DeviceUniqueIdentifier()};
            // Read on the calling thread straight after the call returns. A read from the test's
            // own thread could come later and find a write that had not landed in time.
            identified.onDiskWhenReturned = base::FileExists(path) ? base::ReadFile(path) : "";
            return identified;
        });
        held.WaitUntilHeld();
        // A timeout is the outcome wanted here: with the write still held, the caller must not
        // have its identifier after 20 ms.
        EXPECT_EQ(caller.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout)
            << "The identifier was returned while its write was held.";
        // Has to come before get(), because the caller waits for the held write and get() waits
        // for the caller.
        held.Release();
        return caller.get();
    }

    // Fetches of answers set through Answer(); answers set directly on the plug-in are not
    // counted.
    int asked = 0;
};

TEST_F(DeviceInfoTest, DescribesThisMachineAsAPhoneWithoutAnAdvertisingId) {
    // The system writes the locale with an underscore, and the kit hands it out with a hyphen:
    // de_AT is read as de-AT.
    engine::SystemInfo::Modify([](auto& info) { info.locale = "de_AT"; });
    const auto device = DeviceInformation::Get();
    EXPECT_EQ(device, DeviceInformation::Get());
    EXPECT_EQ(device->GetClientId(), ClientId::AndroidPhone);
    EXPECT_EQ(device->Platform(), Platform::Android);
    EXPECT_EQ(device->LocaleCode(), "de-AT");
    EXPECT_EQ(device->OperatingSystem(), engine::SystemInfo::Get().operatingSystem);
    EXPECT_EQ(device->ScreenHeight(), 800);
    EXPECT_EQ(device->PersistentDataPath(), engine::Application::Folders().persistentData);
    EXPECT_GT(device->CurrentMemoryMB(), 0);
    EXPECT_GT(device->DeviceMemoryMB(), device->RemainingMemoryMB());
    EXPECT_EQ(device->GoogleAdvertisingId(), "Unknown");
    EXPECT_EQ(device->IsAdTrackingEnabled(), TriState::False);
    EXPECT_THAT(Log(),
                ElementsAre(HasSubstr("GoogleAdvertisingId called while Google Play Services are not available."),
                            HasSubstr("IsAdTrackingEnabled called while")));
}

TEST_F(DeviceInfoTest, IdentifiersAreTheSameOnEveryThreadAndInTheNextRun) {
    // Joins both identifiers into one string, so a single comparison covers the two: 36 characters
    // and 16 make the 52 checked below.
    const auto identify = [] { return DeviceInformation::Get()->DeviceUniqueIdentifier() + DeviceInfo::AndroidId(); };
    std::vector<std::string> seen(4);
    {
        // The inner scope joins the four threads before their results are read. Each thread writes
        // its own element of a vector that is not resized meanwhile, so no lock is needed.
        std::vector<std::jthread> threads;
        for (auto& identity : seen) threads.emplace_back([&] { identity = identify(); });
    }
    Restart();
    // identify() runs here after the restart, so the four earlier strings are compared with what
    // the next run reads.
    EXPECT_THAT(seen, testing::Each(identify()));
    EXPECT_EQ(seen[0].size(), 36u + 16u);
}

TEST_F(DeviceInfoTest, ANewIdentifierIsOnDiskWhenReturnedSoThatAKillCannotMakeTheNextStartAnotherDevice) {
    // A default std::errc means no error, so the write succeeds once it is released.
    const auto [identifier, onDisk] = IdentifyWhileTheWriteIsHeld(std::errc());
    EXPECT_THAT(onDisk, HasSubstr(identifier));
}

TEST_F(DeviceInfoTest, AnIdentifierThatCannotBeSavedIsStillUsed) {
    // The write ends with a full disk. The call still returns a complete identifier, the file
    // lacks it, and a second call gives the same one instead of making another.
    const auto [identifier, onDisk] = IdentifyWhileTheWriteIsHeld(std::errc::no_space_on_device);
    EXPECT_EQ(identifier.size(), 36u);
    EXPECT_THAT(onDisk, Not(HasSubstr(identifier)));
    EXPECT_EQ(DeviceInfo::DeviceUniqueIdentifier(), identifier);
    Step(2);  // The kit prints its log lines in a frame.
    EXPECT_THAT(Log(), Contains(HasSubstr("DeviceUniqueIdentifierKey\" value=\"" + identifier)));
}

TEST_F(DeviceInfoTest, ANewIdentifierAskedForOnTheWritingThreadIsUsedAndLandsOnceThatWriteHasEnded) {
    const std::string folder = engine::Application::Folders().persistentData;
    test::HeldWrites held;
    // An unrelated write occupies the writing thread, which gives the test a continuation that
    // runs there.
    const base::Task<void> write = base::FileWriter::Shared().Replace(base::JoinPath(folder, "other"), "x");
    held.WaitUntilHeld();  // So that the continuation runs on the writing thread, once the write lands.
    std::string identifier;
    std::promise<void> continued;
    // The continuation refers to locals of the test, which is why the test waits for `continued`
    // before it goes on.
    write.OnDone([&](const base::Task<void>&) {
        identifier = DeviceInfo::DeviceUniqueIdentifier();  // There it cannot wait for its own write.
        continued.set_value();
    });
    held.Release();
    ASSERT_EQ(continued.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(identifier.size(), 36u);
    // The identifier's own write comes after the one that was held, so the file is read only once
    // the writer has been flushed.
    ASSERT_TRUE(base::FileWriter::Shared().Flush(std::chrono::seconds(10)));
    EXPECT_THAT(base::ReadFile(base::JoinPath(folder, "preferences.json")), HasSubstr(identifier));
}

TEST_F(DeviceInfoTest, OnlyUsableAnswersAreCached) {
    // A null answer and a zero width are both unusable. Two rounds of two reads fetch four times,
    // which shows that neither was kept, yet only the null is reported as a problem.
    Answer("CarrierName", {});
    Answer("ScreenWidth", 0.0);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(DeviceInfo::CarrierName(), "Unknown");
        EXPECT_EQ(DeviceInfo::ScreenWidth(), 0);
    }
    // The counter is set back to zero here so that the second half counts from a fresh start.
    EXPECT_EQ(std::exchange(asked, 0), 4);
    const auto complaint = HasSubstr("Qorva.Core.Platform.DeviceInfoEngineAndroid.CarrierName returned null.");
    EXPECT_THAT(Problems(), ElementsAre(complaint, complaint));

    Answer("CarrierName", "Post");
    // Widths lose their fraction and are not rounded: 719.9 is read as 719.
    Answer("ScreenWidth", 719.9);
    Answer("DeviceMemoryMB", 0.1);
    Answer("ConnectionType", "pigeon");
    // The first read gives the answer as it came, 0.1. The second gives the kept value, which has
    // been through a float and so equals 0.1f widened to double.
    for (const double memory : {0.1, double{0.1f}}) {
        EXPECT_EQ(DeviceInfo::CarrierName(), "Post");
        EXPECT_EQ(DeviceInformation::ScreenWidth(), 719);
        EXPECT_EQ(DeviceInfo::DeviceMemoryMB(), memory);
        EXPECT_EQ(DeviceInfo::ConnectionType(), "pigeon");
    }
    // Eight reads led to five fetches, so three of them were served from the cache.
    EXPECT_EQ(asked, 5);
}

TEST_F(DeviceInfoTest, AMissingFolderOrIdentifierStaysMissingUntilTheCacheIsCleared) {
    // A source that can be switched from failing to working. While `works` is false the folder
    // throws and the identifier is empty; whatever is not overridden comes from the wrapped editor
    // engine, such as the width of 450 below.
    struct Source : DeviceInfoWrapper {
        Source() : DeviceInfoWrapper(std::make_shared<DeviceInfoEngineEditor>()) {}
        Text PersistentDataPath() override { return works ? "/data" : throw base::Exception("broken"); }
        Text DeviceUniqueIdentifier() override { return works ? "id" : ""; }
        bool works = false;
    };
    const auto source = std::make_shared<Source>();
    DeviceInfo::InitializeWithCustomImplementation(source);
    // Fills the cache while the source is still broken, so the failures themselves are what is
    // kept.
    DeviceInfo::InitCachedValues();
    source->works = true;
    // Passing null does not drop the source: after ClearCache() the identifier is still the \"id\"
    // that this source gives.
    DeviceInfo::InitializeWithCustomImplementation(nullptr);
    // The source works by now, but the cached failures win: an empty folder and the identifier
    // \"Unknown\".
    EXPECT_EQ(DeviceInfo::PersistentDataPath(), "");
    EXPECT_EQ(DeviceInfo::DeviceUniqueIdentifier(), "Unknown");
    EXPECT_THAT(Problems(), Contains(HasSubstr("DeviceInfoWrapper.PersistentDataPath failed.")));

    DeviceInfo::ClearCache();
    EXPECT_EQ(DeviceInfo::DeviceUniqueIdentifier(), "id");
    EXPECT_EQ(DeviceInfo::ScreenWidth(), 450);
}

TEST_F(DeviceInfoTest, TheAppMayOverrideTheFormFactor) {
    EXPECT_EQ(DeviceInfo::FormFactor(), FormFactor::Phone);
    DeviceInfo::SetOverrideIsTablet(true);
    EXPECT_EQ(DeviceInfo::GetClientId(), ClientId::AndroidTablet);
    DeviceInfo::SetOverrideIsTablet(std::nullopt);
    EXPECT_EQ(DeviceInfo::FormFactor(), FormFactor::Phone);
    // The form factor follows the override at once, while the client id worked out during the
    // override stays as it was.
    EXPECT_EQ(DeviceInfo::ClientId(), ClientId::AndroidTablet);
}

TEST_F(DeviceInfoTest, AdvertisingValuesNeedPlayServicesAndNoKindle) {
    android::SystemClasses::SetPlayServicesAvailable(true);
    Answer("GoogleAdvertisingId", "ad");
    Answer("IsAdTrackingEnabled", true);
    EXPECT_EQ(DeviceInfo::GoogleAdvertisingId(), "ad");
    EXPECT_EQ(DeviceInfo::IsAdTrackingEnabled(), TriState::True);

    Answer("Manufacturer", "AMAZON.com");
    // Makes the kit look at the new manufacturer. The match ignores case and accepts more text
    // after the name, as \"AMAZON.com\" shows.
    DeviceInfo::Reset();
    EXPECT_EQ(DeviceInfo::Platform(), Platform::Amazon);
    EXPECT_EQ(DeviceInfo::GetClientId(), ClientId::Kindle);
    EXPECT_EQ(DeviceInfo::GoogleAdvertisingId(), "Unknown");
    EXPECT_EQ(DeviceInfo::IsAdTrackingEnabled(), TriState::False);
    EXPECT_THAT(Log(), IsEmpty());
}

TEST_F(DeviceInfoTest, AnAnswerIsTracedAsItWasGivenBeforeItIsTested) {
    // The \"cached\" lines checked below are logged at trace level, so a rule that lets that level
    // through is added first.
    Config::Current()->AddLogConfig(Config::MakeRule({.level = LogLevel::Trace, .appenders = {"console"}}));
    Answer("CarrierName", {});
    Answer("Manufacturer", "Acme");
    DeviceInfo::CarrierName();
    DeviceInfo::Manufacturer();
    const std::string source = "Qorva.Core.Platform.DeviceInfoEngineAndroid.";
    // The trace of the null answer comes before the complaint about it. Its wording says
    // \"cached\", although a null is fetched again on the next read.
    EXPECT_THAT(
        Log(),
        ElementsAre(HasSubstr("DeviceInfo instance created"), HasSubstr(source + "CarrierName (null) cached."),
                    HasSubstr(source + "CarrierName returned null."), HasSubstr(source + "Manufacturer Acme cached.")));
}

TEST_F(DeviceInfoTest, AVersionThatTheSourceDoesNotKnowIsNothingAndNotKept) {
    for (int read = 0; read < 2; ++read) EXPECT_EQ(DeviceInfo::OperatingSystemVersion(), std::nullopt) << read;
}

TEST_F(DeviceInfoTest, FailuresOfThePlugInAreLoggedAndSurvived) {
    // Text is read as a truth value without regard to case, and other words give Unknown. The
    // second round sees its new answer without clearing the cache, so the first was not kept.
    for (const auto& [answer, state] : {std::pair{"TRUE", TriState::True}, {"yes", TriState::Unknown}}) {
        Answer("AreNotificationsDisplayed", answer);
        EXPECT_EQ(DeviceInfo::AreNotificationsDisplayed(), state);
    }
    // An exception thrown by the plug-in counts as \"not a tablet\", and the caller gets Phone
    // instead of the exception.
    android::DevicePlugIn::SetAnswer("IsTablet", [](const auto&) -> JavaValue { throw base::Exception("no screen"); });
    EXPECT_EQ(DeviceInfo::FormFactor(), FormFactor::Phone);
    EXPECT_THAT(Log(),
                ElementsAre(HasSubstr("Exception in Java method Qorva_Core_Platform_IsTablet\nException: no screen")));

    // With the whole Java class gone even the client id cannot be worked out; the call reports
    // Unknown and logs the failure.
    android::JavaRuntime::Current().Remove(android::DevicePlugIn::kClassName);
    EXPECT_EQ(DeviceInfo::GetClientId(), ClientId::Unknown);
    EXPECT_THAT(Log(), Contains(HasSubstr("DeviceInfoEngineAndroid.ClientId failed.")));
}

TEST_F(DeviceInfoTest, TheInternalFolderStandsInForADataFolderThatCannotBeWritten) {
    // Refuses to open anything outside the internal folder, so the usual data folder fails its
    // write probe and the internal one passes.
    base::InjectFileFaults([](base::FileOperation operation, const std::string& path) {
        const bool refused = operation == base::FileOperation::Open && !base::Contains(path, "/files/");
        return refused ? std::errc::permission_denied : std::errc();
    });
    EXPECT_EQ(DeviceInfo::PersistentDataPath(), DataPath("files"));
    // The probe leaves no file behind in the folder it tried.
    EXPECT_THAT(base::ListFiles(DataPath("files")), IsEmpty());

    // The same refusal, this time thrown as an exception instead of returned as an error code.
    base::InjectFileFaults([](base::FileOperation operation, const std::string& path) -> std::errc {
        if (operation == base::FileOperation::Open && !base::Contains(path, "/files/"))
            throw base::Exception("unplugged");
        return {};
    });
    DeviceInfo::ClearCache();
    EXPECT_EQ(DeviceInfo::PersistentDataPath(), DataPath("files")) << "any failure of the probe counts";

    // When neither folder can be written, the usual one is returned after all and the failure is
    // logged.
    base::InjectFileFaults([](auto, const auto&) { return std::errc::permission_denied; });
    DeviceInfo::ClearCache();
    EXPECT_EQ(DeviceInfo::PersistentDataPath(), engine::Application::Folders().persistentData);
    EXPECT_THAT(Log().back(), HasSubstr("Error while attempting to write to internal files directory."));
}

TEST_F(DeviceInfoTest, TheWriteProbeReportsItsBytesToTheStorageProfilerByName) {
    base::TypeRegistry::Shared();  // Made before the helper's own registrations, which still come in.
    // Finds the profiler's function by type and function name with an exact signature, the same
    // route by which the probe's report arrives below.
    const auto byName = ReflectionHelper::TryResolveStaticMethod<void(const std::string&, std::uint64_t)>(
        StorageProfiler::kTypeName, "RegisterStorageOutputTransfer");
    ASSERT_TRUE(byName);
    byName("file", 1);  // Switched off: this changes nothing.

    std::vector<std::pair<std::string, std::uint64_t>> written;
    // Registering under the same two names puts this recorder in the profiler's place. It keeps
    // only the file name, since the folder depends on the test run.
    ReflectionHelper::Types().RegisterFunction<void(const std::string&, std::uint64_t)>(
        StorageProfiler::kTypeName, "RegisterStorageOutputTransfer",
        [&](const std::string& file, std::uint64_t bytes) { written.emplace_back(base::FileNameOf(file), bytes); });
    DeviceInfo::PersistentDataPath();
    EXPECT_THAT(written, ElementsAre(std::pair<std::string, std::uint64_t>("ec4b297d59178d25616a06de5d8aa5ed.txt", 4)));
}

TEST_F(DeviceInfoTest, WithoutTheAndroidSourceThereArePlaceholders) {
    // With this registration in place the Android source is not used. The kit falls back on
    // DeviceInfoDefault, whose values are Unknown and -1, and reports two problems.
    ReflectionHelper::Types().RegisterFunction<void()>(DeviceInfoEngineAndroid::kTypeName, "nothing", [] {});
    EXPECT_EQ(DeviceInfo::Platform(), Platform::Unknown);
    EXPECT_EQ(DeviceInfo::RemainingMemoryMB(), -1);
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("Returning DeviceInfoDefault."), HasSubstr("unrecognized platform")));
}

}  // namespace
}  // namespace Qorva
