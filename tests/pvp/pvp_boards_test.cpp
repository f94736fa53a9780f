// The PvP boards: the realtime tree's six small boards (read, submit by transaction, the stable
// id) and the backend's board query, against the real server.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <optional>

#include "GameWithServer.h"
#include "backend/RequestMananger.h"
#include "backend/identity/BackendIdentity.h"
#include "engine/Prefs.h"
#include "engine/net/WebRequest.h"
#include "framework/GameContext.h"
#include "framework/time/WebServiceConfig.h"
#include "platform/realtimedb/RealtimeDatabase.h"
#include "framework/StoredKeys.h"
#include "competitions/boards/PvPBoards.h"
#include "server/rtdb/RealtimeTree.h"
#include "server/store/Store.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The player whose own entry the tests look for. It has no "P" and number form, so it never
// collides with the ids that Board makes up.
constexpr const char* kMe = "BOARDSME01";

// One board entry in the form the tree stores. The id doubles as the nickname, so a sorted list
// can be checked by ids alone.
ordered_json Entry(const std::string& id, int points, const std::string& badge = "Gold") {
    return {{"id", id}, {"nickname", id}, {"userId", ""}, {"badge", badge}, {"stars", 1}, {"pvpPoint", points}, {"rank", 0}};
}
// A board of `count` others with points base, base+step, ...
ordered_json Board(int count, int base, int step = 10) {
    // An ordered object keeps the order of insertion, and that order decides which of two tied
    // entries is met first. Starting from an object also makes a count of 0 give {} and not null.
    ordered_json board = ordered_json::object();
    for (int i = 0; i < count; ++i) {
        // With a positive step the first id is always the lowest: Board(50, 100) runs from P1000
        // with 100 points to P1049 with 590.
        const std::string id = "P" + std::to_string(1000 + i);
        board[id] = Entry(id, base + i * step);
    }
    return board;
}

// --- one run of the submission on a board value ---

struct SubmissionCase {
    const char* name;
    ordered_json board;
    int points;
    bool commits;
    // Compared only in rows that commit, because the loop leaves the other rows before it looks at
    // the size.
    std::size_t sizeAfter;
    std::optional<std::string> removed;  // the entry that leaves the board
    // The lowest points the run found on the board. INT_MAX means the run never had to look for a
    // lowest place: there was room, or the player was already listed.
    int runningMin;
};

TEST(PvPBoardSubmission, InsertsReplacesOrTakesTheLowestPlaceAsTheBoardAllows) {
    ordered_json mine = Board(3, 100);
    // The player makes this a board of four, so a size of 4 afterwards proves a replacement and
    // not a second entry.
    mine[kMe] = Entry(kMe, 900);
    ordered_json tiedLowest = Board(50, 200);
    // P1000 and P1007 drop from 200 and 270 to a shared 150, below the next lowest, which is 210.
    // Only the order on the board can decide between them.
    tiedLowest["P1000"]["pvpPoint"] = 150;
    tiedLowest["P1007"]["pvpPoint"] = 150;
    // The rows cover each way a run can end. Being listed wins over every comparison, so 5 points
    // replace 900. On a full board a tie is enough to get in: 100 against a lowest of 100 commits,
    // 99 does not. The cut starts above 60 entries: 61 entries hold 100 to 700, the best 50 begin
    // at 210, and 50 points fail against that. With 60 entries nothing is cut, the lowest is still
    // P1000 with 100, and the swap keeps the size at 60.
    const std::vector<SubmissionCase> cases = {
        {"an empty board", nullptr, 10, true, 1, std::nullopt, INT_MAX},
        {"a board that is not an object", "broken", 10, true, 1, std::nullopt, INT_MAX},
        {"room left on the board", Board(49, 500), 10, true, 50, std::nullopt, INT_MAX},
        {"already listed, now with fewer points", mine, 5, true, 4, std::nullopt, INT_MAX},
        {"a full board, above its lowest", Board(50, 100), 101, true, 50, "P1000", 100},
        {"a full board, equal to its lowest", Board(50, 100), 100, true, 50, "P1000", 100},
        {"a full board, below its lowest", Board(50, 100), 99, false, 50, std::nullopt, 100},
        {"two tied lowest: the first one met leaves", tiedLowest, 160, true, 50, "P1000", 150},
        {"61 entries are cut to the best 50 first", Board(61, 100), 50, false, 50, std::nullopt, 210},
        {"60 entries are not cut", Board(60, 100), 150, true, 60, "P1000", 100},
    };
    for (const SubmissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ordered_json value = c.board;
        // No row expects -1, so the check below also proves that the run sets the minimum itself,
        // even when it refuses to commit.
        int runningMin = -1;
        const PvPRankUser me(kMe, "Me", "fb1", c.points, 2, PvPBadge::Gold);
        EXPECT_EQ(VeVUzUDuvevuRezid::ApplySubmission(value, me, runningMin), c.commits);
        EXPECT_EQ(runningMin, c.runningMin);
        if (!c.commits) {
            // The value is not written back; the cut a run makes is its own business.
            continue;
        }
        EXPECT_EQ(value.size(), c.sizeAfter);
        ASSERT_TRUE(value.contains(kMe));
        // Reading the stored entry back checks what was written and where: it must sit under the
        // player's id and parse to an equal user.
        EXPECT_EQ(VeVUzUDuvevuRezid::ParseRankUser(value[kMe]), me);
        if (c.removed) {
            EXPECT_FALSE(value.contains(*c.removed));
        }
    }
}

