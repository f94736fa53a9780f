/*
 * Moves the player's profile to and from the server in three components: a save with an answer for
 * the caller, a batch save without one, and a load. Each runs one request at a time through a
 * behaviour added in Awake, and sends the version stored for that id. Both saves store the version
 * that comes back; the load only passes it on.
 */
#include "services/cloudsave/CloudSaveTasks.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "profile/SyncDataUtil.h"
#include "profile/cloudsave/SyncData.h"
#include "profile/cloudsave/SyncUtils.h"

using VaskClientLib::Data::DeviceType;
using VaskClientLib::Message::Impl::SavedDataVersioned;

namespace {
// Takes the preferences as they are at this moment, so changes made while the request is under way
// are not part of it.
SavedDataVersioned CurrentProfile(const std::string& id) {
    SavedDataVersioned record;
    record.data = SyncDataUtil::GetAllPlayerPrefData().ToJson();
    record.id = id;
    record.version = SyncUtils::GetVersionByID(id);
    return record;
}
}  // namespace

void SaveDataTask::Awake() { mSaveGameVersionedBehaviour = gameObject()->AddComponent<SaveGameVersionedBehaviour>(); }

void SaveDataTask::SaveData(const std::string& id, DeviceType deviceType, SaveDataCompleteDelegage callback) {
    // A call made during a running request is dropped and its callback is not called, so a caller
    // must not count on an answer.
    if (isRequesting) return;
    isRequesting = true;
    SavedDataVersioned record = CurrentProfile(id);
    // Copied out before the record is moved away, because the reply is compared with the version
    // that was sent.
    const int sentVersion = record.version;
    mSaveGameVersionedBehaviour->SaveData(
        deviceType, std::move(record),
        [this, id, sentVersion, callback = std::move(callback)](bool success, bool accepted,
                                                                const std::string& newData, int newVersion) {
            // Cleared before the callback, which may therefore start the next save itself.
            isRequesting = false;
            SyncUtils::SetLastSyncID(id);
            // A version of -1 is not stored, so the last known one stays in use.
            if (newVersion != -1) SyncUtils::SaveVersionByID(id, newVersion);
            // Sending version 0 under the device's own id and getting 5 back means the server
            // already held saves for this device, so the flag is true. A first save that comes
            // back as 1 leaves it false.
            const bool firstReinstall = id == SyncUtils::GetDeviceId() && sentVersion == 0 && newVersion > 1;
            if (callback) callback(success, accepted, newData, newVersion, firstReinstall);
        });
}

void SaveBatchDataTask::Awake() {
    mSaveGameVersionedBatchBehaviour = gameObject()->AddComponent<SaveGameVersionedBatchBehaviour>();
}

void SaveBatchDataTask::SaveData(const std::string& id, DeviceType deviceType) {
    if (isRequesting) return;
    isRequesting = true;
    mSaveGameVersionedBatchBehaviour->SaveDataBatch(deviceType, CurrentProfile(id), [this, id](int newVersion) {
        isRequesting = false;
        if (newVersion != -1) SyncUtils::SaveVersionByID(id, newVersion);
    });
}

void LoadDataTask::Awake() { mLoadGameVersionedBehaviour = gameObject()->AddComponent<LoadGameVersionedBehaviour>(); }

void LoadDataTask::LoadData(const std::string& id, DeviceType deviceType,
                            std::function<void(bool, const std::string&, int, const std::string&)> done) {
    if (isRequesting) return;
    isRequesting = true;
    engine::Log::Info("Loading data ... id = " + id);
    // The id travels with the request and returns to the caller, who can tell which account the
    // data belongs to.
    mLoadGameVersionedBehaviour->LoadGame(
        deviceType, id, SyncUtils::GetVersionByID(id),
        [this, id, done = std::move(done)](bool success, const std::string& data, int version) {
            isRequesting = false;
            engine::Log::Info("Return data ... newVersion = " + std::to_string(version));
            if (done) done(success, data, version, id);
        });
}
