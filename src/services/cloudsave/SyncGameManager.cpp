#include "services/cloudsave/SyncGameManager.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupManager.h"
#include "framework/GameContext.h"
#include "profile/GAMESTATE.h"
#include "profile/SyncDataUtil.h"
#include "profile/cloudsave/SyncData.h"
#include "engine/Prefs.h"
#include "framework/StoredKeys.h"

#include <optional>
#include <utility>
#include <vector>
#include "framework/screenkit/ScreenKit.h"

namespace {
using screenkit::Localize;
}  // namespace

void SyncGameManager::Init() {
    if (isInit) return;
    isInit = true;
    saveDataTask = gameObject()->AddComponent<SaveDataTask>();
    saveBatchDataTask = gameObject()->AddComponent<SaveBatchDataTask>();
    loadDataTask = gameObject()->AddComponent<LoadDataTask>();
    validateAccount = gameObject()->AddComponent<LinkDeviceToSocialBehaviour>();
    google_ = std::make_unique<GoogleSinginTask>();
    facebook_ = std::make_unique<FacebookSinginTask>();
    gameCenter_ = std::make_unique<GameCenterSinginTask>();
    const AccountType signedIn = GetLoggedInAccount();
    if (signedIn != AccountType::None && SyncUtils::HasMissLinkID()) {
        OnLoginEvent(signedIn, SyncUtils::GetMissLinkID());
        isCheckingMissLink = true;
    }
}

void SyncGameManager::CheckSyncVersion() {
    Init();
    const std::string last = SyncUtils::GetLastSyncID();
    const std::string id = GetNextPriotyId();
    if (last != id || SyncUtils::IsForceReverting()) {
        SyncUtils::SaveVersionByID(id, 0);
        if (!SyncUtils::IsNetworkAvailable()) return;
        SyncUtils::SetForceRevertingState(1);
    }
    SaveData();
}

void SyncGameManager::SyncOnReinstall() {
    ++reinstallChecks;
    if (!SyncUtils::IsNetworkAvailable()) return;
    if (engine::Prefs::GetInt(stored_keys::REINSTALL, 1) != 1) return;
    engine::Prefs::SetInt(stored_keys::REINSTALL, 0);
    CheckSyncVersion();
}

void SyncGameManager::OnLoginEvent(AccountType accountType, const std::string& id) {
    Init();
    if (isCheckingMissLink || SyncUtils::GetPreventId() == id || SyncUtils::GetLinkValidateId() == id) return;
    const auto ids = SyncUtils::GetIdListByAccountType(accountType, id);
    engine::Ref<SyncGameManager> self(this);
    validateAccount->LinkDevice(
        SyncUtils::GetDeviceId(), accountType, ids[0], ids[1], ids[2],
        [self, accountType, id](int status, const std::string& /*linked*/) {
            SyncGameManager* manager = self.get();
            if (!manager) return;
            manager->isCheckingMissLink = false;
            if (status == 2) {
                SyncUtils::SaveLinkValidateId(id);
                SyncUtils::DeleteMissLinkID();
                SyncUtils::SaveVersionByID(id, 0);
                const DeviceType type = accountType == AccountType::Facebook ? DeviceType::FACEBOOK : DeviceType::WINDOW;
                manager->loadDataTask->LoadData(
                    id, type, [self](bool success, const std::string& data, int version, const std::string& loaded) {
                        if (SyncGameManager* m = self.get()) m->OnLoadDataComplete(success, data, version, loaded);
                    });
            } else if (status == 1) {
                SyncUtils::DeletePreventID();
                SyncUtils::SaveLinkValidateId(id);
                SyncUtils::DeleteMissLinkID();
                if (manager->GetNextPriotyId() != id) SyncUtils::SaveVersionByID(id, 0);
                manager->CheckSyncVersion();
            } else {
                SyncUtils::MissLinkID(id);
                ShowMessage(Localize("txt_msg_server_error"));
            }
        });
}

void SyncGameManager::OnLoadDataComplete(bool success, const std::string& data, int version, const std::string& id) {
    if (!success) return;
    if (data.empty()) {
        SyncUtils::PreventId(id);
        ShowMessage(Localize("txt_msg_cant_sync_other_device"));
        return;
    }
    if (version == -1) return;
    std::string error;
    const std::optional<SyncData> document = SyncData::FromJson(data, &error);
    if (!document) {
        engine::Log::Error("SyncGameManager: the account's save cannot be read, nothing restored: " + error);
        return;
    }
    SyncUtils::SetLastSyncID(id);
    SyncDataUtil::SetAllPlayerPrefData(*document);
    SyncUtils::SaveVersionByID(id, version);
    StartCoroutine(RestartMessage());
}

