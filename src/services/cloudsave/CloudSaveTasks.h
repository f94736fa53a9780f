#pragma once
// The three cloud-save tasks: each sends one request at a time from the current stored profile
// and the locally stored version of the save id, and drops (silently) a call made while its own
// request is on its way.
#include <functional>
#include <string>

#include "backend/CloudSaveBehaviours.h"
#include "engine/Component.h"

using SaveDataCompleteDelegage = std::function<void(bool success, bool accepted, const std::string& newData,
                                                    int newVersion, bool firstReinstall)>;

class SaveDataTask : public engine::Component {
public:
    SaveGameVersionedBehaviour* mSaveGameVersionedBehaviour = nullptr;
    bool isRequesting = false;

    void Awake() override;
    // One full save of the stored profile under id; "lastSyncId" becomes id whatever the outcome.
    void SaveData(const std::string& id, VaskClientLib::Data::DeviceType deviceType, SaveDataCompleteDelegage callback);
};

class SaveBatchDataTask : public engine::Component {
public:
    SaveGameVersionedBatchBehaviour* mSaveGameVersionedBatchBehaviour = nullptr;
    bool isRequesting = false;

    void Awake() override;
    // One batch save; only an accepted answer's version is kept.
    void SaveData(const std::string& id, VaskClientLib::Data::DeviceType deviceType);
};

class LoadDataTask : public engine::Component {
public:
    LoadGameVersionedBehaviour* mLoadGameVersionedBehaviour = nullptr;
    bool isRequesting = false;

    void Awake() override;
    // done(success, document or empty, its version or -1, id)
    void LoadData(const std::string& id, VaskClientLib::Data::DeviceType deviceType,
                  std::function<void(bool, const std::string&, int, const std::string&)> done);
};
