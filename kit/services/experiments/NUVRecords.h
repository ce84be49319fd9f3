// What the experiment service is asked and answers: events, assignments, the results that hold one of them per
// experiment, and the errors of the service, of an assignment and of an event.
#pragma once

#include <optional>
#include <string>

#include "base/types/EnumNames.h"
#include "base/values/OrderedMap.h"
#include "kit/foundation/results/Result.h"

namespace Qorva::NUV {

using Attributes = base::OrderedMap<std::string, std::string>;

enum class NUVEnvironment { Production = 0, Staging = 1, Development = 2 };

constexpr auto EnumNames(NUVEnvironment) {
    using enum NUVEnvironment;
    return base::NameTable<NUVEnvironment>(
        {{Production, "Production"}, {Staging, "Staging"}, {Development, "Development"}});
}

/// Sent as its name in lower case.
enum class NUVEventType { View = 0, Result = 1 };

constexpr auto EnumNames(NUVEventType) {
    return base::NameTable<NUVEventType>({{NUVEventType::View, "View"}, {NUVEventType::Result, "Result"}});
}

enum class NUVServiceError {
    Unknown = -1,
    ImplementationError = -2,
    PathNotFound = -100,
    InvalidAuthorization = -101,
    InvalidContentType = -102,
    InvalidPayloadAssign = -103,
    SnidAndUserIdNotFound = -104,
    QidNotFound = -105,
    InvalidPayloadAssignMulti = -106,
    InvalidMessagePayload = -107,
    ExperimentAssignmentFailure = -108,
    ClientTimeout = -109,
    InternalError = -110,
    LookupErrorClientidGroups = -111,
    LookupInvalidClientidGroups = -112,
    LookupErrorAttributeDefinitions = -113,
    BadGateway = -114,
    UnexpectedResult = -115,
    MaxRequestBodySizeExceeded = -116,
    InvalidPayload = -117,
};

constexpr auto EnumNames(NUVServiceError) {
    using enum NUVServiceError;
    return base::NameTable<NUVServiceError>({{Unknown, "Unknown"},
                                             {ImplementationError, "ImplementationError"},
                                             {PathNotFound, "PathNotFound"},
                                             {InvalidAuthorization, "InvalidAuthorization"},
                                             {InvalidContentType, "InvalidContentType"},
                                             {InvalidPayloadAssign, "InvalidPayloadAssign"},
                                             {SnidAndUserIdNotFound, "SnidAndUserIdNotFound"},
                                             {QidNotFound, "QidNotFound"},
                                             {InvalidPayloadAssignMulti, "InvalidPayloadAssignMulti"},
                                             {InvalidMessagePayload, "InvalidMessagePayload"},
                                             {ExperimentAssignmentFailure, "ExperimentAssignmentFailure"},
                                             {ClientTimeout, "ClientTimeout"},
                                             {InternalError, "InternalError"},
                                             {LookupErrorClientidGroups, "LookupErrorClientidGroups"},
                                             {LookupInvalidClientidGroups, "LookupInvalidClientidGroups"},
                                             {LookupErrorAttributeDefinitions, "LookupErrorAttributeDefinitions"},
                                             {BadGateway, "BadGateway"},
                                             {UnexpectedResult, "UnexpectedResult"},
                                             {MaxRequestBodySizeExceeded, "MaxRequestBodySizeExceeded"},
                                             {InvalidPayload, "InvalidPayload"}});
}

enum class AssignmentError {
    Unknown = -1,
    InternalError = -2,
    ChannelAssignmentFailure = -3,
    ChannelNotFound = -4,
    UnableToCreateChannelController = -5,
    ExperimentDoesNotExist = -6,
    RequiredAttributesUnavailable = -7,
    PlatformNotFound = -8,
    ConfigurationNotFound = -9,
    VariantAssignmentFailure = -10,
    VariantNotFound = -11,
    WekaRecommendationFailure = -12,
    UnableToGenerateEventPayloadMessage = -13,
    UnableToGenerateEventPayloadMac = -14,
};

constexpr auto EnumNames(AssignmentError) {
    using enum AssignmentError;
    return base::NameTable<AssignmentError>(
        {{Unknown, "Unknown"},
         {InternalError, "InternalError"},
         {ChannelAssignmentFailure, "ChannelAssignmentFailure"},
         {ChannelNotFound, "ChannelNotFound"},
         {UnableToCreateChannelController, "UnableToCreateChannelController"},
         {ExperimentDoesNotExist, "ExperimentDoesNotExist"},
         {RequiredAttributesUnavailable, "RequiredAttributesUnavailable"},
         {PlatformNotFound, "PlatformNotFound"},
         {ConfigurationNotFound, "ConfigurationNotFound"},
         {VariantAssignmentFailure, "VariantAssignmentFailure"},
         {VariantNotFound, "VariantNotFound"},
         {WekaRecommendationFailure, "WekaRecommendationFailure"},
         {UnableToGenerateEventPayloadMessage, "UnableToGenerateEventPayloadMessage"},
         {UnableToGenerateEventPayloadMac, "UnableToGenerateEventPayloadMac"}});
}

enum class LogEventError {
    Unknown = -1,
    InternalError = -2,
    ExperimentDoesNotExist = -3,
    PlatformNotFound = -4,
    ConfigurationNotFound = -5,
    NoEventType = -6,
    InvalidAssignEvent = -7,
    InvalidEventPayload = -8,
    InvalidEventPayloadExperiment = -9,
    InvalidEventPayloadEnvironment = -10,
    InvalidEventPayloadMac = -11,
    MissingEventPayload = -12,
    InvalidTrackingId = -13,
    InvalidPayloadEvents = -14,
    InvalidPayloadLogMulti = -15,
};

constexpr auto EnumNames(LogEventError) {
    using enum LogEventError;
    return base::NameTable<LogEventError>({{Unknown, "Unknown"},
                                           {InternalError, "InternalError"},
                                           {ExperimentDoesNotExist, "ExperimentDoesNotExist"},
                                           {PlatformNotFound, "PlatformNotFound"},
                                           {ConfigurationNotFound, "ConfigurationNotFound"},
                                           {NoEventType, "NoEventType"},
                                           {InvalidAssignEvent, "InvalidAssignEvent"},
                                           {InvalidEventPayload, "InvalidEventPayload"},
                                           {InvalidEventPayloadExperiment, "InvalidEventPayloadExperiment"},
                                           {InvalidEventPayloadEnvironment, "InvalidEventPayloadEnvironment"},
                                           {InvalidEventPayloadMac, "InvalidEventPayloadMac"},
                                           {MissingEventPayload, "MissingEventPayload"},
                                           {InvalidTrackingId, "InvalidTrackingId"},
                                           {InvalidPayloadEvents, "InvalidPayloadEvents"},
                                           {InvalidPayloadLogMulti, "InvalidPayloadLogMulti"}});
}

/// An event to report: that the player saw an experiment's variant, or what came of it.
struct NUVEvent {
    NUVEvent() = default;
    /// Without an experiment or a payload it fails a precondition, and stays empty; such an event is not sent.
    NUVEvent(std::string experiment, NUVEventType type, std::string payload, std::optional<NUV::Attributes> attributes);

