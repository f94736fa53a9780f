#pragma once
// The two bases of every message of the backend's general API and the request-type codes.
//
// Shared by the game and voidrush-server (the INTERFACE library `voidrush_wire`): nothing here
// includes the engine or the game, so both ends compile the very same records and cannot drift.
//
// Wire layout of a message, both directions: one MessagePack map keyed by member names exactly as
// written here, base members first (`type` in a request, `status` in a response). A derived
// message therefore repeats the base's members at the head of its own MSGPACK_DEFINE_MAP:
//     struct CheckVersionRequest : BaseRequest {
//         int32_t appVersion = 0;
//         MSGPACK_DEFINE_MAP(type, appVersion);
//     };
// (MSGPACK_BASE_MAP would nest the base as a map of its own, which peers do not read.)
// Enumerations travel as their numbers (MSGPACK_ADD_ENUM at global scope). A member that may
// hold no object (a text, a list, a nested record) is a `Nullable<T>`: an empty one goes out as
// nil and a nil comes back as empty, so a message sent without its fields set carries nil where
// the peer expects "no object", and a peer's nil never fails a decode. A key the record does not
// list is skipped on reading; a listed key that is absent keeps the member's default.
#include <cstdint>
#include <optional>
#include <string>

#include <msgpack.hpp>

namespace VaskClientLib::Message {

template <class T>
using Nullable = std::optional<T>;

// The operation a request asks for. Only the numbers reach the wire; the names are what the
// transport logs (see RequestTypes.h for the whole table).
enum class VaskRequestType : int32_t {
    PING = 1,
    UPDATE_PVP_LEADERBOARD = 2,
    QUERY_PVP_LEADERBOARD = 3,
    UPDATE_LEADERBOARD = 4,
    QUERY_LEADERBOARD = 5,
    QUERY_LEADERBOARD_FRIEND = 50,
    SAVE_GAME = 6,
    LOAD_GAME = 7,
    READ_TOURNAMENT_CONFIG = 8,
    PLAY_TOURNAMENT = 9,
    UPDATE_TOP_TOURNAMENT = 10,
    READ_TOURNAMENT_DETAIL = 11,
    UPDATE_TOP_ALL_TOURNAMENT = 12,
    READ_TOP_ALL_TOURNAMENT = 13,
    READ_WORLD_BOSS_CONFIG = 14,
    JOIN_WORLD_BOSS = 15,
    DAMAGE_WORLD_BOSS = 16,
    READ_TOP_WORLD_BOSS = 17,
    GET_USER_SCORE = 18,
    GET_EVENT_INFO = 19,
    PUSH_EVENT = 20,
    GET_TOP_EVENT = 21,
    GET_AWARD_EVENT = 22,
    CLAIM_AWARD_EVENT = 220,
    PVP_BALANCE_TRAFFIC = 23,
    GET_LIVEOPS = 24,
    GET_RENT = 25,
    GET_MESSAGE = 26,
    GET_TUTORIAL = 27,
    GET_GIFTCODE_AWARD = 28,
    GET_DATA_BEST_SALE = 67,
    GET_CONTROL_FIREBASE = 68,
    READ_TOP_ENDLESS = 29,
    PVP_ARENA_MATCHING = 58,
    PUSH_PVP_ARENA = 65,
    READ_TOP_PVP_ARENA = 66,
    STORE_PVP_HISTORY = 69,
    VALIDATE_PVP_PRIVILEGE = 70,
    STORE_PVP_USER_HISTORY = 71,
    READ_PVP_USER_HISTORY = 72,
    READ_PVP_RANDOM_INFO = 73,
    PVP_RANDOM_TRAFFIC = 74,
    CHECK_VERSION = 75,
    USER_PRESS_IAP_GOOGLE = 78,
    USER_PRESS_IAP_APPLE = 79,
    SAVE_GAME_VERSIONED = 80,
    SAVE_GAME_VERSIONED_BATCH = 81,
    LOAD_GAME_VERSIONED = 82,
    LINK_DEVICE_TO_SOCIAL = 83,
    READ_PVP_USER_SCORE = 84,
    CLAIM_PVP_REWARD = 85,
    PVP_SURVIVAL_TRAFFIC = 4000,
    READ_PVP_SURVIVAL_INFO = 4001,
    // The store's receipt of a completed purchase, checked before the server counts what it earns.
    VERIFY_STORE_RECEIPT = 90,
};

}  // namespace VaskClientLib::Message

MSGPACK_ADD_ENUM(VaskClientLib::Message::VaskRequestType);

namespace VaskClientLib::Message {

// Base of every general-API request: the code is set once, by the concrete class's constructor.
struct BaseRequest {
    VaskRequestType type{};

    BaseRequest() = default;
    explicit BaseRequest(VaskRequestType requestType) : type(requestType) {}

    MSGPACK_DEFINE_MAP(type);
};

// The status voidrush-server answers for a code it has no operation for yet: a refusal like any
// other non-zero status, and never one the client tells apart (403 is the event-award read's
// "already rewarded").
inline constexpr int32_t kStatusNotAvailable = 501;

// Base of every general-API response: 0 means the server carried the operation out, any other
// value is a refusal the sending behaviour reports to its caller. A body without `status` reads
// as 0.
struct BaseResponse {
    int32_t status = 0;

    MSGPACK_DEFINE_MAP(status);
};

}  // namespace VaskClientLib::Message
