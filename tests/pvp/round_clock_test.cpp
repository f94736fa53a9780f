// The round clock's PvP pushes and the per-thread random numbers.
#include <gtest/gtest.h>

#include <thread>

#include "pvp/StaticRandom.h"
#include "round/TimeController.h"
#include "support/EngineTest.h"

namespace {

class RoundClock : public testsupport::EngineTest {};

TEST_F(RoundClock, RemainingTimePushesKeepTheMatchLength) {
    auto* host = engine::GameObject::Create("clock");
    auto* clock = host->AddComponent<TimeController>();
    // The first push fixes the match length at 300; later ones move only the remaining time, down
    // to 298.
    for (const char* text : {"300", "299", "298"}) clock->UpdatePvPRemainTime(text);
    EXPECT_EQ(clock->matchTime, 300);
    EXPECT_EQ(clock->timebonus, 298);
    clock->UpdatePvPRemainTime("soon");
    EXPECT_EQ(clock->timebonus, 298) << "text that is not a number changes nothing";
}

TEST_F(RoundClock, EveryThreadGetsItsOwnSeed) {
    uint32_t a = 0, b = 0;
    std::thread first([&] { a = StaticRandom::ThreadSeed(); });
    std::thread second([&] { b = StaticRandom::ThreadSeed(); });
    // Both threads are joined before the seeds are compared, so neither value is read while still
    // being written.
    first.join();
    second.join();
    EXPECT_NE(a, b);
    // The upper bound is exclusive, so Rand(1, 2) can only give 1 and Rand(3, 7) gives 3 to 6.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(StaticRandom::Rand(1, 2), 1);
    for (int i = 0; i < 200; ++i) {
        const int v = StaticRandom::Rand(3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
    }
    EXPECT_GE(StaticRandom::Rand(), 0);
}

}  // namespace
