/*
 * Runs one server's rooms for WebSocket clients: a frame passes its connection's gate, is unpacked
 * and goes by its op to a handler, which changes the room and answers through the callbacks.
 * Connections and members point at each other by room, actor number and connection id, and these
 * links change together on entering and dropping. A hello has to come before the other ops. A
 * level event starts a match's history, player tables are checked against it and added to it, and
 * the first accepted end table settles the points. Tick clears out what has timed out and updates
 * the directory.
 */
#include "server/rooms/RoomService.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <set>
#include <deque>
#include <map>
#include <msgpack.hpp>
#include <nlohmann/json.hpp>
#include <random>
#include <unordered_map>
#include <vector>

#include "backend/messages/WsFrames.h"
#include "server/backend/Nesting.h"
#include "server/pubsub/AttemptLog.h"
#include "server/rooms/EndTableCheck.h"
#include "server/rooms/FrameGate.h"

namespace server::rooms {

namespace {

using Object = msgpack::object;

using wsframes::Frame;

const Object* Field(const Object& map, std::string_view key) { return wsframes::Field(map, key); }

std::optional<int64_t> IntField(const Object& map, std::string_view key) { return wsframes::Int(Field(map, key)); }

// Copies the text out, so the result stays valid after the unpacked message it came from is gone.
std::optional<std::string> StrField(const Object& map, std::string_view key) {
    const auto text = wsframes::Text(Field(map, key));
    return text ? std::optional<std::string>(std::string(*text)) : std::nullopt;
}

bool BoolField(const Object& map, std::string_view key, bool fallback) { return wsframes::Bool(Field(map, key)).value_or(fallback); }

// Packs a value again into bytes of its own. Handlers measure and store these bytes, because the
// objects of a message live only as long as the handle in OnFrame.
std::string Pack(const Object& object) {
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, object);
    return std::string(buffer.data(), buffer.size());
}

// Room and lobby names: printable ASCII, at most 64 characters.
bool IsName(std::string_view name) {
    // The size is counted in bytes. A space (0x20) is refused too, and bytes of 0x80 and up fail
    // the range whether char is signed or not.
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// A table of scalars (no nesting): the room's own properties.
bool IsFlatTable(const Object& map) {
    if (map.type != msgpack::type::MAP) return false;
    for (uint32_t i = 0; i < map.via.map.size; ++i) {
        const auto& kv = map.via.map.ptr[i];
        // Merged reads keys as strings without looking at their type, so a key of another type has
        // to stop here.
        if (kv.key.type != msgpack::type::STR) return false;
        const auto t = kv.val.type;
        if (t == msgpack::type::MAP || t == msgpack::type::ARRAY || t == msgpack::type::BIN || t == msgpack::type::EXT) return false;
    }
    return true;
}

struct Member {
    int actor = 0;
    std::string userId;
    std::string props;  // packed map
    ConnectionId connection = 0;  // 0 while the place is only kept
    // Read only while connection is 0; the kept place runs out playerTtlMs after this time.
    int64_t droppedAtMs = 0;
    // Stays the same when the player comes back to a kept place, so an early member regains its
    // rank for master.
    uint64_t joinOrder = 0;
};

// Owned by a unique_ptr in State::rooms, so its address holds while the map changes and
// connections may point at it. It goes away with its last member, and a kept place still counts as
// a member.
struct Room {
    std::string name;
    std::string version;
    int maxPlayers = 2;
    int64_t playerTtlMs = 0;
    bool open = true;
    // The room's properties in the order their keys were first set, each value packed; `props`
    // is the same table packed as one map, as it goes out.
    std::vector<std::pair<std::string, std::string>> propEntries;
    std::string props;  // packed map
    std::map<std::string, int64_t> intProps;  // the integer entries, for matchmaking
    // Who may take a new place; an empty list admits everyone.
    std::vector<std::string> expectedUsers;
    std::vector<Member> members;
    // The last published "g" of players who left the room, for the end-table check, and the
    // player behind each of their PvP ids.
    std::vector<std::string> departedRecords;
    std::map<std::string, std::string> departedPlayers;
    // The players connected when the level event started the match in progress.
    std::vector<std::string> startedWith;
    bool named = false;  // its creator named it (a room code): no league points at stake
    // What the room saw of the match since its level event.
    MatchHistory history;
    // Counts up and is not reused within a room: if actor 2 leaves a room of two, the next
    // newcomer is actor 3.
    int nextActor = 1;
    // 0 while no member is connected.
    int masterActor = 0;
    uint64_t createdOrder = 0;

    // The pointer goes into the members vector, so it does not outlast a member being added or
    // removed.
    Member* FindActor(int actor) {
        for (auto& m : members)
            if (m.actor == actor) return &m;
        return nullptr;
    }
    Member* FindUser(std::string_view user) {
        for (auto& m : members)
            if (m.userId == user) return &m;
        return nullptr;
    }
    bool Admits(std::string_view user) const {
        return expectedUsers.empty() || std::find(expectedUsers.begin(), expectedUsers.end(), user) != expectedUsers.end();
    }
};

struct Connection {
    ConnectionId id = 0;
    std::string playerId;  // empty until hello
    std::string version;
    // room and actor are set and cleared together. While room is set, that room has a member with
    // this actor number whose connection is this id.
    Room* room = nullptr;
    int actor = 0;
    ws::FrameGate gate;
    std::vector<std::string> ownedPvPIds;  // ids besides playerId found to be the player's own
};

}  // namespace

struct RoomService::State {
    Callbacks cb;
    std::function<int64_t()> matchClock;
    // Without a match clock this is the time of the frame being handled, as Admit stores it just
    // before the handler runs. Match starts, reports and ends all take their time here, so that
    // they can be subtracted from each other.
    int64_t MatchNow(const Connection& c) const { return matchClock ? matchClock() : c.gate.lastFrameMs(); }
    RoomLimits limits;
    // Filled by position, so the order here has to follow the order of the fields in GateLimits.
    ws::GateLimits Gate() const { return {limits.maxFrameBytes, limits.maxFramesPerSecond, limits.helloWithinMs, limits.idleDropMs}; }
    std::unordered_map<ConnectionId, Connection> connections;
    // Rooms by (version, name); matchmaking walks them oldest first.
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Room>> rooms;
    pubsub::LocalAttemptLog joinByNameAttempts;  // per player, when no shared log is given
    // One counter serves both rooms and joins: the first room gets 1 and its creator's place gets
    // 2. Only the order of the numbers matters.
    uint64_t order = 0;
    std::mt19937_64 random{std::random_device{}()};

