/*
 * Passes a request's start, error and success events on to the client that made it, through
 * subscriptions that hold the client weakly.
 */
#include "kit/net/web/WebClientBase.h"

#include "kit/foundation/util/EventsUtil.h"
#include "kit/foundation/util/Weakly.h"

namespace Qorva {

void WebClientBase::ForwardEvents(WebRequestBase& request, const LoggerBase* guard) {
    for (const auto event :
         {&WebRequestEvents::OnRequestStarted, &WebRequestEvents::OnError, &WebRequestEvents::OnSuccess}) {
        // Each event has its own flag, shared by copies of the handler, so a start does not use up
        // the success.
        const auto forward = [this, event, guard, done = std::make_shared<std::atomic<bool>>()](const auto& args) {
            if (done->exchange(true)) return;
            guard ? EventsUtil::SafeInvoke(this->*event, *guard, args) : (this->*event).Raise(args);
        };
        (request.*event).Subscribe(Weakly(weak_from_this(), forward)).Detach();
    }
}

}  // namespace Qorva
