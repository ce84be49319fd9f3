/*
 * Checks the helpers that need no scene: float comparison, list operations, a cache, a directed
 * graph and a keyed pool. Each test concentrates on the edges, such as empty lists, repeated
 * entries, unknown ids and limits.
 */
#include <gmock/gmock.h>

#include <glm/vec2.hpp>

#include "framework/utils/Collections.h"
#include "framework/utils/DirectedGraph.h"
#include "framework/utils/FloatExtensions.h"
#include "framework/utils/MemoizeCache.h"
#include "framework/utils/SimpleObjectPool.h"
#include "tests/support/AppTest.h"

namespace {

using namespace VeskEngineCore;
using namespace testing;
using UtilitiesTest = test::AppTest;

TEST_F(UtilitiesTest, FloatsCompareWithAToleranceAndBySign) {
    EXPECT_TRUE(AreVectorsEqual(glm::vec2(1, 2), glm::vec2(1.00005f, 2)));
    EXPECT_FALSE(AreVectorsEqual(glm::vec2(1, 2), glm::vec2(1, 2.001f)));
    // A value within the tolerance of zero counts as positive, even when it is slightly below.
    EXPECT_EQ(Sign(-0.00005f), 1);
    EXPECT_EQ(Sign(-0.001f), -1);
    // Two negative numbers are compared by size without the sign, so of -3 and -5 the minimum is
    // -3. Otherwise the usual order holds.
    for (const auto& [a, b, min, max] : {std::array<float, 4>{-3, -5, -3, -5}, {-3, 2, -3, 2}, {4, 1, 1, 4}}) {
        EXPECT_EQ(SignedMin(a, b), min);
        EXPECT_EQ(SignedMax(a, b), max);
    }
}

TEST_F(UtilitiesTest, ListOperationsStayWithinBounds) {
    const std::vector<int> none, list{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(First(none), nullptr);
    EXPECT_EQ(*Last(list), 8);
    int three[3] = {};
    ToArrayNonAlloc(list, three);
    // A shorter source overwrites only as many places as it has, so 2 and 3 remain from the first
    // copy.
    ToArrayNonAlloc(std::vector{9}, three);
    EXPECT_THAT(three, ElementsAre(9, 2, 3));
    // Shuffling works on a copy and gives the same order on each call here, which differs from the
    // input.
    EXPECT_THAT(Randomize(list), AllOf(UnorderedElementsAreArray(list), Ne(list), Eq(Randomize(list))));
}

TEST_F(UtilitiesTest, ACacheGeneratesEachValueOnce) {
    MemoizeCache<int, int> cache;
    int calls = 0;
    const auto square = [&](int key) { return ++calls, key * key; };
    // Without a generator the default is returned but not stored, or the next call would not
    // compute 9.
    EXPECT_EQ(cache.GetOrGenerate(3, nullptr), 0);
    EXPECT_EQ(cache.GetOrGenerate(3, square), 9);
    EXPECT_EQ(cache.GetOrGenerate(3, square), 9);
    EXPECT_EQ(calls, 1);
    cache.Clear();
    EXPECT_EQ(cache.GetOrDefault(3), 0);
}

TEST_F(UtilitiesTest, AGraphHasNoRepeatedNodesAndNoMutualChildren) {
    using Node = DirectedGraphNodeBase;
    DirectedGraph<Node> graph;
    const Node& one = graph.CreateNewNode();
    const Node& two = graph.CreateNewNode();
    graph.AddNewNodeAsChildOf(std::make_unique<Node>(Node{7}), 1);
    graph.DefineParentChildRelationship(2, 1);
    // Reversing a relation replaces the old one, so node 2 loses its child 1. Repeating it adds no
    // second entry.
    graph.DefineParentChildRelationship(1, 2);
    graph.DefineParentChildRelationship(1, 2);
    EXPECT_THAT(one.ChildNodeIds, ElementsAre(7, 2));
    EXPECT_THAT(two.ChildNodeIds, IsEmpty());

    graph.RemoveAllParentRelationshipsOfChild(7);
    graph.RemoveParentChildRelationship(1, 2);
    EXPECT_THAT(one.ChildNodeIds, IsEmpty());
    // The id 2 is already taken, and 9 below belongs to no node. Both throw.
    EXPECT_THROW(graph.AddNewNode(std::make_unique<Node>(Node{2})), base::Exception);
    EXPECT_THROW(graph.DefineParentChildRelationship(1, 9), base::Exception);
}

TEST_F(UtilitiesTest, ASimplePoolIsFirstInFirstOutUpToItsLimit) {
    // A limit of 2 turns the third item away and keeps the older two. A limit of 0 means no limit,
    // so all three come back.
    for (const auto& [limit, kept] : {std::pair{2, 2}, {0, 3}}) {
        SimpleObjectPool<int> pool(limit);
        for (int item = 1; item <= 3; ++item) pool.AddToPool("key", item);
        for (int item = 1; item <= kept; ++item) EXPECT_EQ(pool.GetFromPool("key"), item);
        EXPECT_EQ(pool.GetFromPool("key"), std::nullopt);
    }
}

}  // namespace
