// Stored counters already at the edge of what can be stored (an edited file, a cloud restore)
// stay at the edge when added to, instead of wrapping into a debt or a huge count.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "ProfileTest.h"
#include "engine/Math.h"
#include "profile/DecodeData.h"
#include "framework/StoredKeys.h"

namespace {

using profiletest::ProfileTest;

class StoredCounters : public ProfileTest {};

// One row of the table: the closures let a single loop drive counters that live under different
// keys and in different storage.
struct Counter {
    const char* name;
    std::function<void(int)> store;  // puts a value in the file as a restore would
    std::function<void(int)> add;    // the game's own read-add-write
    std::function<int()> read;
    int high;  // the largest value that form can hold
    int low;   // 0 where a stored value below zero reads as 0
};

// Several of the functions used as add are named Set but take an amount to add. If they stored
// their argument, reading after add(5) would give 5 instead of the limit.
TEST_F(StoredCounters, AddingToACounterAtTheEdgeSaturates) {
    // Counters kept through DecodeData stop at its own limit; the two kept as plain Prefs integers
    // stop at INT_MAX and may go down to INT_MIN.
    const int maxCode = DecodeData::MaxStorable();
    const std::string ships = std::string(stored_keys::NUM_SPACESHIP) + "3";
    const std::vector<Counter> counters = {
        {"normal chests", [](int v) { ItemManager::WriteCode(v, GAMESTATE::NORMAL_CHEST); }, [](int d) { ItemManager::AddNormalChest(d); },
         [] { return ItemManager::GetNormalChest(); }, maxCode, 0},
        {"epic chests", [](int v) { ItemManager::WriteCode(v, GAMESTATE::EPIC_CHEST); }, [](int d) { ItemManager::AddEpicChest(d); },
         [] { return ItemManager::GetEpicChest(); }, maxCode, 0},
        {"pieces", [](int v) { ItemManager::WriteCode(v, GAMESTATE::PIECE); }, [](int d) { ItemManager::AddPiece(d); },
         [] { return ItemManager::GetPiece(); }, maxCode, 0},
        {"mini-ship tickets", [](int v) { ItemManager::WriteCode(v, GAMESTATE::TICKET); },
         [](int d) { ItemManager::SetTicketMiniship(d); }, [] { return ItemManager::GetTicketMiniship(); }, maxCode, 0},
        {"evolve stones", [](int v) { DecodeData::Set(GAMESTATE::EVOLVE_STONE + "2", v); },
         [](int d) { ItemManager::SetEvolveStone(2, d); }, [] { return ItemManager::GetEvolveStone(2); }, maxCode, 0},
        {"double-reward matches", [](int v) { DecodeData::Set(GAMESTATE::PVP_MATCH_X2, v); }, [](int d) { ItemManager::SetPVPMatchX2(d); },
         [] { return ItemManager::GetPVPMatchX2(); }, maxCode, 0},
        {"ships in stock", [ships](int v) { engine::Prefs::SetInt(ships, v); },
         [](int d) { ItemManager::AddNumSpaceShip(3, d); }, [ships] { return engine::Prefs::GetInt(ships); }, INT_MAX,
         INT_MIN},
        {"videos not watched", [](int v) { engine::Prefs::SetInt(stored_keys::TURN_DONT_WATCH_VIDEO, v); },
         [](int d) { ItemManager::SetTurnDontWatchVideo(d); }, [] { return ItemManager::GetTurnDontWatchVideo(); }, INT_MAX, INT_MIN},
    };
    for (const Counter& c : counters) {
        SCOPED_TRACE(c.name);
        c.store(c.high);
        c.add(5);
        EXPECT_EQ(c.read(), c.high);
        // Adding INT_MAX to a value already at the limit is the widest step up; a plain int sum
        // would wrap negative here.
        c.add(INT_MAX);
        EXPECT_EQ(c.read(), c.high);
        // From one below the limit a step of one must land exactly on it, so clamping may not
        // begin early.
        c.store(c.high - 1);
        c.add(1);
        EXPECT_EQ(c.read(), c.high) << "the last step up still counts";
        // Only the plain integers can hold a negative value, so the lower edge is tested just for
        // them.
        if (c.low < 0) {
            c.store(c.low);
            c.add(INT_MIN);
            EXPECT_EQ(c.read(), c.low);
        }
    }
}

// The second operand is 64 bits wide and must be clamped, not cut to an int: INT64_MAX cut to 32
// bits would be -1 and INT64_MIN would be 0. INT_MAX + INT_MIN is -1, which fits, so the clamp
// applies to the finished sum.
TEST_F(StoredCounters, TheSumHelpersHoldAtTheEnds) {
    struct Case {
        int a;
        int64_t b;
        int expected;
    };
    const Case cases[] = {
        {INT_MAX, 1, INT_MAX},       {INT_MIN, -1, INT_MIN},     {INT_MAX, INT_MIN, -1},
        {0, INT64_MAX, INT_MAX},     {0, INT64_MIN, INT_MIN},    {41, 1, 42},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::SaturatingAdd(c.a, c.b), c.expected) << c.a << " + " << c.b;
    engine::Prefs::SetInt(stored_keys::TOTAL_TURN, INT_MAX);
    EXPECT_EQ(engine::Prefs::AddInt(stored_keys::TOTAL_TURN, 1), INT_MAX);
    DecodeData::Set(GAMESTATE::GOLD, DecodeData::MaxStorable());
    // Checks the returned value, and the next line the stored one, since either could go past the
    // limit alone.
    EXPECT_EQ(DecodeData::Add(GAMESTATE::GOLD, 1), DecodeData::MaxStorable());
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), DecodeData::MaxStorable());
}

}  // namespace
