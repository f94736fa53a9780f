/*
 * Keeps the local player's outgoing table and turns incoming tables into calls on the match's
 * listener. A send first lets ApplyCode change the keys its code concerns, then publishes the
 * whole cache. On receipt the event code alone picks the call, and flags left over from earlier
 * events are not looked at. InitData replaces the cache, so it belongs before SetData and the
 * first send.
 */
#include "pvp/PvPPlayerEventHandler.h"

#include "engine/Log.h"
#include "pvp/PvPPhotonEventHandler.h"

namespace {

using K = PvPConst;
using Code = PvPSyncDataCode;

// A missing table or record gives a default record, so the listener is still called and cannot
// tell the two apart by a null.
PvPPlayerData ParseOrEmpty(const PropTable* props, std::string_view key) {
    const PropTable* record = props ? props->Table(key) : nullptr;
    return record ? PvPPlayerData::Parse(*record) : PvPPlayerData{};
}

// Returns an empty slot instead of a default record, so the end-of-match lists keep their
// positions and show who is missing.
std::optional<PvPPlayerData> Slot(const PropTable& table, const std::string& key) {
    const PropTable* record = table.Table(key);
    if (!record) {
        engine::Log::Error("Key not exit!");
        return std::nullopt;
    }
    return PvPPlayerData::Parse(*record);
}

}  // namespace

void PvPPlayerEventHandler::InitData() { cachedPlayerProps = FreshCache(); }

// Player data, event code and end-of-match table are absent here; they appear when first set.
PropTable PvPPlayerEventHandler::FreshCache() {
    PropTable cachedPlayerProps;
    cachedPlayerProps.Set(K::KEY_REPLAY_REQUEST, PropValue());
    cachedPlayerProps.Set(K::KEY_LOAD_COMPLETED, 0);
    cachedPlayerProps.Set(K::KEY_PLAYER_DEATH, 0);
    cachedPlayerProps.Set(K::KEY_START_COUNTDOWN, 0);
    cachedPlayerProps.Set(K::KEY_STOP_COUNTDOWN, 0);
    cachedPlayerProps.Set(K::KEY_HIGHEST_DEATH_PLAYER_DATA, PropValue());
    cachedPlayerProps.Set(K::KEY_DEATH_PLAYER_DATA, PropValue());
    return cachedPlayerProps;
}

// Changes the cache only. The record goes out with the next SendSyncData.
void PvPPlayerEventHandler::SetData(PropTable initPlayerData) { cachedPlayerProps.Set(K::KEY_PLAYER_DATA, PropValue(std::move(initPlayerData))); }

void PvPPlayerEventHandler::SendSyncData(int eventCode, PropValue data) {
    ApplyCode(cachedPlayerProps, eventCode, std::move(data));
    // A publish function that is set takes the send in place of the service. With neither present
    // the change stays in the cache and travels with the next send that gets out.
    if (publish) {
        publish(cachedPlayerProps);
    } else if (auto* service = PvPPhotonEventHandler::Existing()) {
        service->PublishLocalPlayerProperties(cachedPlayerProps);
    }
}

