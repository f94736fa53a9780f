/*
 * Sends the player's PvP record when the component starts, unless the last send was within the
 * hour.
 */
#include "pvp/MultiChoseLevel.h"

#include "backend/RequestMananger.h"
#include "engine/Prefs.h"
#include "framework/time/DateTime.h"
#include "framework/time/DateTimeUtils.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "pvp/OwnerRank.h"
#include "competitions/boards/PvPBoards.h"

void MultiChoseLevel::Start() {
    const VaskClientLib::Data::PvPUserScore record = pvp_rank::OwnerRank();
    // The id is tested first, because IsSendTimePassed stores the time as it answers yes: a player
    // without an id must not use up the hour.
    if (record.userId.empty() || !IsSendTimePassed()) return;
    RequestMananger::Instance()->UpdatePvPLeaderboardBehaviour->UpdateUserData(record, nullptr);
}

bool MultiChoseLevel::IsSendTimePassed() {
    const DateTime now = DateTime::DeviceNow();
    // No time stored yet counts as passed: otherwise nothing would ever store one and the
    // hourly refresh would never run.
    const bool stored = engine::Prefs::HasKey(std::string(kSyncKey) + stored_keys::DATE_SUFFIX);
    const std::optional<DateTime> last = stored ? DataTimeUtils::GetDate(kSyncKey) : std::nullopt;
    // Exactly an hour is still too soon: a stored 10:00 refuses 11:00 sharp.
    if (last && now <= *last + TimeSpan::FromHMS(1, 0, 0)) return false;
    DataTimeUtils::SetDate(kSyncKey, now);
    return true;
}
