// The sync protocol's record and cache: the keys and their order, what each code changes, the
// end-of-match table's slots and the bounds put on a peer's values.
#include <gtest/gtest.h>

#include "pvp/PvPPlayerData.h"
#include "pvp/PvPPlayerEventHandler.h"
#include "support/EngineTest.h"

namespace {

// Checks the player record and the handler that caches it and exchanges it, with no network:
// tables to be sent go to a callback, and received ones are handed in directly. Record makes a
// plain player, CreateData writes it into a PropTable under short keys, and Parse reads it back
// within its limits. The SyncProtocol fixture puts one record into the cache and collects what is
// published, while Recorder notes the calls that received codes bring about. The handler is
// reached through a shared instance, so a test that gives it a pointer to a local object has to
// take it back.
std::vector<std::string> Keys(const PropTable& t) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : t.entries()) keys.push_back(k);
    return keys;
}

// The fields not given here keep the defaults of the struct, so a test sets only what it looks at.
// The id is repeated in the name.
PvPPlayerData Record(const std::string& id, int cp = 100, int wave = 3) {
    PvPPlayerData d;
    d.id = id;
    d.cp = cp;
    d.wave = wave;
    d.name = "Pilot " + id;
    return d;
}

class SyncProtocol : public testsupport::EngineTest {
protected:
    PvPPlayerEventHandler& handler() { return *PvPPlayerEventHandler::Instance(); }
    void SetUp() override {
        EngineTest::SetUp();
        // Stores a copy of each published table, so later changes to the cache do not alter the
        // earlier entries in sent.
        handler().publish = [this](const PropTable& t) { sent.push_back(t); };
        handler().InitData();
        handler().SetData(PvPPlayerData::CreateData(Record("me")));
    }
    std::vector<PropTable> sent;
};

TEST_F(SyncProtocol, TheRecordIsWrittenUnderItsKeysInTheirOrderAndReadBack) {
    PvPPlayerData d = Record("PLAYER0001", 5400, 17);
    d.isDefeat = true;
    d.matchTime = 61.25f;
    d.waveTime = 9;
    d.life = 2;
    d.vip = 4;
    d.teamId = 1;
    d.winPoint = -12;
    d.unlockedShips = std::vector<int32_t>{1, 0, 1};
    d.isSuperWingPVP = true;
    d.clanName = "Nova";
    const PropTable t = PvPPlayerData::CreateData(d);
    // The order is part of the check and is not alphabetical: "p" comes after "ac", and "ag"
    // before "af". A table that sorted its keys would fail here.
    EXPECT_EQ(Keys(t), (std::vector<std::string>{"q", "r", "t", "u", "v", "w", "x", "y", "z", "aa", "ab", "ac", "p", "ad",
                                                  "ae", "ag", "af", "ah", "ai", "ak", "al", "an", "ao", "aq", "ar", "as", "at", "ax"}));
    // Through the wire form and back.
    const std::string packed = t.Pack();
    // The handle owns the unpacked objects, so it is kept in a variable for as long as they are
    // read.
    auto handle = msgpack::unpack(packed.data(), packed.size());
    const auto back = PvPPlayerData::Parse(*PropTable::From(handle.get()));
    EXPECT_EQ(back.id, d.id);
    EXPECT_TRUE(back.isDefeat);
    EXPECT_FLOAT_EQ(back.matchTime, 61.25f);
    EXPECT_EQ(back.wave, 17);
    EXPECT_EQ(back.waveTime, 9);
    EXPECT_EQ(back.teamId, 1);
    EXPECT_EQ(back.winPoint, -12);
    EXPECT_EQ(back.unlockedShips, d.unlockedShips);
    EXPECT_TRUE(back.isSuperWingPVP);
    EXPECT_EQ(back.clanName, "Nova");

    // A peer may leave keys out. Parse has to fill the gaps with an empty text, a 0 and an unset
    // list instead of failing.
    PropTable bare = t;
    bare.Remove("ad");
    bare.Remove("ai");
    bare.Remove("ao");
    const auto partial = PvPPlayerData::Parse(bare);
    EXPECT_EQ(partial.id, "");
    EXPECT_EQ(partial.arenaWin, 0);
    EXPECT_FALSE(partial.unlockedShips.has_value());
}

