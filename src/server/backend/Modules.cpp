// Every module that answers on the backend endpoints adds its handlers here, one line each. The
// general API's own registration comes first: it gives every listed code its "not available"
// answer, which a module's real handler then replaces.
#include "server/backend/Dispatch.h"
#include "server/clans/Clans.h"
#include "server/pvp/PvPArena.h"
#include "server/pvp/PvPPrivilege.h"
#include "server/pvp/PvPHistory.h"
#include "server/pvp/PvPSeason.h"
#include "server/pvp/PvPTraffic.h"
#include "server/receipts/Receipts.h"
#include "server/rooms/SurvivalReferee.h"
#include "server/events/Events.h"
#include "server/giftcodes/GiftCodes.h"
#include "server/saves/Saves.h"
#include "server/tournaments/Tournaments.h"

namespace server::backend {

void RegisterAllHandlers(DispatchTable& table, const HandlerSettings& settings) {
    RegisterGeneralApiHandlers(table, settings);
    saves::RegisterSaveHandlers(table);
    clans::RegisterClanHandlers(table);
    pvp::RegisterPvPHistoryHandlers(table);
    pvp::RegisterPvPSeasonHandlers(table);
    pvp::RegisterPvPArenaHandlers(table);
    pvp::RegisterPvPPrivilegeHandlers(table);
    pvp::RegisterPvPTrafficHandlers(table);
    rooms::RegisterSurvivalHandlers(table);
    receipts::RegisterReceiptHandlers(table, settings.storeReceiptKey);
    events::RegisterEventHandlers(table);
    tournaments::RegisterTournamentHandlers(table);
    giftcodes::RegisterGiftCodeHandlers(table);
}

}  // namespace server::backend