TEST(PvPBoardRecords, ParseTolerantlySortStablyAndCutToFifty) {
    // Each field is off in its own way: a number as text, a text that is no number, a badge name
    // the game does not have, and no nickname at all. Parsing has to get through all of them
    // without throwing.
    const ordered_json odd = {{"id", "x"}, {"pvpPoint", "12"}, {"stars", "two"}, {"badge", "Copper"}};
    const PvPRankUser parsed = VeVUzUDuvevuRezid::ParseRankUser(odd);
    EXPECT_EQ(parsed.pvpPoint, 12) << "a number's text reads as the number";
    // "two" holds no number, so the field falls back to 0 instead of failing the whole entry.
    EXPECT_EQ(parsed.stars, 0);
    EXPECT_EQ(parsed.nickname, "");
    // Bronze is the fallback. Even the text "None", which names a real badge value, reads as
    // Bronze, and so does an entry with no badge.
    for (const auto& [text, badge] : std::vector<std::pair<json, PvPBadge>>{
             {"Silver", PvPBadge::Silver}, {"Diamond", PvPBadge::Diamond}, {"None", PvPBadge::Bronze},
             {"Bronze", PvPBadge::Bronze}, {nullptr, PvPBadge::Bronze}}) {
        ordered_json d = {{"id", "x"}};
        // Null in the table stands for a missing key, so the field is left out and not stored as
        // null.
        if (!text.is_null()) d["badge"] = text;
        EXPECT_EQ(VeVUzUDuvevuRezid::ParseRankUser(d).badge, badge) << text;
    }
    const PvPRankUser me(kMe, "Me", "fb", 77, 3, PvPBadge::Platinum);
    EXPECT_EQ(VeVUzUDuvevuRezid::ToDictionaryPvPRankUser(me)["badge"], "Platinum");
    // Writing and then reading must give the same user, otherwise a player would change each time
    // an entry passes through the tree.
    EXPECT_EQ(VeVUzUDuvevuRezid::ParseRankUser(VeVUzUDuvevuRezid::ToDictionaryPvPRankUser(me)), me);

    ordered_json board = ordered_json::object();
    // Two pairs of ties, interleaved: b and d share 9 points, a and c share 5. A sort that is not
    // stable could swap either pair.
    for (const auto& [id, points] : std::vector<std::pair<std::string, int>>{{"a", 5}, {"b", 9}, {"c", 5}, {"d", 9}}) {
        board[id] = Entry(id, points);
    }
    // The expected order holds four ids, so a value that is not an object has to be dropped and
    // not listed as an empty user.
    board["junk"] = 3;  // not an entry
    std::vector<std::string> order;
    for (const auto& u : VeVUzUDuvevuRezid::SortTopUser(VeVUzUDuvevuRezid::ParsePvPRankUserList(board))) order.push_back(u.id);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "d", "a", "c"})) << "equal points keep the board's order";

    // Points run from 1 (P1000) to 691 (P1069). The best 50 are P1020 to P1069, so P1019 is the
    // highest entry that has to go. The first key is P1069 because the cut also rewrites the board
    // from highest to lowest.
    ordered_json big = Board(70, 1);
    VeVUzUDuvevuRezid::SortAndCutTopUser(big);
    ASSERT_EQ(big.size(), 50u);
    EXPECT_EQ(big.begin().key(), "P1069");
    EXPECT_FALSE(big.contains("P1019"));
}