    void Log(const std::string& line) {
        if (cb.log) cb.log(line);
    }
    void Send(ConnectionId id, std::string frame) { cb.send(id, std::move(frame)); }

    // Sends the cause, frees the place and forgets the connection before closing it, so a close
    // that leads back to OnClosed finds nothing to do. `c` is gone after this call, and callers
    // have to return without touching it.
    void Kick(Connection& c, std::string_view cause, int64_t nowMs) {
        Frame f("closed", 1);
        f.Key("cause").Str(cause);
        Send(c.id, f.Take());
        const ConnectionId id = c.id;
        Drop(c, nowMs);
        connections.erase(id);
        cb.close(id);
    }

    // The connection is gone: its place stays for the room's time-to-live.
    void Drop(Connection& c, int64_t nowMs) {
        if (!c.room) return;
        Room& room = *c.room;
        if (Member* m = room.FindActor(c.actor)) {
            // With no connection the place is passed over by Present and UpdateMaster, while Tick
            // counts from droppedAtMs. With a playerTtlMs of 0 the next Tick already removes it.
            m->connection = 0;
            m->droppedAtMs = nowMs;
        }
        c.room = nullptr;
        c.actor = 0;
        UpdateMaster(room);
    }

    std::vector<ConnectionId> Present(const Room& room, int exceptActor = 0) const {
        std::vector<ConnectionId> out;
        for (const auto& m : room.members)
            if (m.connection != 0 && m.actor != exceptActor) out.push_back(m.connection);
        return out;
    }
    void Broadcast(const Room& room, const std::string& frame, int exceptActor = 0) {
        for (ConnectionId id : Present(room, exceptActor)) Send(id, frame);
    }

    // The master is the earliest-joined player still connected.
    void UpdateMaster(Room& room) {
        // Example: actor 1 drops and actor 2 becomes master; actor 1 returns with its old
        // joinOrder and is master again.
        const Member* best = nullptr;
        for (const auto& m : room.members)
            if (m.connection != 0 && (!best || m.joinOrder < best->joinOrder)) best = &m;
        const int master = best ? best->actor : 0;
        // Only a change is announced, so callers may run this after any change of members or
        // connections.
        if (master == room.masterActor) return;
        room.masterActor = master;
        // Nobody is connected to be told. The stored 0 makes the next one to come back count as a
        // change.
        if (master == 0) return;
        Frame f("master", 1);
        f.Key("actor").Int(master);
        Broadcast(room, f.Take());
    }

    // Takes the place away for good. Removing the last member also destroys the room, so `room`
    // must not be used after this call.
    void RemoveMember(Room& room, int actor) {
        auto it = std::find_if(room.members.begin(), room.members.end(), [&](const Member& m) { return m.actor == actor; });
        if (it == room.members.end()) return;
        // The record and the id come from the member's table and have to be read before the erase.
        // If the match ends after this player has gone, CheckEndTable still needs the record, and
        // Settle needs the player behind the id.
        if (auto record = PlayerRecordOf(it->props)) room.departedRecords.push_back(*record);
        if (std::string id = RecordIdOf(it->props); !id.empty()) room.departedPlayers[id] = it->userId;
        room.members.erase(it);
        Frame f("left", 1);
        f.Key("actor").Int(actor);
        Broadcast(room, f.Take());
        UpdateMaster(room);
        // The key is built from copies of the version and name, so it does not depend on the room
        // being destroyed.
        if (room.members.empty()) rooms.erase({room.version, room.name});
    }

    void PackMember(Frame& f, const Member& m) {
        f.packer().pack_map(3);
        f.Key("actor").Int(m.actor);
        f.Key("userId").Str(m.userId);
        f.Key("props").Raw(m.props);
    }

