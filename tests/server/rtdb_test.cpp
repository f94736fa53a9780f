// The realtime tree over HTTP: path parts are checked, reads keep the server's order and limits,
// a stale version tag is refused with the node as it is now, and players write only their own
// board entries (the server keeps each board to its best 50).
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "server/auth/Identity.h"
#include "server/http/VoidrushServer.h"
#include "StoreCase.h"
#include "server/rtdb/RealtimeTree.h"
#include "support/VoidrushServer.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Each test but the path one talks to a running server over loopback HTTP, while the fixture also
// holds a tree built on that server's own store. Seed writes through this tree, past the
// per-player rules that the HTTP routes apply, and the final checks read it to see what a request
// really left behind. Register puts a player into the same store on the server's clock, and Auth
// turns the player's token, and optionally a version tag, into request headers.
struct Player {
    std::string id;
    std::string token;
};

class RealtimeTreeServer : public servertest::StoreCase {
protected:
    testsupport::VoidrushServer server{ServerOptions()};
    // Must stay declared after server: members are constructed in declaration order, and this one
    // takes the store from that one.
    server::rtdb::RealtimeTree tree{server.store()};

    // Calls Identity directly instead of the HTTP route. The install secret is the first character
    // of the wanted id 64 times over, so ALICE00001 gets 64 letters A. A failed registration is
    // only recorded, because ASSERT cannot be used in a function that returns a value; the test
    // then goes on with whatever id and token came back.
    Player Register(const std::string& wanted) {
        server::auth::Identity identity(server.store(), server.server().clock());
        const auto issued = identity.Register("dev-" + wanted, std::string(64, wanted[0]), wanted);
        EXPECT_EQ(issued.httpStatus, 200) << issued.error;
        return {issued.playerId, issued.token};
    }
    httplib::Client Client() {
        httplib::Client client("127.0.0.1", server.server().Port());
        // Each request opens its own connection, so none depends on one the server has since
        // closed.
        client.set_keep_alive(false);
        return client;
    }
    // With no tag the If-Match header is left out altogether, which makes the write unconditional.
    // A tag is passed on exactly as it came in an ETag header, quotes included.
    static httplib::Headers Auth(const Player& p, std::string ifMatch = {}) {
        httplib::Headers headers{{"Authorization", "Bearer " + p.token}};
        if (!ifMatch.empty()) headers.emplace("If-Match", ifMatch);
        return headers;
    }
    // Sends no tag, so it overwrites whatever is at the path. A failed ASSERT here leaves only
    // this helper: the test is marked failed but still runs on.
    void Seed(const std::string& path, const std::string& value) {
        ASSERT_EQ(tree.Put(server::rtdb::ParsePath(path), json::parse(value)).httpStatus, 200);
    }
    // Everything but the id and points is fixed, so two calls with equal arguments compare equal
    // and whole boards can be checked with one comparison.
    static json Entry(const std::string& id, int points) {
        return json{{"id", id}, {"nickname", "n" + id}, {"userId", id}, {"badge", "Gold"},
                    {"stars", 3}, {"pvpPoint", points}, {"rank", 0}};
    }
};