// --- the boards on the real server ---

class PvPBoards : public pvptest::GameWithServer {
protected:
    // The tree gets the token as a function, not as a value, so a token that arrives after this
    // setup is still the one it reads when it asks.
    void SetUp() override {
        GameWithServer::SetUp();
        StartGame("device-boards", kMe);
        // As the game does when it starts: the tree on our server, with the player's token.
        realtimedb::FirebaseDatabase::Configure(WebServiceConfig::Get(WebServiceConfig::kRealtimeDbUrl),
                                                [] { return BackendIdentity::Token(); });
        boards = VeVUzUDuvevuRezid::Instance();
    }
    static std::string Path(const char* board) { return std::string("PvPLeaderboard_V8/") + board; }
    // Reads the server's own store and not the client, so neither the client's caches nor its
    // requests can colour the result. A board nobody has written comes back as null.
    json Stored(const char* board) {
        return server::rtdb::RealtimeTree(server->store()).Get(server::rtdb::ParsePath(Path(board))).first;
    }
    struct Answer {
        std::vector<PvPRankUser> users;
        int minimum = -1;
    };
    // The callback writes through a reference, so the optional must outlive the request. While it
    // stays empty the callback has not run, which is how the tests tell silence from an empty
    // answer.
    VeVUzUDuvevuRezid::OnReceivedLeaderBoardUserEvent Into(std::optional<Answer>& out) {
        return [&out](const std::vector<PvPRankUser>& users, int minimum) { out = Answer{users, minimum}; };
    }
    static std::vector<std::string> Ids(const std::vector<PvPRankUser>& users) {
        std::vector<std::string> ids;
        for (const auto& u : users) ids.push_back(u.id);
        return ids;
    }
    // The id is left empty on purpose. Submitted entries still land under kMe, so the boards fill
    // in the player's id themselves.
    PvPRankUser Me(int points, PvPBadge badge = PvPBadge::Gold) { return PvPRankUser("", "Me", "fb-me", points, 2, badge); }
    // Borrowed from Instance(), not owned by the fixture. It holds the cached lists and minimums
    // that later calls in a test depend on.
    VeVUzUDuvevuRezid* boards = nullptr;
};

TEST_F(PvPBoards, AFirstReadOfAnEmptyBoardAnswersNothingAndListsThePlayerAlone) {
    std::optional<Answer> read;
    boards->ReadPvPLeaderboard(Me(300), false, false, Into(read));
    ASSERT_TRUE(RunUntil([&] { return read.has_value(); }));
    EXPECT_TRUE(read->users.empty());
    EXPECT_EQ(read->minimum, 0);
    // The read answers before the player's own submission has reached the server, so the test has
    // to wait for the node separately.
    ASSERT_TRUE(RunUntil([&] { return Stored("PvPGoldLeaderboard").is_object(); }));
    Settle();
    const json gold = Stored("PvPGoldLeaderboard");
    ASSERT_EQ(gold.size(), 1u);
    EXPECT_EQ(gold[kMe]["pvpPoint"], 300);
    EXPECT_EQ(gold[kMe]["badge"], "Gold");
    EXPECT_EQ(gold[kMe]["nickname"], "Me");
    // The flag and the badge choose exactly one board. A read of the Gold board must not list the
    // player on the global one as a side effect.
    EXPECT_TRUE(Stored("PvPGlobalLeaderboard").is_null()) << "only the board that was read";
}

