/*
 * Exercises the cache base through small subclasses whose Fetch answers from a map, a fixed value
 * or a pending task. Get looks at what is stored, fetches what is missing and keeps a fetched
 * value only if IsNewer accepts it, while GetDirect reads without fetching. Get and Update also
 * make a key the most recent, which decides what is evicted when the capacity is reached. Caches
 * are made through Create, so that a shared pointer owns them before the first Get.
 */
#include "kit/tasks/AsyncCacheBase.h"

#include <gmock/gmock.h>

#include "tests/support/Pinned.h"

namespace Qorva {
namespace {

using testing::ElementsAre;
using testing::Pair;

/// Values are versions; a higher one is newer. The source answers what it holds, and may be told to fail.
class VersionCache final : public AsyncCacheBase<std::string, int> {
public:
    using AsyncCacheBase::AsyncCacheBase;

    std::map<std::string, int> source;
    // Each key asked of the source, in order, including those it lacks or fails on. A key that is
    // missing here was answered from the cache.
    std::vector<std::string> fetched;
    bool failing = false;

protected:
    base::Task<Option<int>> Fetch(const std::string& key) override {
        // Noted before the failure check, so that a failed fetch counts as well.
        fetched.push_back(key);
        if (failing) return base::FaultedTask<Option<int>>(base::MakeError("offline"));
        const auto found = source.find(key);
        return base::CompletedTask(found == source.end() ? Option<int>() : Option<int>::Some(found->second));
    }

    // A key that the source lacks is left out of the result instead of being given an empty value.
    // The failing flag has no effect on this overload.
    base::Task<Values> Fetch(const Keys& keys) override {
        Values found;
        for (const auto& key : keys) {
            fetched.push_back(key);
            if (source.contains(key)) found.emplace(key, source.at(key));
        }
        return base::CompletedTask(std::move(found));
    }

