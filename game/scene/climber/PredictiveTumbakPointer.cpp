/*
 * Moves the point a quarter of the way from the climber's current rock to the next one whenever
 * the current rock changes. The handler looks both rocks up by consecutive ids and starts a glide,
 * which runs over several frames. One glide runs at a time, as a new one stops the old.
 */
#include "game/scene/climber/PredictiveTumbakPointer.h"

#include "base/text/Format.h"
#include "framework/logging/DebugLog.h"
#include "game/scene/rocks/RockFactory.h"
#include "platform/engine/Time.h"

namespace GameScene {

using VeskEngineCore::DebugLog::LogWarning;

void PredictiveTumbakPointer::Initialize(std::shared_ptr<GameContext> context, const glm::vec3& initialPosition) {
    _context = std::move(context);
    _rockChanges =
        _context->OnCurrentRockChanged.Subscribe([this](const Rock* rock) { HandleCurrentRockChanged(rock); });
    // A glide left over from earlier would pull the point away from the initial position.
    StopAllRoutines();
    GetTransform().SetPosition(initialPosition);
}

void PredictiveTumbakPointer::HandleCurrentRockChanged(const Rock* rock) {
    // The fall reports null, so the point stays in the area where the climber let go.
    if (!rock || rock->RockId() < 0) return;
    const int id = rock->RockId();
    const Rock* current = _context->GetRockFactory()->GetRockById(id);
    if (!current) return LogWarning(base::Format("Unable to find current rock with id: {0}", id));
    const Rock* next = _context->GetRockFactory()->GetRockById(id + 1);
    if (!next) return LogWarning(base::Format("Unable to find next rock with id: {0}", id + 1));

    StopAllRoutines();
    // With rocks at heights 4 and 8 the target height is 5.
    StartRoutine(GlideTo(glm::mix(current->GetTransform().Position(), next->GetTransform().Position(),
                                  kNormalizedPositionBetweenRocksToFocusAt)));
}

base::Routine PredictiveTumbakPointer::GlideTo(glm::vec3 target) {
    const double start = engine::Time::Now();
    for (double elapsed = 0; elapsed < kLerpDurationSeconds; elapsed = engine::Time::Now() - start) {
        // Mixes from the present position, not from the starting one, so the steps compound and
        // the point nears the target faster than a linear glide.
        GetTransform().SetPosition(
            glm::mix(GetTransform().Position(), target, static_cast<float>(elapsed / kLerpDurationSeconds)));
        co_yield base::NextFrame();
    }
    // The loop ends before the fraction reaches 1, so this step closes the gap that is left.
    GetTransform().SetPosition(target);
}

}  // namespace GameScene
