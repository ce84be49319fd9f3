// The real web transport. One background thread drives all of its transfers, so that a frame never waits for a name,
// a handshake or a socket, and a request goes on while the app is paused.
#pragma once

#include "platform/engine/web/WebTransport.h"

namespace engine {

std::unique_ptr<WebTransfer> StartCurlTransfer(const WebMessage& message);

}  // namespace engine