TEST_F(PvPBoards, AReadSortsTheBoardCachesItAndSubmitsThePlayerUnlessTheBoardsLowestOutranksHim) {
    // Three entries leave plenty of room, so the server side would accept 100 points. What holds
    // the submission back is the client's comparison with the cached lowest of 500.
    ordered_json silver = Board(3, 500, 100);  // 500, 600, 700
    server->PutNode(Path("PvPSilverLeaderboard"), silver.dump());
    server->PutNode(Path("PvPGlobalLeaderboard"), Board(3, 50).dump());  // 50, 60, 70

    std::optional<Answer> low, high;
    boards->ReadPvPLeaderboard(Me(100, PvPBadge::Silver), false, false, Into(low));
    // Both reads are under way together on different boards, so this also checks that one answer
    // does not end up in the other's cache.
    boards->ReadPvPLeaderboard(Me(100, PvPBadge::Silver), true, false, Into(high));
    ASSERT_TRUE(RunUntil([&] { return low && high; }));
    Settle();
    EXPECT_EQ(Ids(low->users), (std::vector<std::string>{"P1002", "P1001", "P1000"}));
    EXPECT_EQ(low->minimum, 500);
    EXPECT_EQ(boards->GetMinTopPvPPoint(false, PvPBadge::Silver), 500);
    EXPECT_FALSE(Stored("PvPSilverLeaderboard").contains(kMe)) << "below the cached lowest: nothing is sent";
    EXPECT_EQ(Stored("PvPGlobalLeaderboard")[kMe]["pvpPoint"], 100) << "above the lowest: listed";

    // The cache answers the next read at once, as of the first read, and submits nothing.
    server->PutNode(Path("PvPSilverLeaderboard"), Board(1, 9000).dump());
    std::optional<Answer> cached;
    boards->ReadPvPLeaderboard(Me(100, PvPBadge::Silver), false, false, Into(cached));
    // No frames run between the call and this check: a cached answer has to call back from inside
    // the call itself.
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(engine::net::WebRequest::InFlight(), 0u);
    EXPECT_EQ(Ids(cached->users), Ids(low->users));
    EXPECT_EQ(cached->minimum, 500);

    std::optional<Answer> reloaded;
    boards->ReadPvPLeaderboard(Me(100, PvPBadge::Silver), false, true, Into(reloaded));
    ASSERT_TRUE(RunUntil([&] { return reloaded.has_value(); }));
    // The reload flag skips the cache and picks up the single entry with 9000 points that was put
    // on the server above.
    EXPECT_EQ(Ids(reloaded->users), (std::vector<std::string>{"P1000"}));
    EXPECT_EQ(reloaded->minimum, 9000);
}

