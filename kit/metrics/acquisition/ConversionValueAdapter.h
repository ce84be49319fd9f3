// SKAdConversionValueAdapter: asks the experiment service for the conversion value that another platform's
// ad-network attribution reports, and for how long and how often to update it. This platform keeps the adapter and
// never asks it.
#pragma once

#include "kit/metrics/acquisition/UserAcquisitionPackage.h"
#include "kit/services/experiments/NUVPackage.h"

namespace Qorva::UserAcquisition::NUVEngine {

inline constexpr std::string_view kPackageVersion = "1.2.1";

/// Each call is one request. Its task never faults.
class SKAdConversionValueAdapter final : public SKAdConversionValueAdapterBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.UserAcquisition.NUV.Engine.SKAdConversionValueAdapter";
    static constexpr std::size_t MAX_ERROR_MSG_LENGTH = 60;
    static constexpr std::string_view requestConfiguration = "all_games_ios_cv_initialize";
    static constexpr std::string_view requestConversionValue = "all_games_ios_cv_poll";
    static constexpr std::string_view MAX_CV_UPDATE_TIME_SEC = "max_cv_update_time_sec";
    static constexpr std::string_view USE_QORVA_CV = "use_qorva_cv";
    static constexpr std::string_view CV_POLL_INTERVAL_SEC = "cv_poll_interval_sec";
    static constexpr std::string_view RESERVED_ERROR_VALUE = "reserved_error_value";
    static constexpr std::string_view CONVERSION_VALUE = "conversion_value";
    static constexpr std::string_view ERROR_CODE = "code";
    static constexpr std::string_view CONDITION_EVAL_ERR_FROM_SS = "CONDITION_EVALUATION_ERROR_FROM_SEGMENTS_SERVICE";
    static constexpr std::string_view INTERNAL_ERROR = "INTERNAL_ERROR";

    explicit SKAdConversionValueAdapter(std::shared_ptr<NUV::NUVServiceBase> service);

    base::Task<std::optional<ConversionConfiguration>> GetConfigurationAsync() override;
    base::Task<std::optional<ConversionResult>> GetConversionValueAsync() override;

    /// Absent unless every variable present is valid. Seconds saturate at the ends of a time span.
    static std::optional<ConversionConfiguration> NUVResultToConfiguration(const NUV::AssignmentsResult* answer);
    static ConversionResult NUVResultToConversionValue(const NUV::AssignmentsResult* answer);

private:
    std::shared_ptr<NUV::NUVServiceBase> _service;
    NUV::NUVEnvironment _environment = NUV::NUVEnvironment::Production;
};

/// The adapter over the container's experiment service, in place of user acquisition's none.
class QdkDependencyMetricsUserAcquisitionNuvEngine final
    : public Qdk::Dependency<Engine::QdkDependencyMetricsUserAcquisitionEngine, NUV::QdkDependencyServicesNuv> {
public:
    static constexpr std::string_view kTypeName =
        "Qorva.Metrics.UserAcquisition.NUV.Engine.QdkDependencyMetricsUserAcquisitionNuvEngine";

    void Init(Qdk::Builder& builder) override;
};

/// The platform's ad-network calls, which do nothing here.
struct SkadIOS {
    static void Skad_UpdateConversionValue(std::int32_t) {}
    static void SkadUpdateConversionValue(std::int32_t) {}
    static void Skad_RegisterForAttribution() {}
    static void SkadRegisterForAttribution() {}
};

}  // namespace Qorva::UserAcquisition::NUVEngine
