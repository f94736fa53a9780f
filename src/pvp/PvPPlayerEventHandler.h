#pragma once
// The one place that writes the local player's published table and decodes the tables of the
// others. The cache is sent whole at every send, so every notice carries every key set so far;
// "c" tells the receivers what changed.
#include <functional>
#include <optional>
#include <vector>

#include "framework/Singleton.h"
#include "pvp/PropTable.h"
#include "pvp/PvPCallbacks.h"

class PvPPlayerEventHandler : public TSingleton<PvPPlayerEventHandler> {
public:
    PropTable cachedPlayerProps;
    IPvPEventInterface* eventInterface = nullptr;
    // Where a send goes: the room client's publish of the local player's table. Unset, a send
    // only updates the cache.
    std::function<void(const PropTable&)> publish;

    // A fresh cache: "j" null, "d" 0, "f" 0, "l" 0, "m" 0, "i" null, "h" null.
    void InitData();
    // Puts the table under "g".
    void SetData(PropTable initPlayerData);
    // Updates the cache for the code and publishes it whole. `data` is a table, an integer (code
    // 4) or empty.
    void SendSyncData(int eventCode, PropValue data = {});
    // The fresh table InitData starts from, and what a code changes in a table: the same rules
    // for any table that speaks the protocol.
    static PropTable FreshCache();
    static void ApplyCode(PropTable& table, int eventCode, PropValue data = {});
    void OnReceivedSyncData(int pvpEventCode, const PropTable* props);

    // The end-of-match table read for the match's kind and size; a missing key leaves its slot
    // empty (and is logged).
    static void DecodeEndTable(const PropTable& table, PVPType type, int maxPlayer, std::vector<std::optional<PvPPlayerData>>& winPlayers,
                               std::vector<std::optional<PvPPlayerData>>& losePlayers);
    // The match kind and size the end table is read for (the flow's configuration).
    PVPType matchType = PVPType::PvP1vs1;
    int matchMaxPlayer = 2;
};