    void SendJoined(Connection& c, Room& room) {
        Frame f("joined", 4);
        f.Key("room");
        // MessagePack states a map's size before its entries: another key here needs a higher
        // number, or the reader loses its place in the frame.
        f.packer().pack_map(4);
        f.Key("name").Str(room.name);
        f.Key("props").Raw(room.props);
        f.Key("open").Bool(room.open);
        f.Key("max").Int(room.maxPlayers);
        f.Key("players");
        f.packer().pack_array(static_cast<uint32_t>(room.members.size()));
        for (const auto& m : room.members) PackMember(f, m);
        f.Key("me").Int(c.actor);
        f.Key("master").Int(room.masterActor);
        Send(c.id, f.Take());
    }

    // Puts the connection into the room: a player whose place is kept gets it back, anyone else
    // takes a new place. False when the room has no place for it.
    bool Enter(Connection& c, Room& room, int64_t nowMs) {
        // A kept place is given back without asking about the player limit, the open flag or the
        // expected users, since it already counts among the members.
        if (Member* kept = room.FindUser(c.playerId)) {
            if (kept->connection != 0 && kept->connection != c.id) {
                // The same player on a newer connection: the old one is stale.
                auto old = connections.find(kept->connection);
                // The old connection is erased without Drop, because its place passes straight to
                // the new one: it is never marked as dropped, and the master role does not move
                // away and back.
                if (old != connections.end()) {
                    old->second.room = nullptr;
                    const ConnectionId oldId = old->first;
                    connections.erase(old);
                    cb.close(oldId);
                }
            }
            kept->connection = c.id;
            kept->droppedAtMs = 0;
            c.room = &room;
            c.actor = kept->actor;
            c.gate.Touch(nowMs);
            // Comes before SendJoined, so that the joined frame names the master as it is after
            // this return.
            UpdateMaster(room);
            SendJoined(c, room);
            return true;
        }
        // One false stands for full, closed and not expected. Join tests the last two itself
        // beforehand and can therefore report a false as "full".
        if (static_cast<int>(room.members.size()) >= room.maxPlayers || !room.open || !room.Admits(c.playerId)) return false;
        Member m;
        m.actor = room.nextActor++;
        m.userId = c.playerId;
        m.connection = c.id;
        m.joinOrder = ++order;
        room.members.push_back(m);
        c.room = &room;
        c.actor = m.actor;
        {
            Frame f("entered", 3);
            f.Key("actor").Int(m.actor);
            f.Key("userId").Str(m.userId);
            f.Key("props").Raw(m.props);
            // The newcomer is left out here, as its own joined frame lists all members, itself
            // included.
            Broadcast(room, f.Take(), m.actor);
        }
        UpdateMaster(room);
        SendJoined(c, room);
        return true;
    }

    void Fail(Connection& c, std::string_view op, std::string_view reason) {
        Frame f(op, 1);
        f.Key("reason").Str(reason);
        Send(c.id, f.Take());
    }

    // The room's table with the entries of `props` set over it: a key already there takes the
    // new value in its place, a new key goes last, every other key keeps its value. Members write
    // only the keys they change (closing under the private key, the playing mark), so two
    // members writing at once never undo each other's keys.
    static std::vector<std::pair<std::string, std::string>> Merged(const Room& room, const Object& props) {
        // Works on a copy, so that a caller can measure the result and still refuse it. Example:
        // b=3, c=4 set over a=1, b=2 gives a=1, b=3, c=4. If `props` repeats a key, the later
        // value wins.
        auto entries = room.propEntries;
        for (uint32_t i = 0; i < props.via.map.size; ++i) {
            const auto& kv = props.via.map.ptr[i];
            std::string key(kv.key.via.str.ptr, kv.key.via.str.size);
            std::string value = Pack(kv.val);
            auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
            if (it != entries.end()) {
                it->second = std::move(value);
            } else {
                entries.emplace_back(std::move(key), std::move(value));
            }
        }
        return entries;
    }

    static std::string PackEntries(const std::vector<std::pair<std::string, std::string>>& entries) {
        msgpack::sbuffer buffer;
        msgpack::packer<msgpack::sbuffer> packer(buffer);
        packer.pack_map(static_cast<uint32_t>(entries.size()));
        for (const auto& [key, value] : entries) {
            packer.pack(key);
            // The value is already packed and goes in as it is; packing it again would wrap it in
            // a string.
            buffer.write(value.data(), value.size());
        }
        return std::string(buffer.data(), buffer.size());
    }

    // `packed` must be the packed form of the same `entries`. This is not compared here, so
    // callers make it with PackEntries before they move the entries in.
    void SetRoomProps(Room& room, std::vector<std::pair<std::string, std::string>> entries, std::string packed) {
        room.propEntries = std::move(entries);
        room.props = std::move(packed);
        // Built anew each time, so an entry that changed from a number to a text stops matching in
        // JoinRandom.
        room.intProps.clear();
        for (const auto& [key, value] : room.propEntries) {
            // The handle owns the unpacked value and has to stay alive while Int reads it.
            const msgpack::object_handle handle = UnpackWithin(value);
            if (auto v = wsframes::Int(&handle.get())) room.intProps[key] = *v;
        }
    }