TEST(RealtimeTreePaths, PartsWithReservedCharactersOrEmptyPartsAreRefused) {
    struct Case {
        const char* text;
        bool ok;
        // Looked at only when ok is true; the refused rows just carry 0.
        std::size_t parts;
    };
    // One slash at either end is dropped, so "/Award/AllUser/" has 2 parts, but a double slash in
    // the middle leaves an empty part and is refused. Empty text is valid and means the root, with
    // 0 parts. The row from a to q is refused for its 17 parts, though each one is well formed. Of
    // the last two, \xdd begins a UTF-8 sequence that never ends, while \xc3\xa9 is a complete
    // one.
    const Case cases[] = {
        {"Control", true, 1},          {"Award/AllUser", true, 2},   {"/Award/AllUser/", true, 2},
        {"", true, 0},                 {"Award//AllUser", false, 0}, {"a.b", false, 0},
        {"a#b", false, 0},             {"a$b", false, 0},           {"a[0]", false, 0},
        {"Check/\x01", false, 0},      {"a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q", false, 0},
        // Keys are served as JSON text: a part that is not UTF-8 could never be read back.
        {"Award/PLAYER\xdd", false, 0}, {"Award/caf\xc3\xa9", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto path = server::rtdb::ParsePath(c.text);
        // An empty error is the only sign of success; the text is printed when the two disagree.
        EXPECT_EQ(path.error.empty(), c.ok) << path.error;
        if (c.ok) {
            EXPECT_EQ(path.parts.size(), c.parts);
        }
    }
    // A single part of 129 harmless characters is refused for its length alone.
    EXPECT_FALSE(server::rtdb::ParsePath(std::string(129, 'x')).error.empty());
}

TEST_P(RealtimeTreeServer, ReadsAnswerTheNodeOrNullWithATagAndQueriesKeepTheServersOrder) {
    Seed("Control", R"({"isClan":1,"isBestSale":1})");
    // The scores run against the key order, so an answer sorted by key cannot pass for one sorted
    // by "a". In ascending order the children are u4 (no score), u2 (10), u3 (20), u1 (30).
    Seed("EventGame_code", R"({"u1":{"a":30,"b":"one"},"u2":{"a":10,"b":"two"},"u3":{"a":20,"b":"three"},
                               "u4":{"b":"no score"}})");
    auto client = Client();
    auto control = client.Get("/rtdb/v1/Control.json");
    ASSERT_TRUE(control);
    EXPECT_EQ(control->status, 200);
    EXPECT_EQ(json::parse(control->body), json::parse(R"({"isClan":1,"isBestSale":1})"));
    EXPECT_FALSE(control->get_header_value("ETag").empty());

    auto absent = client.Get("/rtdb/v1/DataBestSale1.json");
    ASSERT_TRUE(absent);
    EXPECT_EQ(absent->status, 200);
    // A missing node is not a 404: the client gets 200 and the JSON text null.
    EXPECT_EQ(absent->body, "null");

    struct Case {
        const char* query;
        std::vector<std::string> keys;
    };
    // A limit picks an end of the sorted list but does not turn it round: from u4, u2, u3, u1,
    // limitToLast=2 gives u3, u1, still ascending.
    const Case cases[] = {
        {R"(orderBy="a")", {"u4", "u2", "u3", "u1"}},  // a child without the member sorts first
        {R"(orderBy="a"&limitToLast=2)", {"u3", "u1"}},
        {R"(orderBy="a"&limitToFirst=2)", {"u4", "u2"}},
        {R"(orderBy="a"&equalTo=20)", {"u3"}},
        {R"(orderBy="$key"&limitToLast=1)", {"u4"}},
        {R"(orderBy="b"&equalTo="two")", {"u2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        auto res = client.Get(std::string("/rtdb/v1/EventGame_code.json?") + c.query);
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
        // Plain json sorts object keys, so the server's order would be lost in parsing and u4, u2,
        // u3, u1 would read as u1 to u4. ordered_json keeps the order of the text.
        const auto body = ordered_json::parse(res->body);
        std::vector<std::string> keys;
        for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys, c.keys);
    }
    // The values of orderBy and equalTo are JSON, so a bare a without quotes is as bad as an
    // unclosed brace. Limits must be numbers and not negative.
    for (const char* bad : {"orderBy=a", "limitToLast=x", "limitToLast=-3", "equalTo={"}) {
        auto res = client.Get(std::string("/rtdb/v1/EventGame_code.json?") + bad);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << bad;
    }
    auto badPath = client.Get("/rtdb/v1/Con$trol.json");
    ASSERT_TRUE(badPath);
    EXPECT_EQ(badPath->status, 400);
}

TEST_P(RealtimeTreeServer, WritesAreRefusedOutsideThePlayersOwnNodes) {
    const Player alice = Register("ALICE00001");
    const Player bob = Register("BOBBY00001");
    Seed("Control", R"({"isClan":1})");
    // Holds a readable child beside a closed one, so the 403 for GiftCode/FREE1 is about access
    // and not about a missing node.
    Seed("Award", R"({"AllUser":{"Tit":"t"},"GiftCode":{"FREE1":{"Tit":"code"}}})");
    Seed("Check", R"({"ALICE00001":{"id":"ALICE00001"}})");
    auto client = Client();
    const std::string board = "/rtdb/v1/PvPLeaderboard_V8/PvPGoldLeaderboard";
    struct Case {
        const char* name;
        const char* method;
        std::string path;
        // nullptr sends the request without an Authorization header.
        const Player* who;
        std::string body;
        int status;
    };
    // Without a token a closed read answers 403 but a write answers 401. With one, writing under
    // someone else's key is 403, while a bad entry under one's own key (another id, or 20000000
    // points) is 400. Award as a whole is closed because reading it would give away the gift codes
    // inside. The last row is the one write that goes through, and the checks after the loop count
    // on that.
    const Case cases[] = {
        {"anyone reads the switches", "GET", "/rtdb/v1/Control.json", nullptr, "", 200},
        {"anyone reads the gift for all", "GET", "/rtdb/v1/Award/AllUser.json", nullptr, "", 200},
        {"gift codes are not readable", "GET", "/rtdb/v1/Award/GiftCode/FREE1.json", &alice, "", 403},
        {"the whole award node is not readable", "GET", "/rtdb/v1/Award.json", &alice, "", 403},
        {"the root is not readable", "GET", "/rtdb/v1/.json", &alice, "", 403},
        {"a player reads its own check", "GET", "/rtdb/v1/Check/ALICE00001.json", &alice, "", 200},
        {"nobody reads another's check", "GET", "/rtdb/v1/Check/ALICE00001.json", &bob, "", 403},
        {"nor without a token", "GET", "/rtdb/v1/Check/ALICE00001.json", nullptr, "", 403},
        {"writing without a token", "PUT", board + "/ALICE00001.json", nullptr, Entry("ALICE00001", 5).dump(), 401},
        {"writing the switches", "PUT", "/rtdb/v1/Control.json", &alice, R"({"isClan":0})", 403},
        {"deleting a gift code", "DELETE", "/rtdb/v1/Award/GiftCode/FREE1.json", &alice, "", 403},
        {"marking a claim", "PUT", "/rtdb/v1/Check/ALICE00001.json", &alice, R"({"id":"ALICE00001"})", 403},
        {"writing another's entry", "PUT", board + "/ALICE00001.json", &bob, Entry("ALICE00001", 5).dump(), 403},
        {"an entry naming someone else", "PUT", board + "/BOBBY00001.json", &bob, Entry("ALICE00001", 5).dump(), 400},
        {"points out of range", "PUT", board + "/BOBBY00001.json", &bob, Entry("BOBBY00001", 20000000).dump(), 400},
        {"an unknown board", "PUT", "/rtdb/v1/PvPLeaderboard_V8/Mine/BOBBY00001.json", &bob, Entry("BOBBY00001", 5).dump(), 403},
        {"not JSON", "PUT", board + "/BOBBY00001.json", &bob, "{", 400},
        {"its own entry", "PUT", board + "/BOBBY00001.json", &bob, Entry("BOBBY00001", 5).dump(), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        httplib::Headers headers = c.who ? Auth(*c.who) : httplib::Headers{};
        // Whatever is neither GET nor PUT goes out as DELETE, so a new method in the table needs
        // its own branch here.
        httplib::Result res = std::string(c.method) == "GET"   ? client.Get(c.path, headers)
                              : std::string(c.method) == "PUT" ? client.Put(c.path, headers, c.body, "application/json")
                                                               : client.Delete(c.path, headers);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << res->body;
    }
    // Nothing refused changed the tree.
    EXPECT_EQ(tree.Get(server::rtdb::ParsePath("Control")).first, json::parse(R"({"isClan":1})"));
    EXPECT_TRUE(tree.Get(server::rtdb::ParsePath("Award/GiftCode/FREE1")).first.is_object());
    // Comparing the whole board also shows that neither refused write to ALICE00001 left an entry.
    EXPECT_EQ(tree.Get(server::rtdb::ParsePath("PvPLeaderboard_V8/PvPGoldLeaderboard")).first,
              json({{"BOBBY00001", Entry("BOBBY00001", 5)}}));
}

TEST_P(RealtimeTreeServer, ABoardWriteTakesOnlyTheCallersEntryAndAStaleTagIsRefusedWithTheCurrentBoard) {
    const Player alice = Register("ALICE00001");
    const Player bob = Register("BOBBY00001");
    auto client = Client();
    const std::string board = "/rtdb/v1/PvPLeaderboard_V8/PvPGlobalLeaderboard.json";
    auto empty = client.Get(board);
    ASSERT_TRUE(empty);
    // Nobody has written this board yet, but its null answer must carry a tag all the same. Were
    // the tag empty, Auth would send no If-Match and Bob's write below would not be refused.
    const std::string emptyTag = empty->get_header_value("ETag");

    // Alice writes with the tag she read; Bob's write with the same (now stale) tag is refused
    // and answered with the board as Alice left it.
    json mine{{"ALICE00001", Entry("ALICE00001", 100)}};
    auto first = client.Put(board, Auth(alice, emptyTag), mine.dump(), "application/json");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200) << first->body;
    json bobs{{"BOBBY00001", Entry("BOBBY00001", 50)}};
    auto stale = client.Put(board, Auth(bob, emptyTag), bobs.dump(), "application/json");
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->status, 412);
    EXPECT_EQ(json::parse(stale->body), mine);
    // The refusal carries the current tag along with the board, so the client can merge and retry
    // without another read.
    EXPECT_EQ(stale->get_header_value("ETag"), first->get_header_value("ETag"));

    // Bob's retry on the current board also tries to drop Alice and lower her points: only his
    // own entry is taken.
    json tampered = mine;
    tampered["ALICE00001"]["pvpPoint"] = 1;
    tampered["BOBBY00001"] = Entry("BOBBY00001", 50);
    // The fresh tag gets the write accepted, but it does not widen what Bob may change: Alice's
    // entry stays at 100 and not the 1 sent here.
    auto retry = client.Put(board, Auth(bob, stale->get_header_value("ETag")), tampered.dump(), "application/json");
    ASSERT_TRUE(retry);
    ASSERT_EQ(retry->status, 200) << retry->body;
    EXPECT_EQ(json::parse(retry->body), json({{"ALICE00001", Entry("ALICE00001", 100)}, {"BOBBY00001", Entry("BOBBY00001", 50)}}));
}