// Keys a code does not touch keep their earlier values, so the table adds up the state so far
// while the event code names the latest change.
void PvPPlayerEventHandler::ApplyCode(PropTable& c, int eventCode, PropValue data) {
    c.Set(K::KEY_EVENT_CODE, eventCode);
    switch (static_cast<Code>(eventCode)) {
        case Code::RoomDataChange:
        case Code::GameDataChange:
            // Empty data leaves the last record in place, so a bare notice resends it instead of
            // wiping it.
            if (!data.IsNull()) c.Set(K::KEY_PLAYER_DATA, data);
            break;
        case Code::LoadGamePlayCompleted: c.Set(K::KEY_LOAD_COMPLETED, data); break;
        // Also nulls the player's own record, which stays null until SetData or a data-change code
        // supplies one.
        case Code::ResetState:
            c.Set(K::KEY_LOAD_COMPLETED, 0);
            c.Set(K::KEY_PLAYER_DEATH, 0);
            c.Set(K::KEY_REPLAY_REQUEST, PropValue());
            c.Set(K::KEY_STOP_COUNTDOWN, 0);
            c.Set(K::KEY_PLAYER_DATA, PropValue());
            c.Set(K::KEY_START_COUNTDOWN, 0);
            c.Set(K::KEY_DEATH_PLAYER_DATA, PropValue());
            c.Set(K::KEY_HIGHEST_DEATH_PLAYER_DATA, PropValue());
            break;
        // The death flag is raised even without data; a record stored earlier then stays.
        case Code::Death:
            c.Set(K::KEY_PLAYER_DEATH, 1);
            if (!data.IsNull()) c.Set(K::KEY_DEATH_PLAYER_DATA, data);
            break;
        case Code::StartCountDown:
            c.Set(K::KEY_START_COUNTDOWN, 1);
            // Written even when empty, unlike the death record, so a new countdown does not carry
            // the record of an earlier one.
            c.Set(K::KEY_HIGHEST_DEATH_PLAYER_DATA, data);
            break;
        // Stopping raises its own flag and leaves the start flag at 1. Both return to 0 with
        // ResetState or a fresh cache.
        case Code::StopCountDown:
            c.Set(K::KEY_STOP_COUNTDOWN, 1);
            c.Set(K::KEY_HIGHEST_DEATH_PLAYER_DATA, PropValue());
            break;
        case Code::RequestReplay: c.Set(K::KEY_REPLAY_REQUEST, data); break;
        case Code::EndGamePlayersData: c.Set(K::KEY_END_GAME_SYNC_DATA, data); break;
        case Code::ResetLoadRoomCompleted: c.Set(K::KEY_LOAD_COMPLETED, 0); break;
        // Other codes, such as LoadRoomCompleted, change nothing but the event code.
        default: break;
    }
}

// Two against two reads win1, win2, lose1 and lose2 whatever maxPlayer says. Other kinds read one
// winner and maxPlayer - 1 losers, so four players give win1 and lose1 to lose3, and a size of 0
// or 1 gives no losers.
void PvPPlayerEventHandler::DecodeEndTable(const PropTable& table, PVPType type, int maxPlayer,
                                           std::vector<std::optional<PvPPlayerData>>& winPlayers,
                                           std::vector<std::optional<PvPPlayerData>>& losePlayers) {
    winPlayers.clear();
    losePlayers.clear();
    const int winners = IsTwoVersusTwo(type) ? 2 : 1;
    const int losers = IsTwoVersusTwo(type) ? 2 : std::max(0, maxPlayer - 1);
    // Keys count from 1 and the vectors from 0: "win1" lands at index 0.
    for (int i = 1; i <= winners; ++i) winPlayers.push_back(Slot(table, "win" + std::to_string(i)));
    for (int i = 1; i <= losers; ++i) losePlayers.push_back(Slot(table, "lose" + std::to_string(i)));
}

void PvPPlayerEventHandler::OnReceivedSyncData(int pvpEventCode, const PropTable* props) {
    // Codes 1 and 13 stop here; 5, 6 and 7 pass this test but reach the default case and call
    // nothing.
    if (!props || pvpEventCode < 2 || pvpEventCode > 12 || !eventInterface) return;
    switch (static_cast<Code>(pvpEventCode)) {
        // The listener learns only which phase the change belongs to; the changed record is not
        // passed along.
        case Code::RoomDataChange: eventInterface->OnOpponentDataChange(DataIn::Room); break;
        case Code::GameDataChange: eventInterface->OnOpponentDataChange(DataIn::Game); break;
        case Code::LoadGamePlayCompleted: eventInterface->OnOpponentLoadGameCompleted(); break;
        case Code::Death: eventInterface->OnOpponentDeath(ParseOrEmpty(props, K::KEY_DEATH_PLAYER_DATA)); break;
        case Code::StartCountDown: eventInterface->OnStartCountDown(ParseOrEmpty(props, K::KEY_HIGHEST_DEATH_PLAYER_DATA)); break;
        case Code::StopCountDown: eventInterface->OnStopCountDown(); break;
        case Code::RequestReplay: eventInterface->OnReplayRequestEvent(ParseOrEmpty(props, K::KEY_REPLAY_REQUEST)); break;
        case Code::EndGamePlayersData: {
            std::vector<std::optional<PvPPlayerData>> win, lose;
            const PropTable* table = props->Table(K::KEY_END_GAME_SYNC_DATA);
            // The match kind and size must be set for the current match before this arrives, as
            // they decide which keys are read. Without a table an empty one is decoded: the slots
            // come out empty, each is logged, and the listener is still told the match ended.
            DecodeEndTable(table ? *table : PropTable{}, matchType, matchMaxPlayer, win, lose);
            eventInterface->OnSyncEndgameWithWinPlayerData(win, lose);
            break;
        }
        default: break;
    }
}