TEST_F(SyncProtocol, APeersValuesAreBoundedOnReceipt) {
    struct Case {
        const char* key;
        PropValue sent;
        // Gives each field as a 64-bit number, so one table can cover integers, a float and the
        // length of a text.
        std::function<int64_t(const PvPPlayerData&)> read;
        int64_t expected;
    };
    // Values are brought to the nearest bound and not rejected: a win point of 5000 becomes 100
    // and -5000 becomes -100. The wave of 2 to the 40th has 0 in its lower 32 bits, so narrowing
    // it before applying the bound would give 0 and not 1000.
    const std::vector<Case> cases = {
        {"at", 5000, [](const PvPPlayerData& d) { return d.winPoint; }, 100},
        {"at", -5000, [](const PvPPlayerData& d) { return d.winPoint; }, -100},
        {"aa", -3, [](const PvPPlayerData& d) { return d.wave; }, 0},
        {"aa", int64_t{1} << 40, [](const PvPPlayerData& d) { return d.wave; }, 1000},
        {"w", 250, [](const PvPPlayerData& d) { return d.winPercent; }, 100},
        {"p", 99, [](const PvPPlayerData& d) { return d.vip; }, 12},
        {"ac", 1000000, [](const PvPPlayerData& d) { return d.life; }, 99},
        {"al", 77, [](const PvPPlayerData& d) { return d.teamId; }, 3},
        {"x", 11, [](const PvPPlayerData& d) { return d.ownedShip; }, 10},
        {"r", -1.0e30f, [](const PvPPlayerData& d) { return static_cast<int64_t>(d.matchTime); }, 0},
        {"t", std::string(500, 'n'), [](const PvPPlayerData& d) { return static_cast<int64_t>(d.name.size()); }, 64},
    };
    for (const auto& c : cases) {
        // Starts from a fresh record for each case, so just one value is out of bounds at a time.
        PropTable t = PvPPlayerData::CreateData(Record("peer"));
        t.Set(c.key, c.sent);
        EXPECT_EQ(c.read(PvPPlayerData::Parse(t)), c.expected) << c.key;
    }
    // A text cut to length never ends inside a character.
    PropTable t = PvPPlayerData::CreateData(Record("peer"));
    std::string accents;
    // Each of these characters takes two bytes, so 40 of them make 80, above the limit of 64.
    for (int i = 0; i < 40; ++i) accents += "\xC3\xA9";
    t.Set("t", accents);
    // The limit counts bytes: 32 whole characters fill 64 exactly.
    EXPECT_EQ(PvPPlayerData::Parse(t).name.size(), 64u);
    t.Set("t", "a" + accents);
    // The leading letter shifts the pairs by one. It and 31 characters make 63 bytes, and the next
    // would end at 65, so the cut falls back to 63.
    EXPECT_EQ(PvPPlayerData::Parse(t).name.size(), 63u);
}

TEST_F(SyncProtocol, RecordsSortByPowerThenByIdInReverse) {
    const PvPPlayerData a = Record("A", 100), b = Record("B", 100), strong = Record("C", 900);
    // A positive result places this record after the other, so a null comes before any record that
    // is compared with it.
    EXPECT_EQ(a.CompareTo(nullptr), 1);
    EXPECT_GT(a.CompareTo(&b), 0) << "equal power: B sorts before A";
    EXPECT_LT(b.CompareTo(&a), 0);
    EXPECT_GT(a.CompareTo(&strong), 0) << "higher power first";
    EXPECT_EQ(a.CompareTo(&a), 0);
}

TEST_F(SyncProtocol, EachCodeChangesItsKeysAndTheWholeCacheIsSent) {
    const PropTable* g = handler().cachedPlayerProps.Table("g");
    ASSERT_NE(g, nullptr);
    handler().SendSyncData(3);
    // One entry shows that InitData and SetData in the fixture published nothing themselves.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Int("c"), 3);
    EXPECT_EQ(sent[0].Table("g")->Text("ad"), "me") << "code 3 without data republishes the previous record";

    // The first death brings a record with wave 9. The second brings none and must not wipe it.
    handler().SendSyncData(8, PvPPlayerData::CreateData(Record("me", 1, 9)));
    handler().SendSyncData(8);
    EXPECT_EQ(sent.back().Int("f"), 1);
    EXPECT_EQ(sent.back().Table("h")->Int("aa"), 9) << "a death without data keeps the earlier death record";

    handler().SendSyncData(4, 1);
    EXPECT_EQ(sent.back().Int("d"), 1);
    // Code 9 sets its flag and the record under "i"; code 10 sets another flag and takes that
    // record away again.
    handler().SendSyncData(9, PvPPlayerData::CreateData(Record("me")));
    EXPECT_EQ(sent.back().Int("l"), 1);
    EXPECT_NE(sent.back().Table("i"), nullptr);
    handler().SendSyncData(10);
    EXPECT_EQ(sent.back().Int("m"), 1);
    EXPECT_EQ(sent.back().Table("i"), nullptr);
    PropTable am;
    am.Set("win1", PvPPlayerData::CreateData(Record("me")));
    handler().SendSyncData(12, am);
    handler().SendSyncData(6);
    // This refers into the vector, so it may be used only until the next send adds an entry.
    const PropTable& reset = sent.back();
    // The keys have to be present with a null value. Leaving them out would not be the same, as
    // Find is expected to return something here.
    for (const char* key : {"g", "h", "i", "j"}) EXPECT_TRUE(reset.Find(key)->IsNull()) << key;
    // The fallback of -1 tells a missing key from one that holds 0.
    for (const char* key : {"d", "f", "l", "m"}) EXPECT_EQ(reset.Int(key, -1), 0) << key;
    EXPECT_NE(reset.Table("am"), nullptr) << "a reset leaves the end table alone";
    handler().SendSyncData(13);
    EXPECT_EQ(sent.back().Int("d", -1), 0);
    // Nine sends give nine published tables, so no code publishes twice or stays silent.
    EXPECT_EQ(sent.size(), 9u);
}

