// AppTrackingTransparency: the start-up step for the consent to tracking. This platform asks for none, so the step
// only registers itself.
#pragma once

#include "framework/services/ServiceStep.h"

namespace VeskEngineCore {

class AppTrackingTransparency final : public ServiceStep<AppTrackingTransparency> {
public:
    static constexpr std::string_view kTypeName = "VeskEngineCore.AppTrackingTransparency";

    enum class TrackingAuthStatus { NotDetermined, Restricted, Denied, Authorised };
};

}  // namespace VeskEngineCore
