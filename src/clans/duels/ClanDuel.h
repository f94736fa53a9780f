#pragma once
// What every part of a clan duel shares: the turn and bet rule, the lobby member's chat identity
// and the body of the handshake's private messages, and the way into the duel lobby.
#include <cstdint>
#include <optional>
#include <string>

#include "backend/ClanRecords.h"
#include "profile/PvPTypes.h"

namespace clan_duel {

// The lobby states, published as the member's online status on the chat service.
enum class ChatUserState : int {
    Offline = 0,
    Invisible = 1,
    Online = 2,
    Away = 3,
    DND = 4,
    LFG = 5,
    Playing = 6,
    SendRequest = 7,
    WaitRespone = 8,
    OnReview = 9,
    Out_Of_Turn = 10,
};

// What the next duel costs with `turns` left: the room's stake, and the price the lobby shows
// (empty with no turn left).
struct DuelBet {
    int32_t bet = 4;
    BetType betType = BetType::Crystal;
    std::string price;
    bool showGold = false;
    bool showCrystal = false;
};
DuelBet BetForTurns(int turns);
// Whether a member with `turns` left can pay the next duel now.
bool CheckValidatePlay(int turns);

// The identity's text: its fields in order, no spaces ({"name":"Ann","id":"42","idClan":7}). The
// chat service compares identities as exact strings, so both clans must build the same text.
std::string ToJson(const UserPvPClan& user);
// Empty when the text is not an identity (not JSON, a field missing or of the wrong kind).
std::optional<UserPvPClan> ParseUser(const std::string& text);
bool Equal(const UserPvPClan& a, const std::optional<UserPvPClan>& b);
UserPvPClan OwnIdentity();

// The body of a handshake message: 0 invitation, 1 acceptance, 2 refusal (reject, cancel, leave).
struct DataMessagePrivate {
    int type = 0;
    std::string idRoom;
};
enum PrivateType : int { kInvite = 0, kAccept = 1, kRefuse = 2 };
std::string ToJson(const DataMessagePrivate& body);
std::optional<DataMessagePrivate> ParsePrivate(const std::string& text);

// The duel popup's fight button: reads the turns left, then the opponent clan's members as chat
// identities, then loads the lobby. A failure closes the waiting popup with its text under
// "Clan" and stays on the clan home.
void InitClanPvP();

}  // namespace clan_duel