TEST_F(PvPBoards, ASubmissionToAFullBoardTakesTheFirstLowestPlaceAndAPlayerListedIsReplaced) {
    ordered_json full = Board(50, 1000);
    // P1003 would have 1030 by the step. Lowering it to 1000 makes the tie, and the later P1003
    // has to survive it.
    full["P1003"]["pvpPoint"] = 1000;  // tied with P1000 for the lowest place
    server->PutNode(Path("PvPDiamondLeaderboard"), full.dump());
    std::optional<Answer> first;
    // This board has not been read yet, so there is no cached lowest to compare with and the
    // submission goes straight to the server.
    boards->AddOrUpdatePvPLeaderBoard(Me(1000, PvPBadge::Diamond), false, Into(first));
    ASSERT_TRUE(RunUntil([&] { return first.has_value(); }));
    json diamond = Stored("PvPDiamondLeaderboard");
    EXPECT_EQ(diamond.size(), 50u);
    EXPECT_FALSE(diamond.contains("P1000")) << "the first of the tied lowest leaves";
    EXPECT_TRUE(diamond.contains("P1003"));
    EXPECT_EQ(diamond[kMe]["pvpPoint"], 1000) << "equal to the lowest is not below it";
    EXPECT_EQ(first->minimum, 1000);
    // The lowest found during the run is kept for this board and becomes the bar for the next
    // submission.
    EXPECT_EQ(boards->GetMinTopPvPPoint(false, PvPBadge::Diamond), 1000);
    ASSERT_EQ(first->users.size(), 50u);
    EXPECT_EQ(first->users.front().id, "P1049") << "the board as the server keeps it, sorted";

    // Below the cached lowest nothing goes.
    std::optional<Answer> below;
    // 999 is below the cached 1000, so the call returns without a request and without calling
    // back. A caller must not wait for an answer here.
    boards->AddOrUpdatePvPLeaderBoard(Me(999, PvPBadge::Diamond), false, Into(below));
    EXPECT_EQ(engine::net::WebRequest::InFlight(), 0u);
    Settle();
    EXPECT_FALSE(below.has_value());

    // Listed already: replaced in place and nobody else leaves. A replacement leaves the cached
    // lowest at 0, so the next one goes even with fewer points.
    std::optional<Answer> again, fewer;
    // 1000 equals the cached lowest and only lower points are held back, so this one is sent.
    boards->AddOrUpdatePvPLeaderBoard(Me(1000, PvPBadge::Diamond), false, Into(again));
    ASSERT_TRUE(RunUntil([&] { return again.has_value(); }));
    // A run that replaces a listed player never looks for a lowest and leaves INT_MAX. The caller
    // and the cache get 0 in its place, and 990 passes that bar next.
    EXPECT_EQ(again->minimum, 0);
    boards->AddOrUpdatePvPLeaderBoard(Me(990, PvPBadge::Diamond), false, Into(fewer));
    ASSERT_TRUE(RunUntil([&] { return fewer.has_value(); }));
    diamond = Stored("PvPDiamondLeaderboard");
    EXPECT_EQ(diamond.size(), 50u);
    EXPECT_EQ(diamond[kMe]["pvpPoint"], 990);
    // P1003 now has more points than the player and is still there: lowering the player's own
    // entry costs nobody a place.
    EXPECT_TRUE(diamond.contains("P1003"));
}

TEST_F(PvPBoards, TwoSubmissionsRacingOnOneBoardBothLandTheLoserRerunningOnTheWinnersValue) {
    server->PutNode(Path("PvPGlobalLeaderboard"), Board(2, 10).dump());
    std::optional<Answer> a, b;
    boards->AddOrUpdatePvPLeaderBoard(Me(40), true, Into(a));
    // Sent before the first has finished, so both start from the board with two entries. They
    // carry the same player, and the second to land must replace the first.
    boards->AddOrUpdatePvPLeaderBoard(Me(70), true, Into(b));
    ASSERT_TRUE(RunUntil([&] { return a && b; }));
    // Both read the same version; the second write was refused as stale and ran again.
    EXPECT_EQ(a->users.size(), 3u);
    // Two others and the player make three. Four would mean a duplicate, and two would mean one
    // write had wiped out the other.
    EXPECT_EQ(b->users.size(), 3u);
    // Nothing fixes which write lands last, so either value is right. The check is that one whole
    // submission is stored.
    const int stored = Stored("PvPGlobalLeaderboard")[kMe]["pvpPoint"].get<int>();
    EXPECT_TRUE(stored == 40 || stored == 70);
}

