/*
 * Holds the price rule of a duel, the JSON text of identities and handshake bodies, and the way
 * into the lobby. BetForTurns and CheckValidatePlay branch on the same turn counts, so the stake
 * and the balance check must change together. InitClanPvP chains two requests: success of the
 * first starts the member read, and its answer is stored as identity texts before the lobby scene
 * loads.
 */
#include "clans/duels/ClanDuel.h"

#include <nlohmann/json.hpp>

#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanActivities.h"
#include "engine/Log.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/UIWating.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "clans/ClanOperations.h"
#include "framework/screenkit/ScreenKit.h"

namespace clan_duel {

namespace {

constexpr int kGoldBet = 10000;
constexpr int kTwoTurnsBet = 2;
// Used only by the balance check. BetForTurns takes the last turn's stake from DuelBet's default
// of 4, so the two values must agree.
constexpr int kLastTurnBet = 4;

using screenkit::Localize;

// Closes the waiting popup and shows `text` under "Clan" (the shared dialog when no waiting
// popup can be made).
void Fail(const std::string& text) {
    if (UIWating* waiting = UIWating::Instance()) {
        waiting->Hide(text, nullptr, "Clan");
        return;
    }
    engine::Log::Warning("Clan duel: " + text);
}

}  // namespace

DuelBet BetForTurns(int turns) {
    DuelBet b;
    if (turns < 1) return b;  // no duel can start; the stake stays the last turn's
    // Only the display fields are set here; the stake stays at the default 4 crystals. Two turns
    // left give 2 crystals, three or more give 10000 gold.
    if (turns == 1) {
        b.price = "4";
        b.showCrystal = true;
    } else if (turns == 2) {
        b.bet = kTwoTurnsBet;
        b.price = "2";
        b.showCrystal = true;
    } else {
        b.bet = kGoldBet;
        b.betType = BetType::Gold;
        // The price is separate text, so a change of kGoldBet has to be repeated here.
        b.price = "10,000";
        b.showGold = true;
    }
    return b;
}

bool CheckValidatePlay(int turns) {
    if (turns < 1) return false;
    if (turns == 1) return GoldInapp::CheckCrystal(kLastTurnBet);
    if (turns == 2) return GoldInapp::CheckCrystal(kTwoTurnsBet);
    return GoldInapp::CheckGold(kGoldBet);
}

std::string ToJson(const UserPvPClan& user) {
    // The ordered type keeps the fields as inserted. The plain json type sorts its keys, giving
    // id, idClan, name, and that text would no longer match the other clan's.
    nlohmann::ordered_json j;
    j["name"] = user.name;
    j["id"] = user.id;
    j["idClan"] = user.idClan;
    // Names are shown as the player typed them, so no byte is escaped beyond what JSON needs.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<UserPvPClan> ParseUser(const std::string& text) {
    // With exceptions turned off, broken text gives a discarded value. That is not an object, so
    // the next test rejects it as well.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    const auto name = j.find("name");
    const auto id = j.find("id");
    const auto clan = j.find("idClan");
    if (name == j.end() || !name->is_string() || id == j.end() || !id->is_string() || clan == j.end() ||
        !clan->is_number_integer())
        return std::nullopt;
    const int64_t idClan = clan->get<int64_t>();
    // The id is read as 64 bits and refused outside the 32-bit range; a bare cast would turn
    // 4294967303 into clan 7.
    if (idClan < INT32_MIN || idClan > INT32_MAX) return std::nullopt;
    return UserPvPClan(name->get<std::string>(), id->get<std::string>(), static_cast<int32_t>(idClan));
}

// An empty b equals nobody. The name counts too, so the same id under a new name is a different
// identity.
bool Equal(const UserPvPClan& a, const std::optional<UserPvPClan>& b) {
    return b && a.name == b->name && a.id == b->id && a.idClan == b->idClan;
}

UserPvPClan OwnIdentity() { return UserPvPClan(GAMESTATE::name, GAMESTATE::user_id, GAMESTATE::clanInfo.clanId); }

std::string ToJson(const DataMessagePrivate& body) {
    nlohmann::ordered_json j;
    j["type"] = body.type;
    j["idRoom"] = body.idRoom;
    // Invalid UTF-8 is replaced instead of making dump throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<DataMessagePrivate> ParsePrivate(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    const auto type = j.find("type");
    if (type == j.end() || !type->is_number_integer()) return std::nullopt;
    const int64_t t = type->get<int64_t>();
    if (t < kInvite || t > kRefuse) return std::nullopt;
    DataMessagePrivate body;
    body.type = static_cast<int>(t);
    // The room is optional: if it is missing or not text, idRoom stays empty and the message is
    // still accepted.
    if (const auto room = j.find("idRoom"); room != j.end() && room->is_string()) body.idRoom = room->get<std::string>();
    return body;
}

void InitClanPvP() {
    auto& info = PeyroRequestBehaviour::mReadClanPvPInfor;
    auto& full = PeyroRequestBehaviour::mReadFullClanInfor;
    if (!info || !full || !GAMESTATE::clanPvPMatch) return;
    if (UIWating* waiting = UIWating::Instance()) waiting->Show();
    // Copied so that both callbacks use the same opponent clan even if GAMESTATE changes while the
    // requests run.
    const Clan::ClanPvPMatch match = *GAMESTATE::clanPvPMatch;
    info->Request(
        match.matchId.value_or(""),
        [match](bool) {
            // Looked up again because the reader may have gone while the first answer was awaited.
            auto& read = PeyroRequestBehaviour::mReadFullClanInfor;
            if (!read) return Fail(Localize("msg_coming_soon"));
            read->Request(
                "", match.opClanId,
                [match](const Clan::ReadFullClanInfoResponse& answer) {
                    std::vector<std::string> opponents;
                    for (const Clan::MemberInfo& m : answer.members.value_or(std::vector<Clan::MemberInfo>{})) {
                        opponents.push_back(ToJson(UserPvPClan(m.name.value_or(""), m.userId.value_or(""), match.opClanId)));
                    }
                    // Stored before the scene loads, since ClanPvPChat hands this list to the chat
                    // service when it connects. An answer without members stores an empty list and
                    // still enters the lobby.
                    GAMESTATE::listOpClanPvP = std::move(opponents);
                    const auto enter = [] { WaitScene::Instance()->LoadScene(scene_names::kPvPClan); };
                    if (UIWating* waiting = UIWating::Instance()) {
                        // The scene load goes to the popup as its hide callback; with no popup it
                        // is run directly.
                        waiting->Hide(enter, "");
                    } else {
                        enter();
                    }
                },
                [](bool) { Fail(Localize("msg_coming_soon")); });
        },
        [](const std::string& text) { Fail(text); });
}

}  // namespace clan_duel
