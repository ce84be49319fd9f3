#include "kit/metrics/acquisition/ConversionValueAdapter.h"
#include "tests/support/AppTest.h"

namespace Qorva::UserAcquisition::NUVEngine {

namespace {

using Status = SKAdConversionValueAdapterBase::ConversionRequestResult;
using Result = SKAdConversionValueAdapterBase::ConversionResult;

class ConversionValueTest : public test::AppTest {};

/// An answer whose one experiment has these variables.
NUV::AssignmentsResult Answer(std::string_view experiment, NUV::Attributes variables) {
    base::OrderedMap<std::string, NUV::NUVAssignmentResult> assignments;
    assignments.Set(std::string(experiment), NUV::NUVAssignmentResult(std::string(experiment), "A", variables, "p"));
    return NUV::AssignmentsResult(std::move(assignments));
}

NUV::AssignmentsResult Failed(std::string message) {
    return NUV::AssignmentsResult(
        std::make_shared<const ErrorInfo<NUV::NUVServiceError>>(NUV::NUVServiceError::Unknown, std::move(message)));
}

std::optional<SKAdConversionValueAdapterBase::ConversionConfiguration> Configuration(
    const NUV::AssignmentsResult& answer) {
    return SKAdConversionValueAdapter::NUVResultToConfiguration(&answer);
}

}  // namespace

TEST_F(ConversionValueTest, MapsTheAnswerToAConversionValue) {
    const auto poll = SKAdConversionValueAdapter::requestConversionValue;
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
    for (const auto& c : cases)
        EXPECT_EQ(SKAdConversionValueAdapter::NUVResultToConversionValue(c.answer ? &*c.answer : nullptr), c.expected)
            << c.name;
}

TEST_F(ConversionValueTest, MapsTheAnswerToAConfigurationAndCutsLongErrors) {
    const auto initialize = SKAdConversionValueAdapter::requestConfiguration;
    const auto configuration =
        Configuration(Answer(initialize, {{"max_cv_update_time_sec", "86400"}, {"cv_poll_interval_sec", "90.5"}}));
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->MaxCvUpdateTimeSec, std::chrono::hours(24));
    EXPECT_EQ(configuration->CvPollIntervalSec, std::chrono::milliseconds(90'500));
    EXPECT_FALSE(configuration->UseQorvaCv);
    EXPECT_EQ(configuration->ReservedErrorValue, 0);

    EXPECT_FALSE(Configuration(Answer(initialize, {{"use_qorva_cv", "yes"}})));
    const auto huge =
        Configuration(Answer(initialize, {{"use_qorva_cv", " TRUE "}, {"max_cv_update_time_sec", "1e300"}}));
    ASSERT_TRUE(huge);
    EXPECT_TRUE(huge->UseQorvaCv);
    EXPECT_EQ(huge->MaxCvUpdateTimeSec, base::TimeSpan::max()) << "saturated";

    ClearLog();
    const std::string longText(200, 'e');
    EXPECT_FALSE(Configuration(Failed(longText)));
    EXPECT_THAT(Problems(),
                testing::Contains(testing::HasSubstr("NUVResultToConfiguration " + longText.substr(0, 60))));
    EXPECT_THAT(Problems(), testing::Not(testing::Contains(testing::HasSubstr(longText.substr(0, 61)))));
}

}  // namespace Qorva::UserAcquisition::NUVEngine