    void JoinRandom(Connection& c, const Object& msg, int64_t nowMs) {
        const Object* expected = Field(msg, "expected");
        const int64_t maxPlayers = IntField(msg, "maxPlayers").value_or(0);
        std::map<std::string, int64_t> want;
        if (expected) {
            if (!IsFlatTable(*expected)) return Fail(c, "joinRandomFailed", "badExpected");
            for (uint32_t i = 0; i < expected->via.map.size; ++i) {
                const auto& kv = expected->via.map.ptr[i];
                const std::string key(kv.key.via.str.ptr, kv.key.via.str.size);
                auto v = IntField(*expected, key);
                // Rooms are matched by integers only, so a text or boolean in `expected` fails the
                // request instead of being passed over.
                if (!v) return Fail(c, "joinRandomFailed", "badExpected");
                want[key] = *v;
            }
        }
        Room* best = nullptr;
        for (auto& [key, room] : rooms) {
            // A room where the player still has a place is skipped; the way back into it is a join
            // by name.
            if (key.first != c.version || !room->open || room->FindUser(c.playerId)) continue;
            if (static_cast<int>(room->members.size()) >= room->maxPlayers || !room->Admits(c.playerId)) continue;
            if (maxPlayers > 0 && room->maxPlayers != maxPlayers) continue;
            bool match = true;
            for (const auto& [k, v] : want) {
                auto it = room->intProps.find(k);
                match = match && it != room->intProps.end() && it->second == v;
            }
            // The map is sorted by version and name, so the oldest match is found by comparing
            // createdOrder over all rooms.
            if (match && (!best || room->createdOrder < best->createdOrder)) best = room.get();
        }
        if (!best && cb.directory) {
            // None here: an open room another server holds, whose address the player is given.
            if (const auto there = Elsewhere(c.version, want, maxPlayers)) {
                // Still a failure on this server: the client is in no room yet and gets the name
                // and address it needs to join there.
                Frame f("joinRandomFailed", 3);
                f.Key("reason").Str("elsewhere").Key("room").Str(there->first).Key("ws").Str(there->second);
                return Send(c.id, f.Take());
            }
        }
        if (!best || !Enter(c, *best, nowMs)) return Fail(c, "joinRandomFailed", "noMatch");
    }

    // --- the rooms' directory (with one) ---
    static constexpr int64_t kOfferRefreshMs = 10'000;
    // Three times the refresh period, so that one late or missed repeat does not make a live
    // room's offer stale.
    static constexpr int64_t kOfferStaleMs = 30'000;
    // Offer times are compared between servers, so they come from the system clock and not from
    // the nowMs passed to this service.
    static int64_t WallMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
    // Each room as the directory last heard of it: its record without the time, and when.
    std::map<std::pair<std::string, std::string>, std::pair<std::string, int64_t>> offered;

    // Keeps the directory in step with the rooms that would take a quick play.
    void SyncDirectory() {
        if (!cb.directory) return;
        cb.directory->Tick();
        const int64_t wall = WallMs();
        const std::string ws = cb.directory->WsUrl();
        std::set<std::pair<std::string, std::string>> open;
        for (const auto& [key, room] : rooms) {
            // Rooms with expected users are left out, as the record does not say whom they admit.
            if (!room->open || static_cast<int>(room->members.size()) >= room->maxPlayers || !room->expectedUsers.empty()) continue;
            nlohmann::json record{{"n", room->name}, {"ws", ws}, {"max", room->maxPlayers},
                                  {"m", room->members.size()}, {"p", room->intProps}};
            // Taken before the time is added, so that an unchanged room compares equal. Example:
            // offered at 0 and unchanged, it is skipped at 9,999 ms and offered again from 10,000
            // ms on; a change goes out with the next Tick.
            std::string body = record.dump();
            // Marked before the skip below, or the loop at the end would withdraw a room whose
            // offer is still fresh.
            open.insert(key);
            auto it = offered.find(key);
            if (it != offered.end() && it->second.first == body && wall - it->second.second < kOfferRefreshMs) continue;
            record["t"] = wall;
            cb.directory->Offer(room->version, room->name, record.dump());
            offered[key] = {std::move(body), wall};
        }
        for (auto it = offered.begin(); it != offered.end();) {
            if (open.count(it->first)) {
                ++it;
                continue;
            }
            cb.directory->Withdraw(it->first.first, it->first.second);
            it = offered.erase(it);
        }
    }

    // An open room of another server that matches, as (name, its server's address).
    std::optional<std::pair<std::string, std::string>> Elsewhere(const std::string& version, const std::map<std::string, int64_t>& want,
                                                                 int64_t maxPlayers) {
        const std::string own = cb.directory->WsUrl();
        const int64_t wall = WallMs();
        for (const std::string& text : cb.directory->Offers(version)) {
            const auto r = nlohmann::json::parse(text, nullptr, false);
            if (!r.is_object() || !r.contains("n") || !r["n"].is_string() || !r.contains("ws") || !r["ws"].is_string()) continue;
            // This server's own rooms were already searched by JoinRandom. A record without a time
            // counts from 0 and is therefore stale.
            if (r["ws"] == own || wall - r.value("t", int64_t{0}) > kOfferStaleMs) continue;
            const int64_t max = r.value("max", 0);
            // A missing member count is taken as the maximum, so such a room counts as full.
            if (r.value("m", max) >= max || (maxPlayers > 0 && max != maxPlayers)) continue;
            bool match = r.contains("p") && r["p"].is_object();
            // `match` is tested first for a reason: on a const object `[]` needs the key to exist,
            // and the test keeps it from being asked when "p" is missing.
            for (const auto& [k, v] : want) match = match && r["p"].contains(k) && r["p"][k].is_number_integer() && r["p"][k] == v;
            if (match) return std::pair{r["n"].get<std::string>(), r["ws"].get<std::string>()};
        }
        return std::nullopt;
    }

