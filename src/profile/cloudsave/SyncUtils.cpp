/*
 * Keeps the save bookkeeping as single values in the preferences store, with nothing cached here,
 * so each getter reads what its setter last wrote. The one method that both reads and writes is
 * the send gate, which compares device time with a stored date and moves that date forward when it
 * opens.
 */
#include "profile/cloudsave/SyncUtils.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "framework/time/DateTime.h"
#include "framework/time/DateTimeUtils.h"
#include "framework/StoredKeys.h"

namespace K = stored_keys;
using engine::Prefs;

namespace {
std::string VersionKey(std::string_view id) { return std::string(K::SAVE_VERSION_PREFIX) + std::string(id); }
}  // namespace

// An id that was never saved reads as version 0, the same as one that was reset.
int SyncUtils::GetVersionByID(std::string_view id) { return Prefs::GetInt(VersionKey(id), 0); }

void SyncUtils::SaveVersionByID(std::string_view id, int version) {
    Prefs::SetInt(VersionKey(id), version);
    engine::Log::Info("SetVersionByID = " + std::string(id) + " version = " + std::to_string(version));
}

std::string SyncUtils::GetLastSyncID() { return Prefs::GetString(K::LAST_SYNC_ID, GetDeviceId()); }
void SyncUtils::SetLastSyncID(std::string_view id) { Prefs::SetString(K::LAST_SYNC_ID, id); }

void SyncUtils::PreventId(std::string_view id) { Prefs::SetString(K::PREVENT_ID, id); }
std::string SyncUtils::GetPreventId() { return Prefs::GetString(K::PREVENT_ID, ""); }

// Just the stored value 1 counts as reverting; a missing key or another number reads as false.
bool SyncUtils::IsForceReverting() { return Prefs::GetInt(K::FORCE_REVERTING, 0) == 1; }
void SyncUtils::SetForceRevertingState(int state) { Prefs::SetInt(K::FORCE_REVERTING, state); }

void SyncUtils::MissLinkID(std::string_view id) { Prefs::SetString(K::LINK_FAILD, id); }
std::string SyncUtils::GetMissLinkID() { return Prefs::GetString(K::LINK_FAILD, ""); }

void SyncUtils::SaveLinkValidateId(std::string_view id) { Prefs::SetString(K::LINK_VALIDATE, id); }
std::string SyncUtils::GetLinkValidateId() { return Prefs::GetString(K::LINK_VALIDATE, ""); }

// Asking also uses up the interval, so call this once per intended send. With 30 seconds and a
// date stored at 12:00:00, a call at 12:00:30 still gets false and one at 12:00:31 gets true. A
// device clock set back keeps the gate shut until it passes the stored time again.
bool SyncUtils::IsSendDurationPassed(std::string_view id, int seconds) {
    const DateTime now = DateTime::DeviceNow();
    // HasKey needs the full key, while GetDate and SetDate take the bare id.
    const std::string dateKey = std::string(id) + K::DATE_SUFFIX;
    if (Prefs::HasKey(dateKey)) {
        const std::optional<DateTime> stored = DataTimeUtils::GetDate(id);
        if (stored && now.ticks <= stored->AddSeconds(seconds).ticks) return false;
    }
    DataTimeUtils::SetDate(id, now);
    return true;
}

const std::string& SyncUtils::GetDeviceId() { return engine::Device::deviceUniqueIdentifier(); }

bool SyncUtils::IsNetworkAvailable() {
    return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
}

// Google with "42" gives {"", "42", ""}; None leaves the three slots empty whatever the id.
std::array<std::string, 3> SyncUtils::GetIdListByAccountType(AccountType type, std::string_view id) {
    std::array<std::string, 3> ids;
    switch (type) {
        case AccountType::Facebook: ids[0] = id; break;
        case AccountType::Google: ids[1] = id; break;
        case AccountType::GameCenter: ids[2] = id; break;
        case AccountType::None: break;
    }
    return ids;
}
