/*
 * Checks what an event guarantees when a handler interferes with the raise that is calling it: by
 * changing the subscriptions, destroying the event or throwing.
 */
#include <gtest/gtest.h>

#include "base/errors/Exception.h"
#include "base/events/Event.h"

namespace base {
namespace {

TEST(Event, HandlersMayChangeTheListWhileItIsRaised) {
    Event<int> event;
    std::string calls;
    Subscription once, victim, latecomer;
    // The handler ends its own subscription first and reads its captured string last, so the
    // captures must live until the call returns.
    once = event.Subscribe([&, name = std::string("a")](int) {
        once.Reset();
        victim.Reset();
        latecomer = event.Subscribe([&](int) { calls += "d"; });
        calls += name;
    });
    victim = event.Subscribe([&](int) { calls += "b"; });
    const auto steady = event.Subscribe([&](int) { calls += "c"; });

    event.Raise(0);
    // The first handler removed b before its turn, and d joined during the raise, so neither runs.
    // The second raise calls c, then d.
    EXPECT_EQ(calls, "ac");
    event.Raise(0);
    EXPECT_EQ(calls, "accd");
}

TEST(Event, MayBeDestroyedByItsHandlerAndOutlivedByItsTokens) {
    auto event = std::make_unique<Event<>>();
    const auto destroyer = event->Subscribe([&] { event.reset(); });
    const auto later = event->Subscribe([] { FAIL() << "called on a destroyed event"; });
    event->Raise();
    EXPECT_FALSE(later);
}

TEST(Event, TheRaiserChoosesWhatAnExceptionDoes) {
    Event<> event;
    int reached = 0;
    event.Subscribe([] { throw FormatException("outer", MakeError("inner")); }).Detach();
    event.Subscribe([&] { ++reached; }).Detach();

    EXPECT_THROW(event.Raise(), FormatException);
    EXPECT_EQ(reached, 0);

    std::string error;
    event.RaiseGuarded([&](const std::exception_ptr& thrown) { error = Describe(thrown); });
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(error, "FormatException: outer ---> Exception: inner");
}

}  // namespace
}  // namespace base
