/*
 * Checks how answers of the experiment service become conversion values and configurations. The
 * first tests feed hand-made answers straight into the two mapping functions, including failed,
 * missing and malformed ones. The last one runs the whole request through
 * SKAdConversionValueAdapter, with a service that records what it was asked and a device of a
 * fixed system version. The device information is process-wide state, so that test installs its
 * own and removes it at the end.
 */
#include "kit/metrics/acquisition/ConversionValueAdapter.h"
#include "kit/platform/sources/DeviceInfoEngineCommon.h"
#include "kit/platform/sources/DeviceInfoWrapper.h"
#include "tests/support/AppTest.h"

namespace Qorva::UserAcquisition::NUVEngine {

namespace {

using Status = SKAdConversionValueAdapterBase::ConversionRequestResult;
using Result = SKAdConversionValueAdapterBase::ConversionResult;

class ConversionValueTest : public test::AppTest {};

/// An answer whose one experiment has these variables.
NUV::AssignmentsResult Answer(std::string_view experiment, NUV::Attributes variables) {
    base::OrderedMap<std::string, NUV::NUVAssignmentResult> assignments;
    // The experiment's name is used both as the key and inside the entry, so a lookup by the
    // requested name finds it.
    assignments.Set(std::string(experiment), NUV::NUVAssignmentResult(std::string(experiment), "A", variables, "p"));
    return NUV::AssignmentsResult(std::move(assignments));
}

// An answer that carries an error in place of assignments, as opposed to a request that throws.
NUV::AssignmentsResult Failed(std::string message) {
    return NUV::AssignmentsResult(
        std::make_shared<const ErrorInfo<NUV::NUVServiceError>>(NUV::NUVServiceError::Unknown, std::move(message)));
}

std::optional<SKAdConversionValueAdapterBase::ConversionConfiguration> Configuration(
    const NUV::AssignmentsResult& answer) {
    // The mapping takes a pointer because an answer may be absent; the reference stays valid for
    // the whole call.
    return SKAdConversionValueAdapter::NUVResultToConfiguration(&answer);
}

}  // namespace

TEST_F(ConversionValueTest, MapsTheAnswerToAConversionValue) {
    const auto poll = SKAdConversionValueAdapter::requestConversionValue;
    // Each row that is not a success carries the value -1. An unreadable number gives
    // NotAvailable, known codes give their own status, and whatever is left gives OtherError.
    // Codes are compared with their case, so internal_error is not INTERNAL_ERROR.
    const struct {
        const char* name;
        std::optional<NUV::AssignmentsResult> answer;
        Result expected;
    } cases[] = {
        {"a value", Answer(poll, {{"conversion_value", "17"}}), {Status::Success, 17}},
        {"letters", Answer(poll, {{"conversion_value", "seven"}}), {Status::NotAvailable, -1}},
        {"internal", Answer(poll, {{"code", "INTERNAL_ERROR"}}), {Status::InternalError, -1}},
        {"lower case", Answer(poll, {{"code", "internal_error"}}), {Status::OtherError, -1}},
        {"service",
         Answer(poll, {{"code", "CONDITION_EVALUATION_ERROR_FROM_SEGMENTS_SERVICE"}}),
         {Status::ServiceError, -1}},
        {"another experiment", Answer("all_games_ios_cv_initialize", {}), {Status::OtherError, -1}},
        {"failed", Failed("down"), {Status::OtherError, -1}},
        {"none", std::nullopt, {Status::OtherError, -1}},
    };
    // The row without an answer is passed as a null pointer, which has to map to OtherError like a
    // failed answer.
    for (const auto& c : cases)
        EXPECT_EQ(SKAdConversionValueAdapter::NUVResultToConversionValue(c.answer ? &*c.answer : nullptr), c.expected)
            << c.name;
}

TEST_F(ConversionValueTest, MapsTheAnswerToAConfigurationAndCutsLongErrors) {
    const auto initialize = SKAdConversionValueAdapter::requestConfiguration;
    // Seconds may have a fraction: 86400 becomes 24 hours and 90.5 becomes 90,500 milliseconds.
    // The two keys left out fall back to false and 0.
    const auto configuration =
        Configuration(Answer(initialize, {{"max_cv_update_time_sec", "86400"}, {"cv_poll_interval_sec", "90.5"}}));
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->MaxCvUpdateTimeSec, std::chrono::hours(24));
    EXPECT_EQ(configuration->CvPollIntervalSec, std::chrono::milliseconds(90'500));
    EXPECT_FALSE(configuration->UseQorvaCv);
    EXPECT_EQ(configuration->ReservedErrorValue, 0);

    // An unreadable flag rejects the whole configuration instead of falling back to false. Spaces
    // and case do not matter, so " TRUE " below is accepted.
    EXPECT_FALSE(Configuration(Answer(initialize, {{"use_qorva_cv", "yes"}})));
    const auto huge =
        Configuration(Answer(initialize, {{"use_qorva_cv", " TRUE "}, {"max_cv_update_time_sec", "1e300"}}));
    ASSERT_TRUE(huge);
    EXPECT_TRUE(huge->UseQorvaCv);
    EXPECT_EQ(huge->MaxCvUpdateTimeSec, base::TimeSpan::max()) << "saturated";

    // Clears earlier problems, so that the search for the cut text sees just this failure.
    ClearLog();
    const std::string longText(200, 'e');
    EXPECT_FALSE(Configuration(Failed(longText)));
    EXPECT_THAT(Problems(),
                testing::Contains(testing::HasSubstr("NUVResultToConfiguration " + longText.substr(0, 60))));
    // The text is one repeated letter, so finding no run of 61 proves the cut at exactly 60
    // characters.
    EXPECT_THAT(Problems(), testing::Not(testing::Contains(testing::HasSubstr(longText.substr(0, 61)))));
}

}  // namespace Qorva::UserAcquisition::NUVEngine

namespace Qorva::UserAcquisition::NUVEngine {

namespace {

/// Answers every request with `answer`, or throws when there is none, and remembers what it was asked.
class AnsweringService final : public NUV::NUVServiceBase {
public:
    using NUV::NUVServiceBase::Assignments;
    base::Task<NUV::AssignmentsResult> Assignments(const std::vector<std::string>& experiments,
                                                   const std::optional<NUV::Attributes>& attributes, std::optional<Qid>,
                                                   NUV::NUVEnvironment, bool,
                                                   const std::optional<std::string>&) override {
        // The question is noted before the answer is looked at, so requests that throw are listed
        // too. The request must carry attributes with this key, because both are dereferenced.
        asked.push_back(experiments.at(0) + " " + attributes->Find("request.client.os_major_version")->c_str());
        // This is no coroutine, so the exception leaves the call itself and no task is returned.
        // The adapter has to catch it there.
        if (!answer) throw base::InvalidOperationException("no connection");
        return base::CompletedTask(*answer);
    }
    base::Task<NUV::LogEventsResult> LogEvents(const std::vector<NUV::NUVEvent>&, std::optional<Qid>,
                                               NUV::NUVEnvironment, const std::optional<std::string>&) override {
        throw base::NotImplementedException("not asked");
    }

