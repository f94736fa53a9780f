/*
 * Checks the two decoders that turn received data into values: MessagePack into structs that list
 * their members in a macro, and JSON into a tree read with typed defaults. Both hand back a result
 * that tests false on bad input, and the Try variants add an error text. The structs' member
 * defaults matter as much as the bytes, since a key absent from the map leaves its member
 * untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/net/MsgPack.h"

namespace {

struct BaseResponse {
    int type = 0;
    // Differs from the 0 and 4 used in the messages below, so a status that was never filled in
    // can be told from a received one.
    int status = -1;
    MSGPACK_DEFINE_MAP(type, status);
};

// The base members come first in the derived message's own list: the wire map stays flat.
struct ProfileResponse : BaseResponse {
    std::string name = "none";
    std::vector<int> scores;
    // This macro hides the one inherited from the base, so a base member left out of the list
    // would not be packed.
    MSGPACK_DEFINE_MAP(type, status, name, scores);
};

// What a newer server might send: one known key, two this client has never heard of.
struct NewerServerMessage {
    int status = 4;
    std::string extra = "ignored";
    std::vector<double> more{1.5};
    MSGPACK_DEFINE_MAP(status, extra, more);
};

using engine::net::Pack;
using engine::net::TryUnpack;
using engine::net::Unpack;

TEST(MsgPack, BaseMessageHasExactBytes) {
    // The keys follow the order of the macro list, and small numbers take one byte each, so 7 and
    // 0 stand directly after their names. Reordering or renaming a member changes these bytes.
    const std::vector<uint8_t> expected{0x82, 0xa4, 't', 'y', 'p', 'e', 0x07, 0xa6, 's', 't', 'a', 't', 'u', 's', 0x00};
    EXPECT_EQ(Pack(BaseResponse{7, 0}), expected);
}

TEST(MsgPack, DerivedMessageIsOneFlatMapAndRoundTrips) {
    ProfileResponse sent;
    sent.type = 3;
    sent.status = 0;
    sent.name = "Ace";
    sent.scores = {5, 9};
    const auto bytes = Pack(sent);

    // The handle owns the decoded memory and must outlive the reference taken from it.
    auto handle = msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const msgpack::object& o = handle.get();
    ASSERT_EQ(o.type, msgpack::type::MAP);
    ASSERT_EQ(o.via.map.size, 4u);
    std::vector<std::string> keys;
    // The keys are read from the raw map because decoding into a struct goes by name and would
    // hide their order.
    for (uint32_t i = 0; i < o.via.map.size; ++i) keys.push_back(o.via.map.ptr[i].key.as<std::string>());
    EXPECT_EQ(keys, (std::vector<std::string>{"type", "status", "name", "scores"}));

    auto got = Unpack<ProfileResponse>(bytes);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->type, 3);
    EXPECT_EQ(got->status, 0);
    EXPECT_EQ(got->name, "Ace");
    EXPECT_EQ(got->scores, (std::vector<int>{5, 9}));

    // The base view of a derived message reads the shared members and skips the others.
    auto base = TryUnpack<BaseResponse>(bytes);
    ASSERT_TRUE(base) << base.error;
    EXPECT_EQ(base->type, 3);
    EXPECT_EQ(base->status, 0);
}

TEST(MsgPack, MissingKeysKeepDefaultsAndUnknownKeysAreSkipped) {
    // Of the three keys sent, status alone is known to the receiver: it becomes 4, while type,
    // name and scores keep their defaults.
    auto got = TryUnpack<ProfileResponse>(Pack(NewerServerMessage{}));
    ASSERT_TRUE(got) << got.error;
    EXPECT_EQ(got->status, 4);
    EXPECT_EQ(got->type, 0);
    EXPECT_EQ(got->name, "none");
    EXPECT_TRUE(got->scores.empty());
}

TEST(MsgPack, UndecodableBytesGiveAnErrorValue) {
    const std::vector<std::vector<uint8_t>> cases{
        {},                                    // nothing
        {0xc1},                                // a byte MessagePack never uses
        {0x82, 0xa4, 't', 'y'},                // cut short
        {0xdd, 0xff, 0xff, 0xff, 0xff},        // claims four billion array elements
        {0x92, 0x01, 0x02},                    // an array where a map belongs
        {0x81, 0xa6, 's', 't', 'a', 't', 'u', 's', 0xa2, 'n', 'o'},  // status as a string
        {0x81, 0x01, 0x02},                    // a key that is not a string
        {0x81, 0xa6, 's', 't', 'a', 't', 'u', 's', 0xcf, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},  // too big
    };
    for (const auto& bytes : cases) {
        auto got = TryUnpack<ProfileResponse>(bytes);
        // The message identifies a case by its length, and two of them, the array and the
        // non-string key, are both 3 bytes long.
        EXPECT_FALSE(got) << "case of " << bytes.size() << " bytes";
        EXPECT_FALSE(got.error.empty());
    }
    std::vector<uint8_t> deep(5000, 0x91);  // arrays nested far deeper than any message
    // The final value fills the innermost of the 5000 arrays, so the input is complete and cannot
    // be turned down as cut short.
    deep.push_back(0x00);
    EXPECT_FALSE(Unpack<ProfileResponse>(deep));
}

TEST(Json, ParseReportsErrorsInsteadOfThrowing) {
    auto ok = engine::ParseJson(R"({"a": [1, 2]})");
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok)["a"][1], 2);

    // Empty text counts as an error too, not as a null value.
    for (const char* bad : {"", "{", "{\"a\": }", "[1,]", "nul"}) {
        auto r = engine::TryParseJson(bad);
        EXPECT_FALSE(r) << bad;
        EXPECT_FALSE(r.error.empty()) << bad;
    }
}

TEST(Json, GetReturnsDefaultOnWrongTypeOrMissingKey) {
    const auto j = *engine::ParseJson(
        R"({"i": 42, "neg": -3, "big": 10000000000, "f": 2.5, "s": "text", "b": true, "n": null, "arr": [1]})");
    using engine::JsonGet;
    // The type of the default decides which type is asked for: 0 asks for an int, 7u for an
    // unsigned.
    EXPECT_EQ(JsonGet(j, "i", 0), 42);
    EXPECT_EQ(JsonGet(j, "neg", 0), -3);
    // A number that does not fit gives the default instead of wrapping: -3 as unsigned yields 7,
    // and 10000000000 as a 32-bit int yields 1. Asked for as int64_t, the same value comes through
    // whole.
    EXPECT_EQ(JsonGet(j, "neg", 7u), 7u);
    EXPECT_EQ(JsonGet(j, "big", 1), 1);
    EXPECT_EQ(JsonGet<int64_t>(j, "big", 1), 10000000000);
    // A fraction is not cut to an integer: 2.5 gives the default 1, not 2. The other direction
    // works, as 42 reads as 42.0.
    EXPECT_EQ(JsonGet(j, "f", 1), 1);
    EXPECT_EQ(JsonGet(j, "s", 1), 1);
    EXPECT_EQ(JsonGet(j, "missing", 5), 5);
    EXPECT_DOUBLE_EQ(JsonGet(j, "f", 0.0), 2.5);
    EXPECT_DOUBLE_EQ(JsonGet(j, "i", 0.0), 42.0);
    EXPECT_DOUBLE_EQ(JsonGet(j, "s", 1.0), 1.0);
    EXPECT_EQ(JsonGet(j, "s", "x"), "text");
    EXPECT_EQ(JsonGet(j, "i", "x"), "x");
    // A null that is present counts as a wrong type, so the default is returned.
    EXPECT_EQ(JsonGet(j, "n", "x"), "x");
    EXPECT_TRUE(JsonGet(j, "b", false));
    EXPECT_TRUE(JsonGet(j, "i", true));
    EXPECT_EQ(JsonGet(j, "arr", std::vector<int>{}), std::vector<int>{1});
    EXPECT_EQ(JsonGet(j, "s", std::vector<int>{9}), std::vector<int>{9});
    // Looking up a key in an array also falls back to the default rather than throwing.
    EXPECT_EQ(JsonGet(j["arr"], "i", 3), 3);
}

}  // namespace
