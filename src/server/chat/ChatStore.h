#pragma once
// The chat service's tables and the rules that need them: which player a chat id belongs to,
// who may enter a clan channel or a duel lobby's channel, and the stored messages (the last 200 of
// each channel). Every function takes the store's lock for itself; a failed statement throws.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {
class Store;
}
namespace server::db {
class Connection;
}

namespace server::chat {

inline constexpr int kKeptPerChannel = 200;

// A clan's channel is its decimal id right-padded with 'Y' to 10 characters, then "Clan"; a duel
// lobby's channel is the match id ("CPVP" and the match number). Both admit only members; every
// other public channel is open to anyone in its app and version.
enum class ChannelKind { Open, Clan, Duel };
ChannelKind KindOf(std::string_view channel);
// The clan of a clan channel's name, if the name is one.
std::optional<int64_t> ClanOfChannel(std::string_view channel);
// The clan channel's name of `clan`.
std::string ClanChannelName(int64_t clan);

// Whether `player` may read and write `channel` (always for an open channel). Runs on the
// caller's connection (inside the store's lock).
bool MayEnter(db::Connection& db, std::string_view channel, const std::string& player);

// Binds `chatId` to `player` in `app`: the player's own id always (taking it back from whoever
// held it), another chat id on its first use; false when another player holds it, or when it
// is another player's id or an outside account another player holds.
bool BindChatId(Store& store, const std::string& app, const std::string& chatId, const std::string& player, int64_t nowMs);

// A duel lobby identity's check: `id` names the player (the server's id or a bound social
// account), the player is a member of `clan` under exactly `name`.
bool LobbyIdentityHolds(Store& store, const std::string& player, const std::string& id, int64_t clan,
                        const std::string& name);

// What the server itself knows of the player who speaks: the social account bound to it (empty
// for none) and the name it goes by (its clan member name, else its PvP board name; empty when
// the server holds neither). A sender's messages carry these, whatever its client wrote.
struct SpeakerIdentity {
    std::string socialId;
    std::string name;
};
SpeakerIdentity SpeakerOf(Store& store, const std::string& player);

// Membership check through the store (takes the lock).
bool MayEnter(Store& store, std::string_view channel, const std::string& player);

struct StoredMessage {
    int64_t id = 0;
    std::string sender;
    std::string payload;
};

// Keeps a published message (and only the last kKeptPerChannel of its channel); its number.
int64_t AppendMessage(Store& store, const std::string& app, const std::string& version, const std::string& channel,
                      const std::string& sender, const std::string& payload, bool hooked, int64_t nowMs);
// The last `limit` messages of a channel that did not go to the clan history, oldest first.
std::vector<StoredMessage> RecentMessages(Store& store, const std::string& app, const std::string& version,
                                          const std::string& channel, int limit);
// The last `limit` messages forwarded to the clan history of `channel` (any app or version),
// oldest first. Runs on the caller's connection.
std::vector<StoredMessage> HookedHistory(db::Connection& db, const std::string& channel, int limit);

}  // namespace server::chat