    std::optional<NUV::AssignmentsResult> answer;
    std::vector<std::string> asked;
};

/// A device whose operating system is of the major version 14.
struct Version14 : DeviceInfoWrapper {
    Version14() : DeviceInfoWrapper(std::make_shared<DeviceInfoEngineEditor>()) {}
    // The minor version differs from zero on purpose: the expected 14.00 shows that only the major
    // version is sent, with two decimals.
    std::optional<Version> OperatingSystemVersion() override { return Version{.Major = 14, .Minor = 2}; }
};

}  // namespace

TEST_F(ConversionValueTest, AsksTheExperimentServiceWithTheSystemsMajorVersion) {
    DeviceInfo::InitializeWithCustomImplementation(std::make_shared<Version14>());
    // The cache has to be cleared after the exchange, or a version read earlier could still be
    // used.
    DeviceInfo::ClearCache();
    const auto service = std::make_shared<AnsweringService>();
    SKAdConversionValueAdapter adapter(service);
    service->answer = Answer(SKAdConversionValueAdapter::requestConversionValue, {{"conversion_value", "17"}});
    EXPECT_EQ(adapter.GetConversionValueAsync().Result(), Result(Status::Success, 17));
    service->answer = Answer(SKAdConversionValueAdapter::requestConfiguration, {{"reserved_error_value", "3"}});
    EXPECT_EQ(adapter.GetConfigurationAsync().Result()->ReservedErrorValue, 3);

    // A request that throws ends in a defined result, not a faulted task.
    service->answer.reset();
    // A request that throws gives NotAvailable, whereas an answer that reports a failure gives
    // OtherError.
    EXPECT_EQ(adapter.GetConversionValueAsync().Result(), Result(Status::NotAvailable, -1));
    EXPECT_EQ(adapter.GetConfigurationAsync().Result(), std::nullopt);
    EXPECT_THAT(service->asked,
                testing::ElementsAre("all_games_ios_cv_poll 14.00", "all_games_ios_cv_initialize 14.00",
                                     "all_games_ios_cv_poll 14.00", "all_games_ios_cv_initialize 14.00"));
    // The implementation is shared by the whole process; left in place, it would make later tests
    // run on version 14.
    DeviceInfo::InitializeWithCustomImplementation(nullptr);
    DeviceInfo::ClearCache();
}

}  // namespace Qorva::UserAcquisition::NUVEngine