TEST_F(PvPBoards, ANodeThatKeepsChangingEndsTheTransactionAfterTwentyFiveRunsWithNothingWritten) {
    // A second writer that works directly on the store, so it can commit in the middle of the
    // client's transaction without a request of its own.
    server::rtdb::RealtimeTree tree(server->store());
    const std::string board = Path("PvPGoldLeaderboard");
    int runs = 0;
    std::optional<realtimedb::TaskResult> done;
    // Give the client its token first, as a submission does.
    if (auto op = BackendIdentity::Acquire()) {
        // Acquire may hand back nothing to wait for. If it does return an operation, that has to
        // be done and settled before the token can be read.
        ASSERT_TRUE(RunUntil([&] { return op->isDone(); }));
        BackendIdentity::Settle(op);
    }
    ASSERT_FALSE(BackendIdentity::Token().empty());
    realtimedb::FirebaseDatabase::GetReference(board).RunTransaction(
        [&](ordered_json& value) {
            // Counts calls of the update function, which has to match the attempts that the result
            // reports.
            ++runs;
            // Another writer commits between every read and write of this one.
            EXPECT_EQ(tree.Put(server::rtdb::ParsePath(board), json::parse(Board(1, runs).dump())).httpStatus, 200);
            int runningMin = 0;
            // The board never holds more than one other entry, so each run finds room and asks to
            // commit. The transaction can only end by running out of attempts.
            return VeVUzUDuvevuRezid::ApplySubmission(value, PvPRankUser(kMe, "Me", "", 5, 1, PvPBadge::Gold), runningMin);
        },
        [&](const realtimedb::TaskResult& r) { done = r; });
    ASSERT_TRUE(RunUntil([&] { return done.has_value(); }, 30.0));
    EXPECT_TRUE(done->faulted);
    EXPECT_EQ(done->attempts, realtimedb::kMaxTransactionAttempts);
    // Spelled out beside the constant, so a changed limit fails here and does not slip through by
    // comparing the constant with itself.
    EXPECT_EQ(runs, 25);
    // The node still holds the other writer's last board. Not one of the refused runs left the
    // player on it.
    EXPECT_FALSE(Stored("PvPGoldLeaderboard").contains(kMe));
}

TEST_F(PvPBoards, WithTheServerGoneAReadAnswersItsCacheAndASubmissionAnEmptyBoard) {
    server->PutNode(Path("PvPGlobalLeaderboard"), Board(2, 10).dump());
    std::optional<Answer> first;
    // 5 points are below the lowest of 10, so the player is not submitted and the cache holds just
    // the two others.
    boards->ReadPvPLeaderboard(Me(5), true, false, Into(first));
    ASSERT_TRUE(RunUntil([&] { return first.has_value(); }));
    Settle();
    // From here on requests fail, and Stored must not be called again because it reads through
    // this server.
    server.reset();
    std::optional<Answer> read, submitted;
    // The reload flag forces a request although the list is cached. When it fails, the cached list
    // is answered with a minimum of 0, not the 10 it was read with.
    boards->ReadPvPLeaderboard(Me(5), true, true, Into(read));
    // 500 clears the cached lowest, so this one really is sent and fails on the way instead of
    // being held back.
    boards->AddOrUpdatePvPLeaderBoard(Me(500), true, Into(submitted));
    ASSERT_TRUE(RunUntil([&] { return read && submitted; }, 30.0));
    EXPECT_EQ(Ids(read->users), Ids(first->users));
    EXPECT_EQ(read->minimum, 0);
    EXPECT_TRUE(submitted->users.empty());
    EXPECT_EQ(submitted->minimum, 0);
    EXPECT_EQ(Ids(boards->GetLeaderboardRankUser(true, PvPBadge::None)), Ids(first->users)) << "caches unchanged";
}

TEST_F(PvPBoards, TheOwnEntryIsReadByItsIdAndABadgeWithoutABoardAsksNothing) {
    ordered_json gold = Board(2, 10);
    gold[kMe] = Entry(kMe, 44);
    server->PutNode(Path("PvPGoldLeaderboard"), gold.dump());
    // Two layers: the outer one is set once the callback has run, the inner one tells whether an
    // entry was found.
    std::optional<std::optional<PvPRankUser>> mine, absent, none;
    PvPRankUser me = Me(44);
    // The own entry is looked up by id, so here the id that Me leaves empty has to be filled in.
    me.id = kMe;
    boards->ReadOwnerInfo(me, false, [&](const std::optional<PvPRankUser>& u) { mine = u; });
    // The same user now points at the Silver board, where he has no entry. The first read is still
    // out and must answer from the Gold board all the same.
    me.badge = PvPBadge::Silver;
    boards->ReadOwnerInfo(me, false, [&](const std::optional<PvPRankUser>& u) { absent = u; });
    ASSERT_TRUE(RunUntil([&] { return mine && absent; }));
    ASSERT_TRUE(mine->has_value());
    EXPECT_EQ((*mine)->pvpPoint, 44);
    EXPECT_FALSE(absent->has_value());

    std::optional<Answer> noBoard;
    // Without the global flag the badge picks the board, and None picks nothing. The call answers
    // at once with an empty list and sends no request.
    boards->ReadPvPLeaderboard(Me(44, PvPBadge::None), false, false, Into(noBoard));
    me.badge = PvPBadge::None;
    boards->ReadOwnerInfo(me, false, [&](const std::optional<PvPRankUser>& u) { none = u; });
    ASSERT_TRUE(noBoard && none);
    EXPECT_TRUE(noBoard->users.empty());
    EXPECT_FALSE(none->has_value());
    EXPECT_EQ(engine::net::WebRequest::InFlight(), 0u);
}