    // The comparison is strict, so an equal version does not replace the stored one.
    bool IsNewer(const int& original, const int& other) const override { return other > original; }
};

// A fetch holds the cache weakly, so a cache of its own, outside a shared_ptr, or a copy of one, would make Get()
// throw.
static_assert(!std::is_default_constructible_v<VersionCache>);
static_assert(!std::is_constructible_v<VersionCache, int>);
static_assert(test::Pinned<VersionCache>);

TEST(AsyncCache, AMissFetchesOnceAndAnEmptyFetchStoresNothing) {
    const auto cache = VersionCache::Create<VersionCache>();
    cache->source = {{"a", 1}};
    EXPECT_EQ(cache->Get("a").Result(), Option<int>::Some(1));
    EXPECT_EQ(cache->Get("a").Result(), Option<int>::Some(1));
    // An empty answer is a success without a value, not an error. Nothing is stored for b, so the
    // count below stays at 1.
    EXPECT_TRUE(cache->Get("b").Result().IsEmpty());
    EXPECT_THAT(cache->fetched, ElementsAre("a", "b"));
    EXPECT_EQ(cache->Count(), 1);

    cache->failing = true;
    // The error of the fetch reaches the caller's task, and the key stays absent.
    EXPECT_EQ(base::MessageOf(cache->Get("c").Error()), "offline");
    EXPECT_TRUE(cache->GetDirect("c").IsEmpty());
}

TEST(AsyncCache, ARefusedUpdateStillMakesTheKeyTheMostRecent) {
    const auto cache = VersionCache::Create<VersionCache>(2);
    EXPECT_TRUE(cache->Update("a", 5));
    EXPECT_TRUE(cache->Update("b", 1));
    // Version 4 is older than 5, so the value stays, but a still moves ahead of b. Without that
    // move, storing c would push out a.
    EXPECT_FALSE(cache->Update("a", 4));
    EXPECT_TRUE(cache->Update("c", 1));  // Evicts b, the least recently used.
    EXPECT_EQ(cache->GetDirect("a"), Option<int>::Some(5));
    EXPECT_TRUE(cache->GetDirect("b").IsEmpty());
    EXPECT_TRUE(cache->Update("a", 6));
    EXPECT_EQ(cache->GetDirect("a"), Option<int>::Some(6));
}

TEST(AsyncCache, AGetMakesTheKeyTheMostRecent) {
    const auto cache = VersionCache::Create<VersionCache>(2);
    cache->Update("a", 1);
    cache->Update("b", 1);
    // A hit counts as use: a moves ahead of b, so storing c in a cache of two evicts b.
    EXPECT_TRUE(cache->Get("a").IsSucceeded());
    cache->Update("c", 1);
    EXPECT_THAT(cache->GetDirect(VersionCache::Keys{"a", "b", "c"}), ElementsAre(Pair("a", 1), Pair("c", 1)));
}

TEST(AsyncCache, AFetchedValueThatIsNotNewerGivesTheCachedOne) {
    // Another miss stored a newer value while this fetch was under way.
    class RacingCache final : public AsyncCacheBase<std::string, int> {
    public:
        using AsyncCacheBase::AsyncCacheBase;

    protected:
        base::Task<Option<int>> Fetch(const std::string& key) override {
            // Stores 9 before the fetched 3 is handed over. Since 3 is not newer than 9, Get has
            // to give 9 and not what its own fetch returned.
            Update(key, 9);
            return base::CompletedTask(Option<int>::Some(3));
        }
        base::Task<Values> Fetch(const Keys&) override { return base::CompletedTask(Values()); }
        bool IsNewer(const int& original, const int& other) const override { return other > original; }
    };
    EXPECT_EQ(RacingCache::Create<RacingCache>()->Get("a").Result(), Option<int>::Some(9));
}

TEST(AsyncCache, AGetOfManyFetchesOnlyTheMissingKeysAndGivesWhatWasFound) {
    const auto cache = VersionCache::Create<VersionCache>();
    cache->Update("a", 1);
    cache->source = {{"b", 2}};
    EXPECT_THAT(cache->Get(VersionCache::Keys{"a", "b", "c"}).Result(), ElementsAre(Pair("a", 1), Pair("b", 2)));
    // The stored a is not asked for again. The source is asked for c but lacks it, so c is neither
    // in the result nor in the count of 2.
    EXPECT_THAT(cache->fetched, ElementsAre("b", "c"));
    EXPECT_EQ(cache->Count(), 2);
    EXPECT_THAT(cache->Get(VersionCache::Keys{"a", "b"}).Result(), ElementsAre(Pair("a", 1), Pair("b", 2)));
    EXPECT_EQ(cache->fetched.size(), 2u);
}

// The capacity is 3 and the first batch has two keys, so only one old entry may stay: a and b go.
// The stored c keeps version 1 because 0 is not newer, and the answer names just d, the key whose
// value was taken. This leaves two entries, one fewer than would fit.
TEST(AsyncCache, ABatchMakesRoomOrIsStoredWholeWhenLargerThanTheCapacity) {
    const auto cache = VersionCache::Create<VersionCache>(3);
    cache->Update("a", 1);
    cache->Update("b", 1);
    cache->Update("c", 1);
    // Room is made for the whole batch, though c is among it.
    EXPECT_THAT(cache->Update({{"c", 0}, {"d", 1}}), ElementsAre("d"));
    EXPECT_THAT(cache->GetDirect({"a", "b", "c", "d"}), ElementsAre(Pair("c", 1), Pair("d", 1)));

    // Four keys exceed the capacity of 3. The older entries all go and the batch is kept whole, so
    // the count is 4 for now.
    EXPECT_THAT(cache->Update({{"w", 1}, {"x", 1}, {"y", 1}, {"z", 1}}), ElementsAre("w", "x", "y", "z"));
    EXPECT_EQ(cache->Count(), 4);
    EXPECT_TRUE(cache->GetDirect("b").IsEmpty());
    EXPECT_TRUE(cache->Update({}).empty());

    cache->Evict("w");
    EXPECT_EQ(cache->Count(), 3);
    cache->EvictAll();
    EXPECT_EQ(cache->Count(), 0);
}

TEST(AsyncCache, AFetchThatEndsAfterTheCacheDiedGivesItsValue) {
    // Its fetch ends only when the test completes the source, which leaves time to destroy the
    // cache in between.
    class SlowCache final : public AsyncCacheBase<int, int> {
    public:
        using AsyncCacheBase::AsyncCacheBase;
        base::TaskCompletionSource<Option<int>> pending;

    protected:
        base::Task<Option<int>> Fetch(const int&) override { return pending.GetTask(); }
        base::Task<Values> Fetch(const Keys&) override { return base::CompletedTask(Values()); }
        bool IsNewer(const int&, const int&) const override { return true; }
    };
    auto cache = SlowCache::Create<SlowCache>();
    // The source is copied out because the member dies with the cache. The copy still completes
    // the same task.
    const auto pending = cache->pending;
    const auto task = cache->Get(1);
    // This drops the last owner, as the running fetch holds the cache only weakly. The value can
    // no longer be stored but must still reach the caller.
    cache.reset();
    pending.TrySetResult(Option<int>::Some(4));
    EXPECT_EQ(task.Result(), Option<int>::Some(4));
}

}  // namespace
}  // namespace Qorva
