#include "pvp/MultiChoseLevel.h"

#include "backend/RequestMananger.h"
#include "engine/Prefs.h"
#include "framework/time/DateTime.h"
#include "framework/time/DateTimeUtils.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/StoredKeys.h"
#include "pvp/PVPPointCalculator.h"
#include "pvp/PvPBoards.h"

void MultiChoseLevel::Start() {
    const VaskClientLib::Data::PvPUserScore record = OwnRecord();
    if (record.userId.empty() || !IsSendTimePassed()) return;
    RequestMananger::Instance()->UpdatePvPLeaderboardBehaviour->UpdateUserData(record, nullptr);
}

bool MultiChoseLevel::IsSendTimePassed() {
    const DateTime now = DateTime::DeviceNow();
    // No time stored yet counts as passed: otherwise nothing would ever store one and the
    // hourly refresh would never run.
    const bool stored = engine::Prefs::HasKey(std::string(kSyncKey) + stored_keys::DATE_SUFFIX);
    const std::optional<DateTime> last = stored ? DataTimeUtils::GetDate(kSyncKey) : std::nullopt;
    if (last && now <= *last + TimeSpan::FromHMS(1, 0, 0)) return false;
    DataTimeUtils::SetDate(kSyncKey, now);
    return true;
}

VaskClientLib::Data::PvPUserScore MultiChoseLevel::OwnRecord() {
    VaskClientLib::Data::PvPUserScore record;
    record.pvpPoint = DecodeData::Get(GAMESTATE::PVP_POINT, 0);
    const int level = PVPPointCalculator::GetLevelPvP(record.pvpPoint);
    record.stars = level == 0 ? 0 : (level - 1) % 3 + 1;
    record.badge = static_cast<PvPBadge>((level - 1) / 3 + 1);
    record.userId = GAMESTATE::user_id;
    record.nickname = engine::Prefs::GetString(stored_keys::NAME_USER, "NoName");
    record.id = VeVUzUDuvevuRezid::GetOrRandomUserId();
    return record;
}
