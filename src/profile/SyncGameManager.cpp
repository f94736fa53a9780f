/*
 * Coordinates cloud saves: it picks the identity to save under, sends the profile through request
 * tasks and applies the server's answer. SaveData and SaveBatchData both rely on GetNextPriotyId,
 * which creates the tasks on first use and sets deviceType for the request. When the server
 * answers with its own document, the save turns into a restore that overwrites the preferences
 * store and ends in a notice that quits the game. CreateNewGame wipes the store instead, keeping
 * the install's identity.
 */
#include "profile/SyncGameManager.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupManager.h"
#include "framework/startup/GameContext.h"
#include "profile/GAMESTATE.h"
#include "profile/SyncDataUtil.h"
#include "profile/cloudsave/SyncData.h"
#include "engine/Prefs.h"
#include "profile/StoredKeys.h"

#include <optional>
#include <utility>
#include <vector>

namespace {
std::string Localize(std::string_view key) {
    return Localization::LocalizationManager::Instance()->GetLocalizedValue(key);
}
}  // namespace

void SyncGameManager::Init() {
    // GetNextPriotyId calls this each time, so a second run must not add the task components
    // again.
    if (isInit) return;
    isInit = true;
    saveDataTask = gameObject()->AddComponent<SaveDataTask>();
    saveBatchDataTask = gameObject()->AddComponent<SaveBatchDataTask>();
    loadDataTask = gameObject()->AddComponent<LoadDataTask>();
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

// Returns the id and sets deviceType to match it, so callers must read deviceType after this call.
// A prevent ID skips the accounts, and the device id then serves even while one is logged in.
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
                               // The reference is empty if the manager was destroyed before the
                               // answer came; the caller still gets its outcome, as Failed.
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
    // A refused save with a document attached means the server's copy wins. A version of -1 or an
    // empty document restores nothing and falls through to the plain outcome below.
    if (newVersion != -1 && !accepted && !data.empty()) {
        std::string error;
        // Parsed before the first write, so an unreadable document leaves the store as it was.
        const std::optional<SyncData> document = SyncData::FromJson(data, &error);
        if (!document) {
            engine::Log::Error("SyncGameManager: the server's save cannot be read, nothing restored: " + error);
            return SaveOutcome::Failed;
        }
        SyncDataUtil::SetAllPlayerPrefData(*document);
        std::string text;
        if (SyncUtils::IsForceReverting()) {
            SyncUtils::SetForceRevertingState(0);
            // After a forced revert the id now in use picks the message: falling back to the
            // device id reads as a logout, any other id as a switch to an account.
            text = GetNextPriotyId() == SyncUtils::GetDeviceId()
                       ? Localize("txt_msg_logout_success")
                       : Localization::LocalizationManager::Instance()->GetLocalizedValue(
                             "txt_msg_sync_account_x_success", GAMESTATE::name, "");
            StartCoroutine(RestoreNotice(std::move(text), 1.0f));
        } else {
            text = Localize(firstReinstall ? "txt_msg_sync_device_success" : "msg_restart_game_update");
            StartCoroutine(RestoreNotice(std::move(text), 0.2f));
        }
        return SaveOutcome::Restored;
    }
    // An answer that led to no restore also settles a pending revert, provided it carried a
    // version; after -1 the flag stays set.
    if (SyncUtils::IsForceReverting() && newVersion != -1) SyncUtils::SetForceRevertingState(0);
    return accepted ? SaveOutcome::Saved : SaveOutcome::Failed;
}

// Takes the text by value because the coroutine outlives the caller's string. Each true answer
// from SequenceHidePopup costs one wait, so three of them at 0.2 seconds put the dialog up after
// about 0.6 seconds.
engine::Routine SyncGameManager::RestoreNotice(std::string text, float wait) {
    for (auto* popups = VASKPlugins::PopupManager::Instance(); popups && popups->SequenceHidePopup();) {
        co_await engine::WaitForSeconds{wait};
    }
    if (DialogConfirm* dialog = DialogConfirm::Instance()) dialog->Show(text, [] { engine::Application::Quit(); });
    else engine::Log::Error("SyncGameManager: no dialog to tell the player the game was restored");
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
    // Read ahead of DeleteAll and written back one higher after it, so a version of 4 continues as
    // 5.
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
        // Keys that were absent stay absent, rather than coming back as empty texts.
        if (engine::Prefs::HasKey(key)) identity.emplace_back(key, engine::Prefs::GetString(key));
    }
    engine::Prefs::DeleteAll();
    for (const auto& [key, value] : identity) engine::Prefs::SetString(key, value);
    SyncUtils::SetLastSyncID(device);
    SyncUtils::SaveVersionByID(device, version + 1);
    if (callback) callback();
}