TEST_P(RealtimeTreeServer, TheServerKeepsEachBoardToItsBestFifty) {
    json board = json::object();
    // Fills the board exactly: P1000000000 has 100 points and each following id one more, up to
    // 149 for the fiftieth.
    for (int i = 0; i < server::rtdb::kBoardSize; ++i) {
        const std::string id = "P" + std::to_string(1000000000 + i);
        board[id] = Entry(id, 100 + i);
    }
    Seed("PvPLeaderboard_V8/PvPSilverLeaderboard", board.dump());
    const Player alice = Register("ALICE00001");
    auto client = Client();
    const std::string path = "/rtdb/v1/PvPLeaderboard_V8/PvPSilverLeaderboard";
    // With 120 points Alice lands in the middle of the board. That makes 51 entries, so the lowest
    // one has to go.
    auto res = client.Put(path + "/ALICE00001.json", Auth(alice), Entry("ALICE00001", 120).dump(), "application/json");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    const json stored = tree.Get(server::rtdb::ParsePath("PvPLeaderboard_V8/PvPSilverLeaderboard")).first;
    EXPECT_EQ(stored.size(), 50u);
    EXPECT_TRUE(stored.contains("ALICE00001"));
    EXPECT_FALSE(stored.contains("P1000000000"));  // the lowest (100 points) made room

    // A score below the whole board is kept out, and the answer says so (no entry).
    const Player bob = Register("BOBBY00001");
    auto low = client.Put(path + "/BOBBY00001.json", Auth(bob), Entry("BOBBY00001", 1).dump(), "application/json");
    ASSERT_TRUE(low);
    EXPECT_EQ(low->status, 200);
    EXPECT_EQ(low->body, "null");
    // Deleting one's own entry works; the board shrinks.
    auto removed = client.Delete(path + "/ALICE00001.json", Auth(alice));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->status, 200);
    // 50 less Alice's entry: the player she pushed out earlier does not come back.
    EXPECT_EQ(tree.Get(server::rtdb::ParsePath("PvPLeaderboard_V8/PvPSilverLeaderboard")).first.size(), 49u);
}

