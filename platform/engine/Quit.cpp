#include "platform/engine/Quit.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<bool> quitRequested = false;  // Not a Global: a signal handler writes it.

}  // namespace

void RequestQuit() {
    quitRequested = true;
}

bool TakeQuitRequest() {
    return quitRequested.exchange(false);
}

}  // namespace engine
