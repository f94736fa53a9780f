// The versioned cloud save on the real server, as other devices would send it: a save or load is
// keyed by the caller's token, an id naming anyone else is refused before anything is read or
// written, and only documents and versions the game could have made are kept.
#include <gtest/gtest.h>

#include <string>

#include "GeneralApiServer.h"
#include "backend/messages/SaveMessages.h"
#include "server/backend/Nesting.h"
#include "server/saves/Saves.h"
#include "support/StoreQuery.h"

namespace {

using namespace VaskClientLib::Message::Impl;
using servertest::ClanPeer;

// Saves and loads go out through a ClanPeer, and the store is then read directly, so a refusal
// counts only if the stored document is unchanged as well. Refusals come in two forms: naming
// another player fails the HTTP request itself with 403, while a bad document or version is
// answered with HTTP 200 and a status of 400 in the message. The HTTP status is left on the peer
// and replaced by its next request, so check it before sending another.
class SaveServerTest : public servertest::GeneralApiServerOnEachStore {
protected:
    // The id travels in the message and may differ from the sender's own. The version is the one
    // the sender builds on: 0 for a first save, then the number the last accepted save was given.
    SaveGameVersionedResponse Save(ClanPeer& who, const std::string& id, const std::string& document, int32_t version) {
        SaveGameVersionedRequest request;
        request.data = SavedDataVersioned{id, document, version};
        return who.Send<SaveGameVersionedResponse>(request);
    }
    LoadGameVersionedResponse Load(ClanPeer& who, const std::string& id) {
        LoadGameVersionedRequest request;
        request.id = id;
        return who.Send<LoadGameVersionedResponse>(request);
    }
    // A player without a save gives "", which no accepted document here equals.
    std::string Stored(const std::string& player) {
        const auto save = server::saves::LatestSave(server.store(), player);
        return save ? save->document : "";
    }
    // Nested(2) is "[[]]", which is valid JSON, so only its depth can get it refused.
    static std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
};

TEST_P(SaveServerTest, ASaveOrLoadNamingAnotherPlayerIsRefusedAndNothingIsReadOrWritten) {
    ClanPeer alice = Peer("PLAYERAAAA"), bob = Peer("PLAYERBBBB");
    ASSERT_TRUE(Save(bob, bob.id, R"({"gold":900})", 0).accepted);
    ASSERT_TRUE(Save(alice, alice.id, R"({"gold":1})", 0).accepted);

    Save(alice, bob.id, R"({"gold":0})", 5);
    EXPECT_EQ(alice.httpStatus, 403) << "a save in Bob's name";
    const auto loaded = Load(alice, bob.id);
    EXPECT_EQ(alice.httpStatus, 403) << "a load in Bob's name";
    EXPECT_FALSE(loaded.data);
    EXPECT_EQ(Stored("PLAYERBBBB"), R"({"gold":900})");
    EXPECT_EQ(Stored("PLAYERAAAA"), R"({"gold":1})");
    // One row for each of the two accepted saves above.
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT count(*) FROM saves"), 2) << "no version was added";

    // The caller's own ids are taken: the player id, the device id it registered with (the
    // game's save id before any sign-in), and no id at all.
    for (const std::string& own : {std::string("PLAYERAAAA"), std::string("device-PLAYERAAAA"), std::string()}) {
        SCOPED_TRACE(own);
        const auto mine = Load(alice, own);
        ASSERT_EQ(alice.httpStatus, 200);
        ASSERT_TRUE(mine.data);
        EXPECT_EQ(mine.data->data, std::optional<std::string>(Stored("PLAYERAAAA")));
    }
    // Builds on version 1, the number of Alice's first save; the device id leads to the same save
    // as her player id.
    EXPECT_TRUE(Save(alice, "device-PLAYERAAAA", R"({"gold":2})", 1).accepted);
    EXPECT_EQ(Stored("PLAYERAAAA"), R"({"gold":2})");
    EXPECT_EQ(Stored("PLAYERBBBB"), R"({"gold":900})");
}

TEST_P(SaveServerTest, OnlyADocumentAndVersionTheGameCouldHaveMadeAreKept) {
    ClanPeer alice = Peer("PLAYERAAAA");
    struct Case {
        const char* what;
        std::string document;
        int32_t version;
        bool kept;
    };
    // The length 18 is 10 bytes of valid JSON, the NUL and 7 more; without it the string would end
    // at the NUL and be acceptable. The kept rows stand last and in order, since the second sends
    // the version 1 that the first produced.
    const Case cases[] = {
        {"a negative version", R"({"gold":1})", -5, false},
        {"the lowest int", R"({"gold":1})", INT32_MIN, false},
        {"a document nested 100,000 deep", Nested(100000), 0, false},
        {"one level past the bound", Nested(server::backend::kMaxNesting + 1), 0, false},
        {"not JSON", "{gold", 0, false},
        {"JSON with bytes after a NUL", std::string("{\"gold\":1}\0garbage", 18), 0, false},
        {"nested as deep as the bound", Nested(server::backend::kMaxNesting), 0, true},
        {"brackets inside a text do not nest", "[\"" + Nested(1000) + "\"]", 1, true},
    };
    int32_t version = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = Stored("PLAYERAAAA");
        const auto answer = Save(alice, alice.id, c.document, c.version);
        ASSERT_EQ(alice.httpStatus, 200);
        if (c.kept) {
            EXPECT_EQ(answer.status, 0);
            EXPECT_TRUE(answer.accepted);
            // Counts accepted saves only, giving 1 and then 2: refused ones use up no number.
            EXPECT_EQ(answer.version, ++version);
            EXPECT_EQ(Stored("PLAYERAAAA"), c.document);
        } else {
            EXPECT_EQ(answer.status, 400);
            EXPECT_FALSE(answer.accepted);
            EXPECT_EQ(Stored("PLAYERAAAA"), before) << "nothing was stored";
        }
    }
}

VOIDRUSH_ON_EACH_STORE(SaveServerTest);

}  // namespace