    void Create(Connection& c, const Object& msg, int64_t nowMs) {
        // An empty name is treated like a missing one and gets a generated name below.
        std::string name = StrField(msg, "name").value_or("");
        if (!name.empty() && !IsName(name)) return Fail(c, "createFailed", "badName");
        const int64_t maxPlayers = IntField(msg, "maxPlayers").value_or(2);
        if (maxPlayers < 1 || maxPlayers > limits.maxPlayers) return Fail(c, "createFailed", "badMaxPlayers");
        const int64_t ttl = std::clamp<int64_t>(IntField(msg, "playerTtlMs").value_or(0), 0, limits.maxPlayerTtlMs);
        const Object* props = Field(msg, "props");
        if (props && (!IsFlatTable(*props) || Pack(*props).size() > limits.maxRoomPropsBytes))
            return Fail(c, "createFailed", "badProps");
        std::vector<std::string> expectedUsers;
        if (const Object* users = Field(msg, "expectedUsers"); users && users->type == msgpack::type::ARRAY) {
            if (users->via.array.size > static_cast<uint32_t>(limits.maxPlayers)) return Fail(c, "createFailed", "badExpectedUsers");
            for (uint32_t i = 0; i < users->via.array.size; ++i) {
                const Object& u = users->via.array.ptr[i];
                if (u.type != msgpack::type::STR) return Fail(c, "createFailed", "badExpectedUsers");
                expectedUsers.emplace_back(u.via.str.ptr, u.via.str.size);
            }
            // A creator who left itself out of the list is added, as Enter would otherwise refuse
            // it in its own room.
            if (!expectedUsers.empty() && std::find(expectedUsers.begin(), expectedUsers.end(), c.playerId) == expectedUsers.end())
                expectedUsers.push_back(c.playerId);
        }
        if (name.empty()) {
            do {
                // This gives at most 13 characters and no spaces, so a generated name passes
                // IsName and the room can be joined by it too.
                name = "r" + std::to_string(random() % 1'000'000'000'000ULL);
            } while (rooms.count({c.version, name}));
        } else if (rooms.count({c.version, name})) {
            return Fail(c, "createFailed", "nameTaken");
        }
        auto room = std::make_unique<Room>();
        // Asks the message again, since `name` is filled in by now even when the creator gave
        // none. Settle hands this on as `coded`.
        room->named = StrField(msg, "name").has_value() && !StrField(msg, "name")->empty();
        room->name = name;
        room->version = c.version;
        room->maxPlayers = static_cast<int>(maxPlayers);
        room->playerTtlMs = ttl;
        room->expectedUsers = std::move(expectedUsers);
        room->createdOrder = ++order;
        if (props) {
            auto entries = Merged(*room, *props);
            std::string packed = PackEntries(entries);
            SetRoomProps(*room, std::move(entries), std::move(packed));
        }
        // Moving the unique_ptr into the map does not move the Room itself, so this reference
        // stays valid.
        Room& placed = *room;
        rooms[{c.version, name}] = std::move(room);
        // The result needs no check: the new room is open and empty, has at least one place and
        // admits its creator.
        Enter(c, placed, nowMs);
    }