// Turns each call into a short text, so the order and the player are compared in one list. The win
// and lose slots hold the last end call, and an unset optional stands for an empty place.
struct Recorder : IPvPEventInterface {
    std::vector<std::string> calls;
    std::vector<std::optional<PvPPlayerData>> win, lose;
    void OnOpponentLoadGameCompleted() override { calls.push_back("loaded"); }
    void OnOpponentDeath(const PvPPlayerData& d) override { calls.push_back("death:" + d.id); }
    void OnOpponentDataChange(DataIn in) override { calls.push_back(in == DataIn::Game ? "game" : "room"); }
    void OnReplayRequestEvent(const PvPPlayerData& d) override { calls.push_back("replay:" + d.id); }
    void OnStartCountDown(const PvPPlayerData& d) override { calls.push_back("countdown:" + d.id); }
    void OnStopCountDown() override { calls.push_back("stop"); }
    void OnSyncEndgameWithWinPlayerData(const std::vector<std::optional<PvPPlayerData>>& w,
                                        const std::vector<std::optional<PvPPlayerData>>& l) override {
        calls.push_back("end");
        win = w;
        lose = l;
    }
};

TEST_F(SyncProtocol, ReceivedCodesReachTheirCallsAndEndTablesFillTheirSlots) {
    Recorder r;
    handler().eventInterface = &r;
    PropTable props;
    props.Set("h", PvPPlayerData::CreateData(Record("dead")));
    props.Set("i", PvPPlayerData::CreateData(Record("lead")));
    props.Set("j", PvPPlayerData::CreateData(Record("again")));
    // Code 12 is left out because its end table is tried separately below. The fourteen codes
    // bring seven calls, so at least seven of them pass without one.
    for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14}) handler().OnReceivedSyncData(code, &props);
    // Code 3 without a table must bring no call, which the exact list below confirms.
    handler().OnReceivedSyncData(3, nullptr);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"room", "game", "loaded", "death:dead", "countdown:lead", "stop", "replay:again"}));

    // One against three without "lose2": that slot stays empty, the others are filled.
    handler().matchType = PVPType::PvP1vs3;
    handler().matchMaxPlayer = 4;
    PropTable am;
    am.Set("win1", PvPPlayerData::CreateData(Record("w")));
    am.Set("lose1", PvPPlayerData::CreateData(Record("l1")));
    // The keys count from 1 and the slots from 0, so "lose3" belongs in slot 2. It must not move
    // up into the gap, or a player would appear in another's place.
    am.Set("lose3", PvPPlayerData::CreateData(Record("l3")));
    props.Set("am", am);
    handler().OnReceivedSyncData(12, &props);
    ASSERT_EQ(r.lose.size(), 3u);
    EXPECT_EQ(r.lose[0]->id, "l1");
    EXPECT_FALSE(r.lose[1].has_value());
    EXPECT_EQ(r.lose[2]->id, "l3");
    EXPECT_TRUE(log.Contains("Key not exit!"));

    // Two against two: two winners and two losers.
    handler().matchType = PVPType::PvP2vs2;
    am.Set("win2", PvPPlayerData::CreateData(Record("w2")));
    am.Set("lose2", PvPPlayerData::CreateData(Record("l2")));
    props.Set("am", am);
    handler().OnReceivedSyncData(12, &props);
    ASSERT_EQ(r.win.size(), 2u);
    EXPECT_EQ(r.win[1]->id, "w2");
    ASSERT_EQ(r.lose.size(), 2u);
    EXPECT_EQ(r.lose[1]->id, "l2");
    // The recorder is local to this test while the handler is shared, so the pointer must not stay
    // behind after it is gone.
    handler().eventInterface = nullptr;
}

}  // namespace
