#pragma once
// The multiplayer rooms: in-memory state driven by one thread (the WebSocket gateway's), so every
// member of a room sees its changes in one total order. Knows nothing of sockets: the gateway hands
// it each connection's frames and gives it a way to send frames back and to close a connection.
//
// One MessagePack map per frame, keyed by "op":
//   client: hello {token, version}, joinRandom {expected, maxPlayers}, create {name?, maxPlayers,
//           playerTtlMs, lobbyKeys, props, expectedUsers}, join {name}, leave {keepSlot},
//           setRoom {props, open}, setPlayer {props}, raise {code, content}, ping {t}
//           (setRoom sets the keys it carries over the room's table and leaves the others; every
//           member then gets the whole table in roomProps, in the room's one order)
//   server: welcome {playerId, serverTime}, joined {room, players, me, master}, joinRandomFailed,
//           joinFailed {reason}, createFailed {reason}, entered {actor, userId, props},
//           left {actor}, playerProps {actor, props}, roomProps {props, open}, master {actor},
//           event {code, content, sender}, leftRoom, pong {t}, closed {cause},
//           refused {what, reason} (to the sender of a player table the room did not relay:
//           what "record" when its records name another player, "table" when it revives a
//           player who died in the match, "endTable" when the end-of-match table breaks the
//           match's rules)
#include <cstddef>
#include <cstdint>
#include <functional>

#include "server/pvp/PvPPoints.h"
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server::pubsub {
class AttemptLog;
}

namespace server::rooms {

using ConnectionId = uint64_t;

struct RoomLimits {
    std::size_t maxFrameBytes = 24 * 1024;
    std::size_t maxPlayerPropsBytes = 8 * 1024;
    std::size_t maxRoomPropsBytes = 2 * 1024;
    std::size_t maxEventBytes = 16 * 1024;  // the level event: 48 waves of JSON
    std::size_t maxLevelWaves = 48;
    int maxFramesPerSecond = 20;
    int joinByNamePerMinute = 10;
    int maxPlayers = 4;
    int64_t maxPlayerTtlMs = 60'000;
    int64_t idleDropMs = 6'000;  // no frame for this long counts as a dropped connection
    int64_t helloWithinMs = 10'000;  // a connection that has not said hello by then is dropped
};

// The open rooms of every server in front of the same players (kept in Redis), so a quick play on
// one server finds a room another holds and is told that server's address; each room stays on
// its own server, its single writer. Records are JSON: {"n" name, "ws" address, "max", "m"
// members, "p" integer properties, "t" wall-clock ms of the last refresh}.
class RoomDirectory {
public:
    virtual ~RoomDirectory() = default;
    virtual void Offer(const std::string& version, const std::string& name, const std::string& record) = 0;
    virtual void Withdraw(const std::string& version, const std::string& name) = 0;
    // Every server's records for `version`.
    virtual std::vector<std::string> Offers(const std::string& version) = 0;
    // The WebSocket address (ws://HOST:PORT) players join this server's rooms at.
    virtual std::string WsUrl() const = 0;
    // Runs with every tick of the rooms: a directory that must hear from a live server keeps
    // hearing from it.
    virtual void Tick() {}
};

class RoomService {
public:
    struct Callbacks {
        // The player a bearer token names, if it is known and live; throws when the store cannot
        // say (the hello is then closed as "unavailable").
        std::function<std::optional<std::string>(std::string_view token)> authenticate;
        std::function<void(ConnectionId, std::string frame)> send;
        // Ends the connection; the service has already forgotten it (no OnClosed follows).
        std::function<void(ConnectionId)> close;
        std::function<void(std::string_view line)> log;
        // Whether `pvpId` is one of `player`'s own ids other than its player id (a social account
        // bound to it); unset: a player's records may name only its player id.
        std::function<bool(std::string_view player, std::string_view pvpId)> ownsPvPId;
        // A match the room refereed ended: its first end-of-match table went out (once per
        // match). The league points move here; unset, nothing moves.
        std::function<void(const pvp::RefereedMatch& match, int64_t nowMs)> matchEnded;
        // Shared with the other servers; nullptr when this server is alone.
        RoomDirectory* directory = nullptr;
        // Where joins by room code are counted when the servers share the count; nullptr: here.
        pubsub::AttemptLog* attempts = nullptr;
    };

    RoomService(Callbacks callbacks, RoomLimits limits = {});
    ~RoomService();
    RoomService(const RoomService&) = delete;
    RoomService& operator=(const RoomService&) = delete;

    void OnOpen(ConnectionId id, int64_t nowMs);
    void OnFrame(ConnectionId id, std::string_view frame, int64_t nowMs);
    // The socket went away: the player's place in a room is kept for the room's time-to-live.
    void OnClosed(ConnectionId id, int64_t nowMs);
    // Ends kept places whose time-to-live ran out and drops idle connections.
    void Tick(int64_t nowMs);

    // The clock the match rules read (milliseconds); unset, the frames' own time. A test whose
    // game runs on simulated time hands the game's clock here, as the player's trusted clock
    // and the match clocks of that game run on it. Call it on the service's thread.
    void SetMatchClock(std::function<int64_t()> nowMs);

    std::size_t RoomCount() const;
    std::size_t ConnectionCount() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace server::rooms