    void Join(Connection& c, const Object& msg, int64_t nowMs) {
        // Room codes are short: guessing them is slowed down per player, not per socket.
        // With other servers the count is theirs too: a guesser sent round them gets no more tries.
        // (on the wall clock then, which the servers share; the service's own clock is theirs alone).
        pubsub::AttemptLog& log = cb.attempts ? *cb.attempts : joinByNameAttempts;
        // Stands before the lookup, so joins with a right name and returns to a kept place go
        // through the count as well.
        if (log.Attempt("join:" + c.playerId, limits.joinByNamePerMinute, 60'000, cb.attempts ? WallMs() : nowMs, true) > 0)
            return Fail(c, "joinFailed", "tooManyAttempts");
        const std::string name = StrField(msg, "name").value_or("");
        // Versions are kept apart: a name that exists only under another version gives "notFound".
        auto it = rooms.find({c.version, name});
        if (!IsName(name) || it == rooms.end()) return Fail(c, "joinFailed", "notFound");
        Room& room = *it->second;
        if (room.FindUser(c.playerId)) {
            Enter(c, room, nowMs);
            return;
        }
        if (!room.open) return Fail(c, "joinFailed", "closed");
        if (!room.Admits(c.playerId)) return Fail(c, "joinFailed", "notExpected");
        if (!Enter(c, room, nowMs)) return Fail(c, "joinFailed", "full");
    }

    void Leave(Connection& c, const Object& msg, int64_t nowMs) {
        if (!c.room) return;
        Room& room = *c.room;
        const int actor = c.actor;
        // Keeping the place takes both the client's wish and a time-to-live above 0.
        const bool keepSlot = BoolField(msg, "keepSlot", false) && room.playerTtlMs > 0;
        // Drop goes first: with its connection cleared, the leaver is passed over when the "left"
        // frame goes out. RemoveMember comes last because it may destroy the room.
        Drop(c, nowMs);
        Send(c.id, Frame("leftRoom", 0).Take());
        if (!keepSlot) RemoveMember(room, actor);
    }

    void SetRoom(Connection& c, const Object& msg) {
        if (!c.room) return;
        Room& room = *c.room;
        if (const Object* props = Field(msg, "props")) {
            if (!IsFlatTable(*props)) return Log("room props refused from " + c.playerId + ": not a flat table");
            auto entries = Merged(room, *props);
            std::string packed = PackEntries(entries);
            // Measured after merging, as small updates add up. A refusal leaves the room as it was
            // and also skips an `open` in the same message.
            if (packed.size() > limits.maxRoomPropsBytes) return Log("room props refused from " + c.playerId + ": the table would be too large");
            SetRoomProps(room, std::move(entries), std::move(packed));
        }
        if (const Object* open = Field(msg, "open"); open && open->type == msgpack::type::BOOLEAN) room.open = open->via.boolean;
        Frame f("roomProps", 2);
        f.Key("props").Raw(room.props);
        f.Key("open").Bool(room.open);
        // The sender gets this frame too, and it carries the whole table, so every member ends up
        // with the same one whatever it had before.
        Broadcast(room, f.Take());
    }

    // Nothing is stored until the checks have passed, so a refused table leaves the last accepted
    // one and the match history as they were.
    void SetPlayer(Connection& c, const Object& msg) {
        if (!c.room) return;
        Room& room = *c.room;
        const Object* props = Field(msg, "props");
        if (!props) return;
        std::string packed = Pack(*props);
        if (packed.size() > limits.maxPlayerPropsBytes || !IsPlayerTable(*props)) {
            Log("player table refused from " + c.playerId + ": not a table of the sync keys within its size");
            return;
        }
        const int64_t now = MatchNow(c);
        // A record the sender publishes as its own carries its own id, whatever the client wrote.
        for (const std::string& id : OwnRecordIdsOf(*props))
            if (!OwnsPvPId(c, id)) return Refuse(c, "record", "the record names " + id + ", not the sender");
        const bool endTable = IntField(*props, "c").value_or(0) == kEndTableCode;
        if (endTable) {
            // Members whose place is only kept are included, so the last table of a dropped player
            // still counts.
            std::vector<std::string> others;
            for (const auto& m : room.members)
                if (m.actor != c.actor) others.push_back(m.props);
            if (std::string why = CheckEndTable(packed, others, room.departedRecords, room.history, now); !why.empty())
                return Refuse(c, "endTable", why);
        } else {
            std::vector<std::string> present;
            for (const auto& m : room.members) {
                // For the sender the new table counts and not the stored one, as that is the state
                // the room would be in after accepting it.
                const std::string id = RecordIdOf(m.actor == c.actor ? std::string_view(packed) : std::string_view(m.props));
                if (!id.empty()) present.push_back(id);
            }
            if (std::string why = room.history.RevivalRefusal(packed, present, now); !why.empty()) return Refuse(c, "table", why);
        }
        Member* me = room.FindActor(c.actor);
        if (!me) return;
        me->props = std::move(packed);
        // Follows the checks, because they compare the table with what was seen before it.
        room.history.Note(me->props, now);
        // True at most once per level event: without a start nothing is settled, and a later end
        // table finds `ended` set and is only relayed.
        const bool settles = endTable && !room.history.ended && room.history.startedAtMs >= 0;
        if (endTable) room.history.ended = true;
        // The points are stored before the table goes out, so whoever sees the end of the match
        // can read its settled points.
        if (settles) Settle(room, me->props, now);
        Frame f("playerProps", 2);
        f.Key("actor").Int(c.actor);
        f.Key("props").Raw(me->props);
        Broadcast(room, f.Take());
    }

    // The first end table of a match decides it: every listed player's result goes to the
    // points, each player found by the id its records carry.
    void Settle(const Room& room, std::string_view table, int64_t nowMs) {
        if (!cb.matchEnded) return;
        pvp::RefereedMatch match;
        match.maxPlayers = room.maxPlayers;
        match.coded = room.named;
        match.startedWith = room.startedWith;
        // Example: a match started at 10,000 and decided at 190,000 has a length of 180,000 ms.
        match.lengthMs = room.history.startedAtMs >= 0 ? nowMs - room.history.startedAtMs : -1;
        for (const auto& [id, seen] : room.history.players)
            if (seen.reports > 0) match.reported.push_back(id);
        const std::vector<EndRow> rows = EndRowsOf(table);
        // Two or more winning rows mark the match as one of teams; a single winner does not.
        match.teams = std::count_if(rows.begin(), rows.end(), [](const EndRow& r) { return r.won; }) > 1;
        for (const EndRow& row : rows) {
            pvp::MatchPlayer p{"", row.id, row.name, row.won, row.team, row.combatPower, false};
            // A place that is only kept counts as present too, since the connection is not looked
            // at. Someone removed from the room is found through departedPlayers instead, and
            // `present` stays false.
            for (const auto& m : room.members)
                if (RecordIdOf(m.props) == row.id) {
                    p.playerId = m.userId;
                    p.present = true;
                }
            if (!p.present)
                if (auto it = room.departedPlayers.find(row.id); it != room.departedPlayers.end()) p.playerId = it->second;
            // A row whose id leads to no player of this room is left out of the points.
            if (p.playerId.empty()) continue;
            match.players.push_back(std::move(p));
        }
        cb.matchEnded(match, nowMs);
    }

    // The player's own ids: its player id, and any other the callbacks say is its own (kept).
    bool OwnsPvPId(Connection& c, const std::string& id) {
        if (id == c.playerId) return true;
        if (std::find(c.ownedPvPIds.begin(), c.ownedPvPIds.end(), id) != c.ownedPvPIds.end()) return true;
        // Only a yes is kept. A no is asked again with the next table, so an account bound in the
        // meantime is accepted on the same connection.
        if (!cb.ownsPvPId || !cb.ownsPvPId(c.playerId, id)) return false;
        c.ownedPvPIds.push_back(id);
        return true;
    }

    // The table is not relayed; its sender hears why, so its game can say so.
    void Refuse(Connection& c, std::string_view what, const std::string& reason) {
        Log("player table from " + c.playerId + " refused (" + std::string(what) + "): " + reason);
        Frame f("refused", 2);
        f.Key("what").Str(what);
        f.Key("reason").Str(reason);
        Send(c.id, f.Take());
    }

    void Raise(Connection& c, const Object& msg) {
        if (!c.room) return;
        Room& room = *c.room;
        const int64_t code = IntField(msg, "code").value_or(-1);
        const Object* content = Field(msg, "content");
        // A missing code reads as -1 and is dropped here without a log line or an answer.
        if (code < 0 || code > 255) return;
        std::string packed = content ? Pack(*content) : std::string();
        if (packed.size() > limits.maxEventBytes) return Log("event refused from " + c.playerId + ": too large");
        if (code == kLevelEventCode) {
            // The waves of a match come from its master only, as one JSON array.
            if (c.actor != room.masterActor) return Log("level event refused from " + c.playerId + ": not the master");
            if (!content || content->type != msgpack::type::STR) return Log("level event refused: not a text");
            const auto json = backend::ParseJson(std::string_view(content->via.str.ptr, content->via.str.size));
            if (!json.is_array() || json.size() > limits.maxLevelWaves) return Log("level event refused: not an array of at most 48 waves");
            // The level starts a match: what the room saw of the one before is over.
            room.history = MatchHistory{};
            room.history.startedAtMs = MatchNow(c);
            // Left in place, players who left the match before would be weighed in the new match's
            // end-table check and could be found by Settle.
            room.departedRecords.clear();
            room.departedPlayers.clear();
            // Only connected members count as starters; a player who returns to a kept place later
            // is not added.
            room.startedWith.clear();
            for (const auto& m : room.members)
                if (m.connection != 0) room.startedWith.push_back(m.userId);
            // An empty array leaves the default of 48 waves in place, so the count does not become
            // 0.
            if (!json.empty()) room.history.levelWaves = static_cast<int64_t>(json.size());
        }
        Frame f("event", 3);
        f.Key("code").Int(code);
        f.Key("content");
        if (content) {
            f.Raw(packed);
        } else {
            f.packer().pack_nil();
        }
        f.Key("sender").Int(c.actor);
        Broadcast(room, f.Take(), c.actor);
    }

    void Hello(Connection& c, const Object& msg, int64_t nowMs) {
        const auto token = StrField(msg, "token");
        const auto version = StrField(msg, "version");
        std::optional<std::string> player;
        try {
            if (token && cb.authenticate) player = cb.authenticate(*token);
        } catch (const std::exception& e) {
            // The store cannot say whose the token is: the client keeps it and says hello again.
            Log(std::string("rooms: a hello could not be checked: ") + e.what());
            return Kick(c, "unavailable", nowMs);
        }
        // Also reached when the message has no token or no authenticate callback is set.
        if (!player) return Kick(c, "unauthorized", nowMs);
        if (!version || version->empty() || version->size() > 16) return Kick(c, "badVersion", nowMs);
        // OnFrame and Tick take a filled playerId as a finished hello, so it is set only after the
        // token and the version have passed.
        c.playerId = *player;
        c.version = *version;
        Frame f("welcome", 2);
        f.Key("playerId").Str(c.playerId);
        f.Key("serverTime").Int(nowMs);
        Send(c.id, f.Take());
    }
};

RoomService::RoomService(Callbacks callbacks, RoomLimits limits) : s_(std::make_unique<State>()) {
    s_->cb = std::move(callbacks);
    s_->limits = limits;
}

RoomService::~RoomService() {
    // This server's rooms end with it: other servers stop sending players to them.
    if (s_->cb.directory)
        for (const auto& [key, record] : s_->offered) s_->cb.directory->Withdraw(key.first, key.second);
}

void RoomService::OnOpen(ConnectionId id, int64_t nowMs) {
    Connection c;
    c.id = id;
    // Starts both the hello time and the idle time; left at 0 they would be counted from the
    // clock's zero.
    c.gate.Opened(nowMs);
    s_->connections[id] = std::move(c);
}

void RoomService::OnFrame(ConnectionId id, std::string_view frame, int64_t nowMs) {
    auto it = s_->connections.find(id);
    if (it == s_->connections.end()) return;
    Connection& c = it->second;
    // Size and rate are judged before unpacking, so a refused frame costs no parsing.
    if (const auto refused = c.gate.Admit(frame.size(), nowMs, s_->Gate())) return s_->Kick(c, *refused, nowMs);
    // In order, the limits are 64 array elements, 256 map entries, 16 KiB for a text, 16 KiB for a
    // binary, 64 bytes of extension data and 16 levels of nesting.
    const auto handle = ws::FrameGate::Unpack(frame, msgpack::unpack_limit(64, 256, 16 * 1024, 16 * 1024, 64, 16));
    if (!handle) return s_->Kick(c, "badFrame", nowMs);
    const Object& msg = handle->get();
    const auto op = StrField(msg, "op");
    if (!op) return s_->Kick(c, "badFrame", nowMs);
    if (*op == "hello") {
        // A second hello is ignored, so a connection keeps the player and version it began with.
        if (!c.playerId.empty()) return;
        return s_->Hello(c, msg, nowMs);
    }
    if (c.playerId.empty()) return s_->Kick(c, "unauthorized", nowMs);
    if (*op == "ping") {
        Frame f("pong", 1);
        f.Key("t").Int(IntField(msg, "t").value_or(0));
        return s_->Send(id, f.Take());
    }
    const bool entering = *op == "joinRandom" || *op == "create" || *op == "join";
    // A connection holds one place at a time: Enter would overwrite room and actor and leave the
    // old place marked as connected.
    if (entering && c.room) {
        const char* fail = *op == "joinRandom" ? "joinRandomFailed" : *op == "create" ? "createFailed" : "joinFailed";
        return s_->Fail(c, fail, "alreadyInRoom");
    }
    if (*op == "joinRandom") return s_->JoinRandom(c, msg, nowMs);
    if (*op == "create") return s_->Create(c, msg, nowMs);
    if (*op == "join") return s_->Join(c, msg, nowMs);
    if (*op == "leave") return s_->Leave(c, msg, nowMs);
    if (*op == "setRoom") return s_->SetRoom(c, msg);
    if (*op == "setPlayer") return s_->SetPlayer(c, msg);
    if (*op == "raise") return s_->Raise(c, msg);
    s_->Kick(c, "unknownOp", nowMs);
}

void RoomService::OnClosed(ConnectionId id, int64_t nowMs) {
    auto it = s_->connections.find(id);
    // A connection that Kick or a takeover in Enter has already erased ends here.
    if (it == s_->connections.end()) return;
    s_->Drop(it->second, nowMs);
    s_->connections.erase(it);
}

void RoomService::Tick(int64_t nowMs) {
    // Collected first, because Kick erases from the map being walked. The causes are views of
    // string literals and stay valid.
    std::vector<std::pair<ConnectionId, std::string_view>> idle;
    for (auto& [id, c] : s_->connections)
        if (const auto cause = c.gate.Expired(nowMs, !c.playerId.empty(), s_->Gate())) idle.emplace_back(id, *cause);
    // By id, each looked up again: a connection gone meanwhile is not made anew.
    for (auto& [id, cause] : idle)
        if (auto it = s_->connections.find(id); it != s_->connections.end()) s_->Kick(it->second, cause, nowMs);

    // Example: with a playerTtlMs of 10,000, a member dropped at 5,000 is removed by the first
    // Tick at 15,000 or later.
    std::vector<std::pair<Room*, int>> expired;
    for (auto& [key, room] : s_->rooms)
        for (const auto& m : room->members)
            if (m.connection == 0 && nowMs - m.droppedAtMs >= room->playerTtlMs) expired.emplace_back(room.get(), m.actor);
    // Removing the last member removes the room: take rooms one at a time, by key.
    for (auto& [room, actor] : expired) {
        // Only the address is compared, since an earlier turn of this loop may have destroyed the
        // room.
        bool alive = false;
        for (auto& [key, r] : s_->rooms) alive = alive || r.get() == room;
        if (alive) s_->RemoveMember(*room, actor);
    }
    // Comes last, so that the directory hears of the rooms as the removals left them.
    s_->SyncDirectory();
}

// From here on match times come from this function, while the gates and kept places stay on the
// nowMs passed in.
void RoomService::SetMatchClock(std::function<int64_t()> nowMs) { s_->matchClock = std::move(nowMs); }

std::size_t RoomService::RoomCount() const { return s_->rooms.size(); }
std::size_t RoomService::ConnectionCount() const { return s_->connections.size(); }

}  // namespace server::rooms
