/*
 * Checks that the loopback test looks at the parsed host alone, and that text without a scheme, a
 * host or a valid port throws on construction.
 */
#include <gtest/gtest.h>

#include "base/errors/Exception.h"
#include "base/net/Url.h"

namespace base {
namespace {

TEST(Url, KnowsWhetherItsHostIsThisMachine) {
    for (const char* text : {"http://127.0.0.1:80/a", "https://LocalHost", "http://[::1]:8/", "http://a:b@127.9.9.9?x"})
        EXPECT_TRUE(Url(text).IsLoopback()) << text;
    for (const char* text :
         {"http://127.example.com/", "http://localhost@example.com/", "http://example.com/@127.0.0.1"})
        EXPECT_FALSE(Url(text).IsLoopback()) << text;
}

TEST(Url, RefusesWhatIsNoAbsoluteAddress) {
    for (const char* text : {"", "track/events", "://a", "http://", "http://a b/", "http://a:99999/", "http://[x]/"})
        EXPECT_THROW(Url{text}, FormatException) << text;
}

}  // namespace
}  // namespace base