TEST_P(RealtimeTreeServer, EmptyObjectsDisappearAndAnEmptyBodyDeletes) {
    Seed("LiveOpsAndRent", R"({"LiveOps":{"id":1},"Rent_v2":{"_id":2}})");
    // Putting an empty object has the same effect as deleting the node: LiveOps is gone from its
    // parent, not kept as {}.
    EXPECT_EQ(tree.Put(server::rtdb::ParsePath("LiveOpsAndRent/LiveOps"), json::object()).httpStatus, 200);
    EXPECT_EQ(tree.Get(server::rtdb::ParsePath("LiveOpsAndRent")).first, json::parse(R"({"Rent_v2":{"_id":2}})"));
    // Removing _id leaves Rent_v2 empty, and that in turn leaves LiveOpsAndRent empty, so the
    // removal climbs and the top node reads as null.
    EXPECT_EQ(tree.Put(server::rtdb::ParsePath("LiveOpsAndRent/Rent_v2/_id"), nullptr).httpStatus, 200);
    EXPECT_TRUE(tree.Get(server::rtdb::ParsePath("LiveOpsAndRent")).first.is_null());
    // Equal values carry equal tags, so a tag names the value and not the moment it was written.
    Seed("Control", R"({"isClan":1})");
    const auto tag = tree.Get(server::rtdb::ParsePath("Control")).second;
    Seed("Control", R"({"isClan":1})");
    EXPECT_EQ(tree.Get(server::rtdb::ParsePath("Control")).second, tag);
    // The quotes are part of the tag. One that matches no value is refused just like one that has
    // gone stale.
    EXPECT_EQ(tree.Put(server::rtdb::ParsePath("Control"), json::parse(R"({"isClan":0})"), std::string("\"nope\"")).httpStatus, 412);
}

VOIDRUSH_ON_EACH_STORE(RealtimeTreeServer);

}  // namespace
