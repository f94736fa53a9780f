#pragma once
// The cloud-save coordinator: chooses the save id (the signed-in account, else the device),
// saves on demand and in timed batches, and starts a new game.
// A save the server refuses comes back with the server's newer document, which is restored into
// the store; the player is then told so and the game quits on OK, so that the next launch reads
// the restored profile.
#include <functional>
#include <memory>
#include <string>

#include "backend/LinkDeviceToSocialBehaviour.h"
#include "engine/Routine.h"
#include "framework/Singleton.h"
#include "services/cloudsave/CloudSaveTasks.h"
#include "profile/cloudsave/SyncUtils.h"
#include "profile/AccountType.h"
#include "profile/SyncSettings.h"
#include "services/SignInTask.h"

class SyncGameManager : public Singleton<SyncGameManager> {
public:
    using DeviceType = VaskClientLib::Data::DeviceType;

    // How a save asked for by the player ended.
    enum class SaveOutcome {
        Saved,     // the server took the document
        Restored,  // the server holds a newer one; it was restored and the player told to restart
        Failed,    // no network, no server or an error: nothing was saved
        Busy,      // a save was already on its way; this one was dropped
    };

    DeviceType deviceType = DeviceType::ANDROID;
    bool isInit = false;
    bool isCheckingMissLink = false;

    void Awake() override { Init(); }
    // Once: creates the tasks, the device link and the sign-in tasks, and retries a device link
    // that failed while that account is still signed in.
    void Init();

    // Saves under the save id; when that id is not the one of the last save (or a first save of
    // a new id is still pending) its version goes back to 0 first, so the server answers with its
    // own document for the id when it has one, and that document is restored.
    void CheckSyncVersion();

    // Saves the whole profile now under the save id; `done` hears how it ended, Saved only once
    // the server has taken it.
    void SaveData(std::function<void(SaveOutcome)> done = nullptr);
    // Starts a batch cloud save of the whole profile when the batch gate of the save id opens
    // (at most once per GameContext::syncGameProgessDuration seconds).
    void SaveBatchData();
    // The save task's completion: a refusal carrying the server's document restores it.
    // Returns what the player's save came to.
    SaveOutcome OnSaveCompleted(bool success, bool accepted, const std::string& data, int newVersion,
                                bool firstReinstall);
    // The one-time version check of an installation: with network, while "reinstall" is 1.
    void SyncOnReinstall();

    // A sign-in: asks the server to link the device to the account, then loads the account's
    // save (already known to the server) or checks the versions again (newly linked).
    void OnLoginEvent(AccountType accountType, const std::string& id);
    // The load task's completion after a link: restores the account's save, or pins saves to the
    // device when the server holds none for the account.
    void OnLoadDataComplete(bool success, const std::string& data, int version, const std::string& id);
    // Signs the current account out and asks for a new version check.
    void ForceLogOutCurrentAccount();
    void SetDiviceTypeByPlatfom() { deviceType = DeviceType::ANDROID; }

    // The first signed-in account in the order Facebook, Google, Game Center.
    AccountType GetLoggedInAccount() const;
    // The save id; also sets deviceType.
    std::string GetNextPriotyId();
    // Signs the current account out and deletes every stored value but the install's server
    // identity; then stores the device as
    // "lastSyncId" and the device's version one above its last, so the new game's first save
    // follows the old one on the server. Then runs callback.
    void CreateNewGame(std::function<void()> callback);

    inline static int reinstallChecks = 0;
    // Times SaveBatchData was asked for in this run (observed by tests and tools).
    inline static int batchSaveRequests = 0;

    // Puts both counters back to a fresh start.
    static void ResetStatics() { reinstallChecks = batchSaveRequests = {}; }

    // The sign-in task of each kind of account (made by Init).
    SignInTask* facebook() { Init(); return facebook_.get(); }
    SignInTask* google() { Init(); return google_.get(); }
    SignInTask* gameCenter() { Init(); return gameCenter_.get(); }

    SaveDataTask* saveDataTask = nullptr;
    SaveBatchDataTask* saveBatchDataTask = nullptr;
    LoadDataTask* loadDataTask = nullptr;
    LinkDeviceToSocialBehaviour* validateAccount = nullptr;

private:
    // Closes the open popups (a second apart), then tells the player the profile was restored
    // under the save id; the dialog's only button quits the game.
    engine::Routine RestartMessage();
    // The same with the given text, closing popups 0.2 s apart.
    engine::Routine RestoreNotice(std::string text);
    // Closes popups until none is open, waiting `wait` seconds between two.
    static engine::Routine CloseAllPopups(float wait);
    static void ShowQuitDialog(const std::string& text);
    static void ShowMessage(const std::string& text);

    std::unique_ptr<SignInTask> google_, facebook_, gameCenter_;
};
