/*
 * Decides who may speak and read in chat, and keeps the messages in the database. A channel's name
 * carries its own access rule: KindOf sorts the name, the parsers take the clan or match number
 * out of it, and MayEnter compares that with the player's clan membership. Chat ids are settled in
 * chat_identities. Messages go in through AppendMessage and come out either as replay
 * (RecentMessages) or as clan history (HookedHistory), split by the hooked flag. Functions that
 * take a Store open their own database access; those that take a Connection run inside the
 * caller's.
 */
#include "server/chat/ChatStore.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "server/clans/ClanStore.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::chat {

namespace {

constexpr std::string_view kClanSuffix = "Clan";
constexpr std::string_view kDuelPrefix = "CPVP";
constexpr std::size_t kIdWidth = 10;

[[noreturn]] void Failed(db::Connection& db) { throw std::runtime_error("chat store: " + db.Error()); }

// Throws when the statement can't be prepared, so a constructed Stmt is ready to bind and step. It
// keeps the connection for the error text of a later failed step.
struct Stmt : db::Statement {
    Stmt(db::Connection& db, const char* sql) : db::Statement(db, sql), db_(db) {
        if (!*this) Failed(db);
    }
    // For statements that return no rows: a row here counts as a failure, just as an error does.
    void Done() {
        if (Step() != db::kDone) Failed(db_);
    }
    db::Connection& db_;
};

std::optional<int64_t> Digits(std::string_view text) {
    // Eighteen digits stay below the int64_t limit of about 9.2e18, so the parse cannot overflow.
    // from_chars accepts a leading minus, which the value <= 0 test refuses along with zero; the
    // end check refuses trailing characters, as in "12a".
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

// "CPVP42" gives 42. "CPVP" alone and "CPVP4x" give nothing, yet KindOf still calls them duel
// channels, so MayEnter refuses them instead of treating them as open.
std::optional<int64_t> DuelMatchOf(std::string_view channel) {
    if (channel.size() <= kDuelPrefix.size() || channel.substr(0, kDuelPrefix.size()) != kDuelPrefix) return std::nullopt;
    return Digits(channel.substr(kDuelPrefix.size()));
}

// The query must select id, sender and payload in this order, sorted by descending id: LIMIT then
// keeps the newest rows, and the reversal hands them back oldest first.
std::vector<StoredMessage> Rows(Stmt& s) {
    std::vector<StoredMessage> out;
    int rc;
    while ((rc = s.Step()) == db::kRow) out.push_back({s.ColumnInt(0), s.ColumnText(1).value_or(""), s.ColumnText(2).value_or("")});
    if (rc != db::kDone) Failed(s.db_);
    std::reverse(out.begin(), out.end());  // read newest first
    return out;
}

}  // namespace

std::optional<int64_t> ClanOfChannel(std::string_view channel) {
    if (channel.size() != kIdWidth + kClanSuffix.size() || channel.substr(kIdWidth) != kClanSuffix) return std::nullopt;
    std::string_view id = channel.substr(0, kIdWidth);
    const std::size_t digits = id.find_first_not_of("0123456789");
    if (digits == 0) return std::nullopt;
    // After the first non-digit only padding may follow: "123YYYYYYY" gives digits = 3 and clan
    // 123, while "12Y3YYYYYY" is refused. With npos all ten characters are digits, and the substr
    // below takes them all.
    if (digits != std::string_view::npos && id.find_first_not_of('Y', digits) != std::string_view::npos) return std::nullopt;
    return Digits(id.substr(0, digits));
}

// Clan 45 becomes "45YYYYYYYYClan". ClanOfChannel reads the same number back for positive ids of
// up to ten digits, the width both sides must agree on.
std::string ClanChannelName(int64_t clan) {
    std::string id = std::to_string(clan);
    if (id.size() < kIdWidth) id.append(kIdWidth - id.size(), 'Y');
    return id + std::string(kClanSuffix);
}

ChannelKind KindOf(std::string_view channel) {
    // A name shaped like a clan channel that names no clan still is one: nobody may enter it.
    if (channel.size() == kIdWidth + kClanSuffix.size() && channel.substr(kIdWidth) == kClanSuffix) return ChannelKind::Clan;
    // The prefix alone decides, whatever follows it; a name shorter than the prefix, such as "CP",
    // is open.
    if (channel.substr(0, std::min(channel.size(), kDuelPrefix.size())) == kDuelPrefix) return ChannelKind::Duel;
    return ChannelKind::Open;
}

bool MayEnter(db::Connection& db, std::string_view channel, const std::string& player) {
    switch (KindOf(channel)) {
        case ChannelKind::Open:
            return true;
        case ChannelKind::Clan: {
            const auto clan = ClanOfChannel(channel);
            const auto member = clans::MemberOf(db, player);
            // An unparsable name leaves clan empty, so even a clan member is refused there.
            return clan && member && member->clan == *clan;
        }
        case ChannelKind::Duel: {
            const auto match = DuelMatchOf(channel);
            const auto member = clans::MemberOf(db, player);
            if (!match || !member) return false;
            Stmt s(db, "SELECT clan_a, clan_b FROM clan_pvp_matches WHERE id = ?1");
            s.Int(1, *match);
            const int rc = s.Step();
            // A match that doesn't exist ends in kDone and is a plain refusal; any other result
            // throws, so a database error is not mistaken for "not a member".
            if (rc != db::kRow && rc != db::kDone) Failed(db);
            return rc == db::kRow && (s.ColumnInt(0) == member->clan || s.ColumnInt(1) == member->clan);
        }
    }
    return false;
}

bool MayEnter(Store& store, std::string_view channel, const std::string& player) {
    // Open channels are answered from the name alone, without touching the store.
    if (KindOf(channel) == ChannelKind::Open) return true;
    // Reads: they wait for no writer, so the WebSocket thread is not held by the HTTP front's writes.
    return store.WithDbReader([&](db::Connection& db) { return MayEnter(db, channel, player); });
}

bool BindChatId(Store& store, const std::string& app, const std::string& chatId, const std::string& player, int64_t nowMs) {
    return store.WithDb([&](db::Connection& db) {
        // The WHERE on the update leaves a row that already names this player alone, so bound_ms
        // keeps the time of the binding and does not move with each hello.
        if (chatId == player) {
            // A player's own id is its chat id whoever used it first: the token decides.
            Stmt own(db, "INSERT INTO chat_identities (app, chat_id, player_id, bound_ms) VALUES (?1, ?2, ?3, ?4)"
                         " ON CONFLICT (app, chat_id) DO UPDATE SET player_id = excluded.player_id, bound_ms = excluded.bound_ms"
                         " WHERE chat_identities.player_id <> excluded.player_id");
            own.Text(1, app);
            own.Text(2, chatId);
            own.Text(3, player);
            own.Int(4, nowMs);
            own.Done();
            return true;
        }
        // Another player's id, or an outside account someone else holds, is never this player's
        // to speak as.
        Stmt taken(db, "SELECT (SELECT count(*) FROM players WHERE id = ?1)"
                       " + (SELECT count(*) FROM social_bindings WHERE subject = ?1 AND player_id <> ?2)"
                       " + (SELECT count(*) FROM social_links WHERE account_id = ?1 AND player_id <> ?2)");
        taken.Text(1, chatId);
        taken.Text(2, player);
        if (taken.Step() != db::kRow) Failed(db);
        if (taken.ColumnInt(0) > 0) return false;
        // The insert changes nothing when the id is already bound, and reading the owner back
        // settles every case at once: a first use and a repeat by the same player give true, an id
        // held by another player gives false.
        Stmt insert(db, "INSERT INTO chat_identities (app, chat_id, player_id, bound_ms) VALUES (?1, ?2, ?3, ?4)"
                        " ON CONFLICT DO NOTHING");
        insert.Text(1, app);
        insert.Text(2, chatId);
        insert.Text(3, player);
        insert.Int(4, nowMs);
        insert.Done();
        Stmt owner(db, "SELECT player_id FROM chat_identities WHERE app = ?1 AND chat_id = ?2");
        owner.Text(1, app);
        owner.Text(2, chatId);
        if (owner.Step() != db::kRow) Failed(db);
        return owner.ColumnText(0).value_or("") == player;
    });
}

bool LobbyIdentityHolds(Store& store, const std::string& player, const std::string& id, int64_t clan,
                        const std::string& name) {
    return store.WithDbReader([&](db::Connection& db) {
        // All three claims must match the server's records; the name comparison is exact,
        // including case.
        if (!clans::BoundToPlayer(db, id, player)) return false;
        const auto member = clans::MemberOf(db, player);
        return member && member->clan == clan && member->name == name;
    });
}

SpeakerIdentity SpeakerOf(Store& store, const std::string& player) {
    return store.WithDbReader([&](db::Connection& db) {
        SpeakerIdentity who;
        Stmt social(db, "SELECT subject FROM social_bindings WHERE provider = 'fb' AND player_id = ?1");
        social.Text(1, player);
        if (social.Step() == db::kRow) who.socialId = social.ColumnText(0).value_or("");
        Stmt name(db, "SELECT name FROM clan_members WHERE player_id = ?1"
                      " UNION ALL SELECT nickname FROM pvp_scores WHERE player_id = ?1 LIMIT 1");
        name.Text(1, player);
        if (name.Step() == db::kRow) who.name = name.ColumnText(0).value_or("");
        return who;
    });
}

int64_t AppendMessage(Store& store, const std::string& app, const std::string& version, const std::string& channel,
                      const std::string& sender, const std::string& payload, bool hooked, int64_t nowMs) {
    return store.WithDb([&](db::Connection& db) {
        Stmt insert(db,
                    "INSERT INTO chat_messages (app, version, channel, sender, payload, hooked, at_ms)"
                    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) RETURNING id");
        insert.Text(1, app);
        insert.Text(2, version);
        insert.Text(3, channel);
        insert.Text(4, sender);
        insert.Text(5, payload);
        insert.Int(6, hooked ? 1 : 0);
        insert.Int(7, nowMs);
        if (insert.Step() != db::kRow) Failed(db);
        const int64_t id = insert.ColumnInt(0);
        // Offset 200 from the newest lands on the 201st message, and that one and older ones go.
        // With 200 or fewer the subquery is empty, the comparison is with NULL, and nothing is
        // deleted. Hooked and plain messages share this count.
        Stmt trim(db,
                  "DELETE FROM chat_messages WHERE app = ?1 AND version = ?2 AND channel = ?3 AND id <= ("
                  "SELECT id FROM chat_messages WHERE app = ?1 AND version = ?2 AND channel = ?3"
                  " ORDER BY id DESC LIMIT 1 OFFSET ?4)");
        trim.Text(1, app);
        trim.Text(2, version);
        trim.Text(3, channel);
        trim.Int(4, kKeptPerChannel);
        trim.Done();
        return id;
    });
}

std::vector<StoredMessage> RecentMessages(Store& store, const std::string& app, const std::string& version,
                                          const std::string& channel, int limit) {
    if (limit <= 0) return {};
    return store.WithDbReader([&](db::Connection& db) {
        Stmt s(db,
               "SELECT id, sender, payload FROM chat_messages WHERE app = ?1 AND version = ?2 AND channel = ?3"
               " AND hooked = 0 ORDER BY id DESC LIMIT ?4");
        s.Text(1, app);
        s.Text(2, version);
        s.Text(3, channel);
        s.Int(4, limit);
        return Rows(s);
    });
}

// Checks no membership itself: the caller must pass MayEnter on the same channel first, as the
// clan history handler does.
std::vector<StoredMessage> HookedHistory(db::Connection& db, const std::string& channel, int limit) {
    Stmt s(db, "SELECT id, sender, payload FROM chat_messages WHERE channel = ?1 AND hooked = 1 ORDER BY id DESC LIMIT ?2");
    s.Text(1, channel);
    s.Int(2, limit);
    return Rows(s);
}

}  // namespace server::chat
