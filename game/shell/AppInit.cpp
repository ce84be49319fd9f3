#include "game/shell/AppInit.h"

#include "platform/engine/Time.h"

namespace Brindlewick {

base::Task<> AppInit::Initialize() {
    engine::Time::SetTargetFrameRate(60);
    return base::CompletedTask();
}

}  // namespace Brindlewick
