// The record itself travels to the server, which knows nothing of devices; the device's id is
// filled here, on the game's side.
#include "backend/messages/records/PvPRecords.h"
#include "profile/cloudsave/SyncUtils.h"

namespace VaskClientLib::Data {

PvPHistory PvPHistory::Parse(const std::string& optId, BetType betType, int32_t bet, bool win) {
    PvPHistory history;
    history.id = SyncUtils::GetDeviceId();
    history.opId = optId;
    history.bet = bet;
    history.win = win;
    history.betType = betType;
    return history;
}

}  // namespace VaskClientLib::Data