void SyncGameManager::ForceLogOutCurrentAccount() {
    Init();
    switch (GetLoggedInAccount()) {
        case AccountType::Facebook: facebook_->Logout(true); break;
        case AccountType::Google: google_->Logout(true); break;
        case AccountType::GameCenter: gameCenter_->Logout(true); break;
        case AccountType::None: break;
    }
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
    if (!SyncUtils::IsNetworkAvailable()) {
        engine::Log::Info("SyncGameManager: no network, nothing saved");
        if (done) done(SaveOutcome::Failed);
        return;
    }
    if (saveDataTask->isRequesting) {
        if (done) done(SaveOutcome::Busy);
        return;
    }
    engine::Ref<SyncGameManager> self(this);
    saveDataTask->SaveData(id, deviceType,
                           [self, done = std::move(done)](bool success, bool accepted, const std::string& data,
                                                          int newVersion, bool firstReinstall) {
                               SyncGameManager* manager = self.get();
                               const SaveOutcome outcome =
                                   manager ? manager->OnSaveCompleted(success, accepted, data, newVersion, firstReinstall)
                                           : SaveOutcome::Failed;
                               if (done) done(outcome);
                           });
}

SyncGameManager::SaveOutcome SyncGameManager::OnSaveCompleted(bool success, bool accepted, const std::string& data,
                                                              int newVersion, bool firstReinstall) {
    if (!success) return SaveOutcome::Failed;
    if (newVersion != -1 && !accepted && !data.empty()) {
        std::string error;
        const std::optional<SyncData> document = SyncData::FromJson(data, &error);
        if (!document) {
            engine::Log::Error("SyncGameManager: the server's save cannot be read, nothing restored: " + error);
            return SaveOutcome::Failed;
        }
        SyncDataUtil::SetAllPlayerPrefData(*document);
        if (SyncUtils::IsForceReverting()) {
            SyncUtils::SetForceRevertingState(0);
            StartCoroutine(RestartMessage());
        } else {
            StartCoroutine(RestoreNotice(Localize(firstReinstall ? "txt_msg_sync_device_success" : "msg_restart_game_update")));
        }
        return SaveOutcome::Restored;
    }
    if (SyncUtils::IsForceReverting() && newVersion != -1) SyncUtils::SetForceRevertingState(0);
    return accepted ? SaveOutcome::Saved : SaveOutcome::Failed;
}

engine::Routine SyncGameManager::CloseAllPopups(float wait) {
    for (auto* popups = VASKPlugins::PopupManager::Instance(); popups && popups->SequenceHidePopup();) {
        co_await engine::WaitForSeconds{wait};
    }
}

engine::Routine SyncGameManager::RestartMessage() {
    co_await CloseAllPopups(1.0f);
    const std::string text = GetNextPriotyId() == SyncUtils::GetDeviceId()
                                 ? Localize("txt_msg_logout_success")
                                 : screenkit::Localize("txt_msg_sync_account_x_success", GAMESTATE::name, "");
    ShowQuitDialog(text);
}

engine::Routine SyncGameManager::RestoreNotice(std::string text) {
    co_await CloseAllPopups(0.2f);
    ShowQuitDialog(text);
}

// The store already holds the restored profile while the game still runs on the old one in
// memory: the only way on is to quit, by the OK button or the back key alike.
void SyncGameManager::ShowQuitDialog(const std::string& text) {
    if (DialogConfirm* dialog = DialogConfirm::Instance()) dialog->Show(text, nullptr, [] { engine::Application::Quit(); });
    else engine::Log::Error("SyncGameManager: no dialog to tell the player the game was restored");
}

void SyncGameManager::ShowMessage(const std::string& text) {
    if (DialogConfirm* dialog = DialogConfirm::Instance()) dialog->Show(text);
    else engine::Log::Error("SyncGameManager: no dialog for \"" + text + "\"");
}

void SyncGameManager::SaveBatchData() {
    ++batchSaveRequests;
    Init();
    const std::string id = GetNextPriotyId();
    if (SyncUtils::IsSendDurationPassed(id, GameContext::Instance()->syncGameProgessDuration)) {
        saveBatchDataTask->SaveData(id, deviceType);
    }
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