    std::string Experiment;
    NUVEventType Type = NUVEventType::View;
    /// As the assignment gave it.
    std::string Payload;
    std::optional<NUV::Attributes> Attributes;
};

/// The variant that the player is assigned in one experiment, or why there is none.
class NUVAssignmentResult : public Result<AssignmentError> {
public:
    /// A success. Without an experiment, a variant or variables, or with an empty payload, it fails a precondition and
    /// keeps nothing: callers take missing variables for no assignment.
    NUVAssignmentResult(std::string experiment, std::string variant, std::optional<NUV::Attributes> variables,
                        std::optional<std::string> payload);
    NUVAssignmentResult(ErrorInfoPtr<AssignmentError> errorInfo) : Result(std::move(errorInfo)) {}

    std::optional<std::string> Experiment;
    std::optional<std::string> Variant;
    std::optional<NUV::Attributes> Variables;
    /// What an event about this assignment carries.
    std::optional<std::string> Payload;
};

/// Per experiment name.
class AssignmentsResult : public Result<NUVServiceError> {
public:
    explicit AssignmentsResult(base::OrderedMap<std::string, NUVAssignmentResult> assignments)
        : Assignments(std::move(assignments)) {}
    AssignmentsResult(ErrorInfoPtr<NUVServiceError> errorInfo) : Result(std::move(errorInfo)) {}

    base::OrderedMap<std::string, NUVAssignmentResult> Assignments;
};

/// Per experiment name: whether its events were taken.
class LogEventsResult : public Result<NUVServiceError> {
public:
    explicit LogEventsResult(base::OrderedMap<std::string, Result<LogEventError>> loggedEvents)
        : LoggedEvents(std::move(loggedEvents)) {}
    LogEventsResult(ErrorInfoPtr<NUVServiceError> errorInfo) : Result(std::move(errorInfo)) {}

    base::OrderedMap<std::string, Result<LogEventError>> LoggedEvents;
};

}  // namespace Qorva::NUV
