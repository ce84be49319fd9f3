/*
 * Holds the process's one sound output: the replacement if there is one, or else a silent base
 * object, so callers always get an output.
 */
#include "platform/engine/audio/AudioOutput.h"

#include "base/process/Global.h"

namespace engine {
namespace {

struct OutputSlot {
    AudioOutput silence;
    std::shared_ptr<AudioOutput> replacement;
};

}  // namespace

AudioOutput& AudioOutput::Current() {
    auto& slot = base::Global<OutputSlot>();
    return slot.replacement ? *slot.replacement : slot.silence;
}

void AudioOutput::Replace(std::shared_ptr<AudioOutput> output) {
    base::Global<OutputSlot>().replacement = std::move(output);
}

}  // namespace engine
