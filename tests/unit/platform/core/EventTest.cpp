/*
 * Checks what Event does when its subscriber list changes in the middle of a raise, then how
 * Random repeats a seeded sequence and treats the ends of a range. The subscribers are lambdas
 * that count or log into test locals held by reference. Random keeps one shared state, so the
 * tests seed it with InitState before they draw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Random.h"

namespace ht::test {
namespace {

TEST(EventTest, RaisesSubscribersInOrder) {
    Event<int> e;
    std::vector<std::string> calls;
    e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST(EventTest, SubscriberRemovingItselfRunsOnce) {
    Event<> e;
    int once = 0, always = 0;
    Event<>::Id id = 0;
    // The id is known once Subscribe returns, after the lambda is built, so the lambda must
    // capture it by reference; a copy would still hold 0 when Raise runs it.
    id = e.Subscribe([&] {
        ++once;
        e.Unsubscribe(id);
    });
    e.Subscribe([&] { ++always; });
    e.Raise();
    e.Raise();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 2) << "removing one must not skip the next";
}

TEST(EventTest, RemovedBeforeItsTurnIsSkippedAndAddedRunsNextTime) {
    Event<> e;
    int second = 0, added = 0;
    Event<>::Id secondId = 0;
    e.Subscribe([&] {
        e.Unsubscribe(secondId);
        e.Subscribe([&] { ++added; });
    });
    secondId = e.Subscribe([&] { ++second; });
    e.Raise();
    EXPECT_EQ(second, 0);
    EXPECT_EQ(added, 0);
    // The second raise unsubscribes an id that is already gone, which must do no harm. It runs the
    // subscriber added by the first raise and adds another that has to wait, so added is 1 and not
    // 2.
    e.Raise();
    EXPECT_EQ(added, 1);
}

TEST(RandomTest, SameSeedSameNumbers) {
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i) a.push_back(Random::Range(0, 1000));
    Random::InitState(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 1000), a[i]);
}

TEST(RandomTest, IntRangeExcludesTheUpperBound) {
    Random::InitState(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its lower end";
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
    Random::InitState(9);
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Range(1.5f, 2.5f);
        // Unlike the int range, the float range may return its upper end, hence LE here.
        ASSERT_GE(v, 1.5f);
        ASSERT_LE(v, 2.5f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace ht::test
