#include "profile/SyncGameManager.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "profile/StoredKeys.h"

#include <utility>
#include <vector>

void SyncGameManager::Init() {
    if (isInit) return;
    isInit = true;
    google_ = std::make_unique<GoogleSinginTask>();
    facebook_ = std::make_unique<FacebookSinginTask>();
    gameCenter_ = std::make_unique<GameCenterSinginTask>();
}

AccountType SyncGameManager::GetLoggedInAccount() const {
    for (const auto* task : {facebook_.get(), google_.get(), gameCenter_.get()}) {
        if (task && task->IsLoggedIn()) return task->accountType;
    }
    return AccountType::None;
}

std::string SyncGameManager::GetNextPriotyId() {
    Init();
    if (!SyncUtils::HasPreventID()) {
        if (facebook_ && facebook_->IsLoggedIn()) {
            deviceType = DeviceType::FACEBOOK;
            return facebook_->GetId();
        }
        for (const auto* task : {google_.get(), gameCenter_.get()}) {
            if (task && task->IsLoggedIn()) {
                deviceType = DeviceType::WINDOW;
                return task->GetId();
            }
        }
    }
    deviceType = DeviceType::ANDROID;
    return SyncUtils::GetDeviceId();
}

void SyncGameManager::SaveData(std::function<void(SaveOutcome)> done) {
    const std::string id = GetNextPriotyId();
    if (!SyncUtils::IsNetworkAvailable()) engine::Log::Info("SyncGameManager: no network, nothing saved");
    else engine::Log::Warning("SyncGameManager: no cloud-save transport in this build; " + id + " not saved");
    if (done) done(SaveOutcome::Failed);
}

void SyncGameManager::SaveBatchData() {
    ++batchSaveRequests;
    engine::Log::Info("SyncGameManager: batch cloud save requested");
}

void SyncGameManager::CreateNewGame(std::function<void()> callback) {
    Init();
    const std::string device = SyncUtils::GetDeviceId();
    const int version = SyncUtils::GetVersionByID(device);
    for (const auto& task : {gameCenter_.get(), google_.get(), facebook_.get()}) {
        if (task && task->IsLoggedIn()) {
            task->Logout(false);
            break;
        }
    }
    // The install's server identity is not part of the game: without it the next request would
    // register a new player and the server-side saves of this one would be out of reach.
    const char* const identityKeys[] = {stored_keys::BACKEND_INSTALL_SECRET, stored_keys::BACKEND_PLAYER_ID};
    std::vector<std::pair<const char*, std::string>> identity;
    for (const char* key : identityKeys) {
        if (engine::Prefs::HasKey(key)) identity.emplace_back(key, engine::Prefs::GetString(key));
    }
    engine::Prefs::DeleteAll();
    for (const auto& [key, value] : identity) engine::Prefs::SetString(key, value);
    SyncUtils::SetLastSyncID(device);
    SyncUtils::SaveVersionByID(device, version + 1);
    if (callback) callback();
}
