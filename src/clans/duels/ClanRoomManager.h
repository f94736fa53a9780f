#pragma once
// The duel's two-player room, while the lobby is shown: the challenger creates it under the
// invited member's user id, admitting only that player; the invited member joins it. It answers
// the match flow's room callbacks, books the stake in the duel's own channels and moves both
// players into the duel's match scene.
#include <optional>
#include <string>

#include "pvp/PvPMonoBehaviours.h"
#include "profile/PvPTypes.h"

class ClanRoomManager : public PvPRoomMonoBehaviour {
public:
    static constexpr int32_t kRoomFilter = 1111111;
    static constexpr float kConnectDelay = 3.0f;
    int maxPlayer = 2;

    // The duel's match configuration with `turns` left, for the room named `nameRoom`.
    static PvPGameConfig DuelConfig(int turns, const std::string& nameRoom);
    void OnClickCreate(const std::string& nameRoom);
    void OnClickJoin(const std::string& nameRoom);

    std::optional<PvPPlayerData> InitLocalPlayerData() override;
    std::string CreateLevelData() override;
    void OnGameFlowEvent(PvPGameFlowEvent eventType) override;
    void OnReceivedSyncLevelDataEvent(const std::string& jsonLevelData) override;
    void OnSubOrAddBetEvent(int betAmount, BetType type) override;

private:
    void LeaveWith(const char* key);
};
