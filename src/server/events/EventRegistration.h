#pragma once
// The handler groups of this module (each in its own file) and the award record of a rank.
#include "backend/messages/records/RewardRecords.h"

namespace server::backend {
class DispatchTable;
}

namespace server::events {

void RegisterEventBoardHandlers(backend::DispatchTable& table);
void RegisterWorldBossHandlers(backend::DispatchTable& table);
void RegisterLeaderboardHandlers(backend::DispatchTable& table);

// The gold and crystals of `rank` as the award answer carries them.
VaskClientLib::Data::EventAward AwardOf(int rank);

}  // namespace server::events
