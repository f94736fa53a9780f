/*
 * Decides whether the end-of-match table a player publishes agrees with what the room has seen,
 * and whether the win it claims is allowed. IsPlayerTable checks the shape of a table,
 * MatchHistory::Note then gathers deaths and count-downs from accepted tables, and RevivalRefusal
 * and CheckEndTable hold later claims against that history. The refusal functions return an empty
 * string for a claim that stands and the reason otherwise. Tables arrive as packed MessagePack
 * bytes, and what the readers hand back is copied out of them.
 */
#include "server/rooms/EndTableCheck.h"

#include <algorithm>
#include <map>

#include "backend/messages/WsFrames.h"

namespace server::rooms {

namespace {

using Object = msgpack::object;

const Object* Field(const Object& map, std::string_view key) { return FieldOf(map, key); }

// The key must already be known to be a string, as its type is not tested here. The view points
// into the unpacked object and is valid only as long as the handle that owns it.
std::string_view Key(const Object& key) { return {key.via.str.ptr, key.via.str.size}; }

bool IsInt(const Object& v) { return v.type == msgpack::type::POSITIVE_INTEGER || v.type == msgpack::type::NEGATIVE_INTEGER; }

// A missing field, or one that is not an integer, reads as 0, so a record without a wave counts as
// wave 0. Unsigned values too large for int64_t are held at INT64_MAX instead of wrapping to a
// negative number.
int64_t AsInt(const Object* v) {
    if (!v) return 0;
    if (v->type == msgpack::type::POSITIVE_INTEGER) return v->via.u64 > INT64_MAX ? INT64_MAX : static_cast<int64_t>(v->via.u64);
    if (v->type == msgpack::type::NEGATIVE_INTEGER) return v->via.i64;
    return 0;
}

// Only a real boolean true counts; a missing field or the integer 1 reads as false.
bool AsBool(const Object* v) { return v && v->type == msgpack::type::BOOLEAN && v->via.boolean; }

std::string AsText(const Object* v) {
    if (!v || v->type != msgpack::type::STR) return {};
    return std::string(v->via.str.ptr, v->via.str.size);
}

// A player record: short text keys, scalar values, texts of at most 64 bytes, arrays of at most
// 16 integers.
bool IsRecord(const Object& v) {
    // At most 40 keys of one to three bytes each. Nested maps, binary and extension values end in
    // the default case below, so an accepted record is bounded in both size and depth.
    if (v.type != msgpack::type::MAP || v.via.map.size > 40) return false;
    for (uint32_t i = 0; i < v.via.map.size; ++i) {
        const auto& kv = v.via.map.ptr[i];
        if (kv.key.type != msgpack::type::STR || kv.key.via.str.size == 0 || kv.key.via.str.size > 3) return false;
        const Object& x = kv.val;
        switch (x.type) {
            case msgpack::type::NIL:
            case msgpack::type::BOOLEAN:
            case msgpack::type::POSITIVE_INTEGER:
            case msgpack::type::NEGATIVE_INTEGER:
            case msgpack::type::FLOAT32:
            case msgpack::type::FLOAT64: break;
            case msgpack::type::STR:
                if (x.via.str.size > 64) return false;
                break;
            case msgpack::type::ARRAY:
                if (x.via.array.size > 16) return false;
                for (uint32_t j = 0; j < x.via.array.size; ++j)
                    if (!IsInt(x.via.array.ptr[j])) return false;
                break;
            default: return false;
        }
    }
    return true;
}

// "win1".."win4", "lose1".."lose4".
bool IsEndTableKey(std::string_view key) {
    std::string_view rest;
    if (key.rfind("win", 0) == 0) rest = key.substr(3);
    else if (key.rfind("lose", 0) == 0) rest = key.substr(4);
    else return false;
    // The length is tested before the digit is read: "win" leaves nothing and "win12" leaves two
    // characters, and both are refused.
    return rest.size() == 1 && rest[0] >= '1' && rest[0] <= '4';
}

// The part of a player's record that the win rules use: its "aa", "q" and "al" fields.
struct Published {
    int64_t wave = 0;
    bool defeated = false;
    int64_t team = 0;
};

// One row of an end table with what the room knows of its player.
struct Listed {
    std::string id;
    Published p;
    bool present = false;  // still in the room (not departed)
    // When the room first saw this player's count-down start; -1 when it saw none.
    int64_t countDownAtMs = -1;
};

msgpack::object_handle Unpack(std::string_view packed) { return UnpackWithin(packed); }

bool Out(const Listed& l) { return l.p.defeated || !l.present; }

// A moment that was never set gives -1, which stays below any positive limit, so a clock that has
// not started cannot satisfy a "has run long enough" test.
int64_t Since(int64_t nowMs, int64_t atMs) { return atMs < 0 ? -1 : nowMs - atMs; }

// Every player for himself (the sender is the one winner). The win needs one of the flow's
// outcomes: every other player out (defeated or gone); a lead of 6 waves over every other player
// still playing once the match has run 30 seconds; the sender on the level's last wave; its own
// death count-down run out; or the match clock run out. Empty when one holds.
std::string SingleWinRefusal(const Listed& me, const std::vector<Listed>& losers, const MatchHistory& h, int64_t nowMs) {
    bool allOut = true, leadsAll = true;
    std::string playing;
    for (const Listed& l : losers) {
        if (Out(l)) continue;
        allOut = false;
        if (playing.empty()) playing = l.id;
        // The sender must be a full 6 waves ahead: at wave 10 it leads a player on wave 4, but one
        // on wave 5 clears the flag. Players who are out were skipped above and cannot spoil the
        // lead.
        if (me.p.wave < l.p.wave + kLeadWaves) leadsAll = false;
    }
    // With no losers listed the loop does not run and the win stands; CheckEndTable has by then
    // made sure that no player in the room is missing from the table.
    if (allOut) return {};
    if (leadsAll && Since(nowMs, h.startedAtMs) >= kLeadAfterMs) return {};
    if (me.p.wave >= h.levelWaves) return {};
    if (Since(nowMs, me.countDownAtMs) >= kCountDownMs) return {};
    if (Since(nowMs, h.startedAtMs) >= kMatchClockMs) return {};
    return "no win rule allows it: " + playing + " is still playing and not 6 waves behind";
}

// Two against two (the winners are the sender's side). The win needs: both opponents gone; the
// opponents out while the sender's side leads in total waves; a lead of 6 waves in total; a
// winner on the level's last wave; or, while the side leads, a count-down of its own run out or
// the match clock run out.
std::string TeamWinRefusal(const std::vector<Listed>& winners, const std::vector<Listed>& losers, const MatchHistory& h,
                           int64_t nowMs) {
    int64_t ours = 0, theirs = 0, ourBest = 0;
    // An empty losing side does not count as gone, so allGone starts false for it. allOut stays
    // true in that case, which leaves the decision to the rule that also asks for the lead.
    bool allGone = !losers.empty(), allOut = true;
    int64_t countDownAt = -1;
    for (const Listed& w : winners) {
        ours += w.p.wave;
        ourBest = std::max(ourBest, w.p.wave);
        // Keeps the earliest count-down of the side, the one that has run longest: starts at 8000
        // and 5000 give 5000. Negative values mean no count-down and are passed over.
        if (w.countDownAtMs >= 0 && (countDownAt < 0 || w.countDownAtMs < countDownAt)) countDownAt = w.countDownAtMs;
    }
    for (const Listed& l : losers) {
        theirs += l.p.wave;
        if (l.present) allGone = false;
        if (!Out(l)) allOut = false;
    }
    // A tie counts as leading: 12 waves against 12 is enough for the rules that ask for the lead,
    // while the rule on its own below needs 18 against 12.
    const bool leads = ours >= theirs;
    if (allGone) return {};
    if (allOut && leads) return {};
    if (ours >= theirs + kLeadWaves) return {};
    if (ourBest >= h.levelWaves) return {};
    if (leads && Since(nowMs, countDownAt) >= kCountDownMs) return {};
    if (leads && Since(nowMs, h.startedAtMs) >= kMatchClockMs) return {};
    return leads ? "no win rule allows it: the other side is still playing" : "no win rule allows it: the other side leads";
}

}  // namespace

msgpack::object_handle UnpackWithin(std::string_view packed) {
    // The unpacker reserves a container's elements before it reads them: without a bound a few
    // bytes claiming four billion entries would ask for hundreds of gigabytes.
    const std::size_t n = packed.size();
    // Every element takes at least one byte, so n bytes cannot hold more than n of them and no
    // well-formed input is refused by these counts. The last limit is the nesting depth. Input
    // over a limit throws, so callers need to catch.
    return msgpack::unpack(packed.data(), n, nullptr, nullptr, msgpack::unpack_limit(n, n, n, n, n, 16));
}

// Adds one published table to the match's memory. Both the death and the count-down keep their
// first sighting, so publishing again can neither move a death wave nor restart a clock.
void MatchHistory::Note(std::string_view packedProps, int64_t nowMs) {
    try {
        auto handle = Unpack(packedProps);
        const Object& props = handle.get();
        const Object* g = Field(props, "g");
        if (!g || g->type != msgpack::type::MAP) return;
        const std::string id = AsText(Field(*g, "ad"));
        if (id.empty()) return;
        PlayerHistory& p = players[id];
        ++p.reports;
        const int64_t code = AsInt(Field(props, "c"));
        if (!p.defeated && AsBool(Field(*g, "q"))) {
            p.defeated = true;
            const Object* atDeath = Field(props, "h");
            // The wave of death comes from the record under "h" when there is one, and from "g"
            // otherwise: with "aa" 7 in "h" and 9 in "g", the death is noted at wave 7.
            p.deathWave = atDeath && atDeath->type == msgpack::type::MAP ? AsInt(Field(*atDeath, "aa")) : AsInt(Field(*g, "aa"));
        }
        if (code == kStartCountDownCode && p.countDownAtMs < 0) p.countDownAtMs = nowMs;
    } catch (const std::exception&) {
        // Only tables that passed IsPlayerTable are noted; an unreadable one adds nothing.
    }
}

// Holds a player whose death was noted to that death: its later tables must still say defeated,
// and at the same wave. Players without a noted death pass.
std::string MatchHistory::RevivalRefusal(std::string_view packedProps, const std::vector<std::string>& presentIds,
                                         int64_t nowMs) const {
    // Once the match has ended or its clock has run out, a noted death no longer restricts what is
    // published.
    if (ended || Since(nowMs, startedAtMs) >= kMatchClockMs) return {};
    // The check is also lifted when every player present has a noted death. An empty room does not
    // count as that, and a player the history does not know counts as still playing.
    bool allDefeated = !presentIds.empty();
    for (const std::string& id : presentIds) {
        auto it = players.find(id);
        if (it == players.end() || !it->second.defeated) allDefeated = false;
    }
    if (allDefeated) return {};
    try {
        auto handle = Unpack(packedProps);
        const Object* g = Field(handle.get(), "g");
        if (!g || g->type != msgpack::type::MAP) return {};
        const std::string id = AsText(Field(*g, "ad"));
        auto it = players.find(id);
        if (it == players.end() || !it->second.defeated) return {};
        const int64_t wave = AsInt(Field(*g, "aa"));
        // For a death at wave 7, a table that is no longer defeated is refused, and so is a
        // defeated one at wave 8; defeated at wave 7 passes.
        if (!AsBool(Field(*g, "q"))) return id + " died at wave " + std::to_string(it->second.deathWave) + " and cannot play on";
        if (wave != it->second.deathWave)
            return id + " died at wave " + std::to_string(it->second.deathWave) + " and cannot reach wave " + std::to_string(wave);
        return {};
    } catch (const std::exception& e) {
        return std::string("unreadable table: ") + e.what();
    }
}

// Returns the ids in the order "g", "h", "j", with repeats kept. The record under "i" is not
// looked at, although IsPlayerTable accepts one there.
std::vector<std::string> OwnRecordIdsOf(const Object& props) {
    std::vector<std::string> ids;
    for (const char* key : {"g", "h", "j"}) {
        const Object* record = Field(props, key);
        if (!record || record->type != msgpack::type::MAP) continue;
        // A record without a text id names nobody (the end table's check refuses such a sender).
        const std::string id = AsText(Field(*record, "ad"));
        if (!id.empty()) ids.push_back(id);
    }
    return ids;
}

// Reads the rows as they are claimed, without judging them; that is CheckEndTable's work. Numbers
// that are missing come out as 0 and texts as empty. If unpacking fails, the result is empty
// rather than partial.
std::vector<EndRow> EndRowsOf(std::string_view packedProps) {
    std::vector<EndRow> rows;
    try {
        auto handle = Unpack(packedProps);
        const Object* table = Field(handle.get(), "am");
        if (!table || table->type != msgpack::type::MAP) return rows;
        for (uint32_t i = 0; i < table->via.map.size; ++i) {
            const auto& entry = table->via.map.ptr[i];
            if (entry.key.type != msgpack::type::STR || entry.val.type != msgpack::type::MAP) continue;
            rows.push_back(EndRow{AsText(Field(entry.val, "ad")), Key(entry.key).rfind("win", 0) == 0, AsInt(Field(entry.val, "al")),
                                  AsInt(Field(entry.val, "v")), AsText(Field(entry.val, "t"))});
        }
    } catch (const std::exception&) {
        rows.clear();
    }
    return rows;
}

const Object* FieldOf(const Object& map, std::string_view key) { return wsframes::Field(map, key); }

// The list of keys is closed: one unknown key refuses the whole table, so a new field has to be
// added here before players can publish it. Other functions here read keys as strings without
// testing them again and rely on this check having passed.
bool IsPlayerTable(const Object& props) {
    if (props.type != msgpack::type::MAP) return false;
    for (uint32_t i = 0; i < props.via.map.size; ++i) {
        const auto& kv = props.via.map.ptr[i];
        if (kv.key.type != msgpack::type::STR) return false;
        const std::string_view key = Key(kv.key);
        const Object& v = kv.val;
        if (key == "c") {
            // A huge unsigned number reads as INT64_MAX, so it fails the upper bound instead of
            // slipping through as a negative or small value.
            if (!IsInt(v) || AsInt(&v) < 0 || AsInt(&v) > 255) return false;
        } else if (key == "d" || key == "f" || key == "l" || key == "m") {
            if (!IsInt(v)) return false;
        } else if (key == "g" || key == "h" || key == "i" || key == "j") {
            // Nil is accepted in place of a record, which is why the readers test again for a map
            // before they use one.
            if (v.type != msgpack::type::NIL && !IsRecord(v)) return false;
        } else if (key == "am") {
            // Eight is the four "win" keys plus the four "lose" keys. A key that appears twice is
            // not caught here; CheckEndTable refuses a player id that is listed twice.
            if (v.type != msgpack::type::MAP || v.via.map.size > 8) return false;
            for (uint32_t j = 0; j < v.via.map.size; ++j) {
                const auto& entry = v.via.map.ptr[j];
                if (entry.key.type != msgpack::type::STR || !IsEndTableKey(Key(entry.key)) || !IsRecord(entry.val)) return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

// Packs the "g" record again on its own, without the table around it. This is the form
// CheckEndTable reads from its departed list, whereas its others are whole tables.
std::optional<std::string> PlayerRecordOf(std::string_view packedProps) {
    if (packedProps.empty()) return std::nullopt;
    try {
        auto handle = Unpack(packedProps);
        const Object* g = Field(handle.get(), "g");
        if (!g || g->type != msgpack::type::MAP) return std::nullopt;
        msgpack::sbuffer out;
        msgpack::pack(out, *g);
        return std::string(out.data(), out.size());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string RecordIdOf(std::string_view packedProps) {
    if (packedProps.empty()) return {};
    try {
        auto handle = Unpack(packedProps);
        const Object* g = Field(handle.get(), "g");
        return g && g->type == msgpack::type::MAP ? AsText(Field(*g, "ad")) : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

// The steps build on each other: gather what each player published, match every row with it and
// with the history, make sure nobody present is left out, and only then try the win rules, which
// trust the rows they are given.
std::string CheckEndTable(std::string_view packedProps, const std::vector<std::string>& others,
                          const std::vector<std::string>& departed, const MatchHistory& history, int64_t nowMs) {
    try {
        auto mine = Unpack(packedProps);
        const Object* myRecord = Field(mine.get(), "g");
        const Object* table = Field(mine.get(), "am");
        if (!myRecord || myRecord->type != msgpack::type::MAP) return "the sender has published no record";
        if (!table || table->type != msgpack::type::MAP) return "no end-of-match table";
        const std::string myId = AsText(Field(*myRecord, "ad"));
        if (myId.empty()) return "the sender's record has no id";

        // What every player last published, by PvP id.
        std::map<std::string, Published> published;
        std::vector<std::string> present;  // ids of the players in the room now
        // Files a record under its player id and returns a reason only when two present players
        // share one. A record without an id is left out, so no row can name it.
        auto note = [&](const Object& record, bool isPresent) -> std::string {
            const std::string id = AsText(Field(record, "ad"));
            if (id.empty()) return {};
            Published p{AsInt(Field(record, "aa")), AsBool(Field(record, "q")), AsInt(Field(record, "al"))};
            if (isPresent) {
                if (std::find(present.begin(), present.end(), id) != present.end()) return "two players publish the id " + id;
                present.push_back(id);
            }
            published[id] = p;
            return {};
        };
        // Departed players go first so that a present record with the same id replaces the old
        // one: a player who left and came back is judged by its current record.
        for (const std::string& d : departed) {
            auto h = Unpack(d);
            note(h.get(), false);
        }
        for (const std::string& o : others) {
            if (o.empty()) continue;
            auto h = Unpack(o);
            const Object* g = Field(h.get(), "g");
            if (g && g->type == msgpack::type::MAP)
                if (auto why = note(*g, true); !why.empty()) return why;
        }
        // The sender goes through the same path, so another present player publishing the sender's
        // id is refused too.
        if (auto why = note(*myRecord, true); !why.empty()) return why;

        std::vector<std::string> listed;
        std::vector<Listed> winners, losers;
        bool senderWins = false;
        for (uint32_t i = 0; i < table->via.map.size; ++i) {
            const auto& entry = table->via.map.ptr[i];
            const std::string key(Key(entry.key));
            const std::string id = AsText(Field(entry.val, "ad"));
            auto it = published.find(id);
            if (it == published.end()) return key + " names nobody in the match";
            if (std::find(listed.begin(), listed.end(), id) != listed.end()) return id + " is listed twice";
            listed.push_back(id);
            const Published& p = it->second;
            // The row must repeat the published wave and defeat exactly. A field missing on either
            // side reads as 0 or false, so leaving out a wave matches only a published wave of 0.
            if (AsInt(Field(entry.val, "aa")) != p.wave || AsBool(Field(entry.val, "q")) != p.defeated)
                return key + " differs from what " + id + " published";
            Listed row{id, p, std::find(present.begin(), present.end(), id) != present.end(), -1};
            if (auto seen = history.players.find(id); seen != history.players.end()) {
                // A death is final: the player stays defeated at the wave it died on.
                const PlayerHistory& h = seen->second;
                // The history outranks the player's own record: after a death noted at wave 7, a
                // row and a record that both say wave 9 agree with each other and are still
                // refused.
                if (h.defeated && (!p.defeated || p.wave != h.deathWave))
                    return id + " died at wave " + std::to_string(h.deathWave) + " in this match";
                row.countDownAtMs = h.countDownAtMs;
            }
            const bool win = key.rfind("win", 0) == 0;
            (win ? winners : losers).push_back(row);
            if (win && id == myId) senderWins = true;
        }
        // Only players in the room must be listed. A departed player may be left out, and when it
        // is listed its row carries present as false.
        for (const std::string& id : present)
            if (std::find(listed.begin(), listed.end(), id) == listed.end()) return id + " is missing from the table";
        if (!senderWins) return "the sender is not among the winners";

        // The sender's record was filed above under this id, so the lookup finds it and adds no
        // entry.
        const Published& me = published[myId];
        // The number of winners picks the rules: two or more are judged as a team, one as a player
        // for himself.
        if (winners.size() > 1) {
            // Two against two: the winners are the sender's team, the losers the other team.
            for (const auto& w : winners)
                if (w.p.team != me.team) return "a winner is not on the sender's team";
            for (const auto& l : losers)
                if (l.p.team == me.team) return "a loser is on the sender's team";
            return TeamWinRefusal(winners, losers, history, nowMs);
        }
        // Every player for himself: nobody the sender lists as beaten is further on.
        for (const auto& l : losers)
            if (l.p.wave > me.wave) return "a loser is further on than the winner";
        // The sender is known to be among the winners and there is exactly one, so front() exists
        // and is the sender.
        return SingleWinRefusal(winners.front(), losers, history, nowMs);
    } catch (const std::exception& e) {
        return std::string("unreadable table: ") + e.what();
    }
}

}  // namespace server::rooms