TEST_F(PvPBoards, TheStableIdIsKeptUnlessMissingOrAPlaceholder) {
    struct Case {
        const char* stored;
        const char* serverId;
        std::optional<std::string> expected;  // none: 10 random characters
    };
    // The order of choice: a stored id that is usable, then the server's id, then a random one.
    // Empty text and the two placeholder texts count as not usable.
    const std::vector<Case> cases = {
        {"kept-id", "", "kept-id"},
        {"làlndfoasheose", "", std::nullopt},
        {"0000000000", "", std::nullopt},
        {"", "", std::nullopt},
        {"", "SERVERID01", "SERVERID01"},
        {"làlndfoasheose", "SERVERID01", "SERVERID01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Both keys are set for every row, because the call stores its result and would otherwise
        // hand it on to the next row.
        engine::Prefs::SetString(stored_keys::CURRENT_ID, c.stored);
        engine::Prefs::SetString(stored_keys::BACKEND_PLAYER_ID, c.serverId);
        const std::string id = VeVUzUDuvevuRezid::GetOrRandomUserId();
        if (c.expected) {
            EXPECT_EQ(id, *c.expected);
        } else {
            EXPECT_EQ(id.size(), 10u);
            // One placeholder is itself 10 characters long, so the length alone would not show
            // that it was replaced.
            EXPECT_NE(id, c.stored);
        }
        EXPECT_EQ(engine::Prefs::GetString(stored_keys::CURRENT_ID), id) << "stored";
        // Most telling for the random rows: a second draw would give another id, so an equal one
        // must come from the stored value.
        EXPECT_EQ(VeVUzUDuvevuRezid::GetOrRandomUserId(), id) << "and kept";
    }
}

// --- the backend's boards (code 3) ---

class PvPBoardQuery : public pvptest::GameWithServer {
protected:
    void SetUp() override {
        GameWithServer::SetUp();
        StartGame("device-query", kMe);
        // Other players' records, as their own updates left them.
        server->store().WithConnection([](sqlite3* db) {
            sqlite3_exec(db,
                         "INSERT INTO pvp_scores VALUES ('QOTHER0001','q1','Ann',900,3,1),"
                         "('QOTHER0002','q2','Bob',300,1,2),('QOTHER0003','q3','Cy',120,1,3)",
                         nullptr, nullptr, nullptr);
        });
        query = RequestMananger::Instance()->QueryPvPLeaderboardBehaviour;
    }
    struct Answer {
        QueryPvPLeaderboardBehaviour::Records records;
        std::string rank;
    };
    // Captures the optional by reference, so it must outlive the query. It stays empty if another
    // call takes over before the answer comes.
    QueryPvPLeaderboardBehaviour::Callback Into(std::optional<Answer>& out) {
        return [&out](const QueryPvPLeaderboardBehaviour::Records& r, const std::string& rank) { out = Answer{r, rank}; };
    }
    static std::vector<std::string> Names(const QueryPvPLeaderboardBehaviour::Records& records) {
        std::vector<std::string> names;
        for (const auto& r : records) names.push_back(r.nickname);
        return names;
    }
    // The asking player, with 200 points between Bob and Cy. He has no row in the table, and the
    // lists below show that asking does not add him.
    static VaskClientLib::Data::PvPUserScore Me(PvPBadge badge) {
        VaskClientLib::Data::PvPUserScore me;
        me.id = kMe;
        me.userId = kMe;
        me.nickname = "Me";
        me.pvpPoint = 200;
        me.badge = badge;
        return me;
    }
    QueryPvPLeaderboardBehaviour* query = nullptr;
};

TEST_F(PvPBoardQuery, BoardsComeByPointsAndTheNextAskIsAnsweredFromTheRunsCache) {
    std::optional<Answer> global;
    query->RequestLeaderboard(true, Me(PvPBadge::Bronze), Into(global), false);
    // Set by the call itself and not by the answer, so it already tells which board was asked for
    // while the request is out.
    EXPECT_TRUE(GameContext::Instance()->globalPVPBoard);
    ASSERT_TRUE(RunUntil([&] { return global.has_value(); }));
    EXPECT_EQ(Names(global->records), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(global->records[0].rank, 1);

    // The global board asks again only when told to reload; the badge board never does.
    server->store().WithConnection([](sqlite3* db) {
        // With 50 points Ann falls from first to last behind Cy's 120. The order of names then
        // tells a cached list from a fresh one.
        sqlite3_exec(db, "UPDATE pvp_scores SET pvp_point = 50 WHERE nickname = 'Ann'", nullptr, nullptr, nullptr);
    });
    std::optional<Answer> cached, reloaded;
    query->RequestLeaderboard(true, Me(PvPBadge::Bronze), Into(cached), false);
    ASSERT_TRUE(cached.has_value()) << "answered at once";
    EXPECT_EQ(Names(cached->records), Names(global->records));
    query->RequestLeaderboard(true, Me(PvPBadge::Bronze), Into(reloaded), true);
    ASSERT_TRUE(RunUntil([&] { return reloaded.has_value(); }));
    EXPECT_EQ(Names(reloaded->records), (std::vector<std::string>{"Bob", "Cy", "Ann"}));

    std::optional<Answer> bronze, again;
    query->RequestLeaderboard(false, Me(PvPBadge::Bronze), Into(bronze), false);
    EXPECT_FALSE(GameContext::Instance()->globalPVPBoard);
    ASSERT_TRUE(RunUntil([&] { return bronze.has_value(); }));
    EXPECT_EQ(Names(bronze->records), (std::vector<std::string>{"Bob", "Cy"})) << "Ann is on the gold board";
    // Another badge and a reload together, and still the Bronze list: once filled, this cache
    // ignores both.
    query->RequestLeaderboard(false, Me(PvPBadge::Gold), Into(again), true);
    ASSERT_TRUE(again.has_value()) << "the badge board's cache, whatever the badge or reload";
    EXPECT_EQ(Names(again->records), Names(bronze->records));
}

TEST_F(PvPBoardQuery, SwitchingBoardsWhileAnAnswerIsOnItsWayGivesTheCallerTheBoardItAskedFor) {
    std::optional<Answer> global, bronze;
    query->RequestLeaderboard(true, Me(PvPBadge::Bronze), Into(global), false);
    // Takes over the single place for a waiting caller. The request for the global board stays
    // under way.
    query->RequestLeaderboard(false, Me(PvPBadge::Bronze), Into(bronze), false);
    ASSERT_TRUE(RunUntil([&] { return bronze.has_value(); }));
    // The global answer may come after the Bronze one, so the test lets it arrive before checking
    // whom it reached and what it filled.
    Settle();
    EXPECT_FALSE(global.has_value()) << "only the latest caller hears";
    EXPECT_EQ(Names(bronze->records), (std::vector<std::string>{"Bob", "Cy"}));
    EXPECT_EQ(Names(query->Cached(true).records), (std::vector<std::string>{"Ann", "Bob", "Cy"}))
        << "the global answer filled the global cache";
}

TEST_F(PvPBoardQuery, AFailedQueryCallsNobodyAndTheNextAskGoesToTheServerAgain) {
    server.reset();
    bool called = false;
    query->RequestLeaderboard(true, Me(PvPBadge::Bronze), [&](const auto&, const auto&) { called = true; }, false);
    Settle();
    EXPECT_FALSE(called);
    // A failure must leave the cache unmarked. Were it marked, the next ask would be answered with
    // an empty list and never reach the server.
    EXPECT_FALSE(query->Cached(true).cached);
}

}  // namespace
