#pragma once
// The three request behaviours of the versioned cloud save: save (80), batch save (81) and load
// (82). Each keeps only the callback of its latest call; the save tasks send one at a time.
#include <functional>
#include <string>

#include "backend/RequestBehaviour.h"
#include "backend/messages/SaveMessages.h"

// newData is empty unless the server refused the save and sent its own document; newVersion is
// -1 when the exchange failed.
using SavegameVersionCompleteDelegage =
    std::function<void(bool success, bool accepted, const std::string& newData, int newVersion)>;

class SaveGameVersionedBehaviour
    : public RequestBehaviour<VaskClientLib::Message::Impl::SaveGameVersionedRequest,
                              VaskClientLib::Message::Impl::SaveGameVersionedResponse> {
public:
    SavegameVersionCompleteDelegage callback;

    void SaveData(VaskClientLib::Data::DeviceType deviceType, VaskClientLib::Message::Impl::SavedDataVersioned data,
                  SavegameVersionCompleteDelegage done);
    void OnError(const std::string& error) override;
    void Process(const VaskClientLib::Message::Impl::SaveGameVersionedResponse* data) override;
};

class SaveGameVersionedBatchBehaviour
    : public RequestBehaviour<VaskClientLib::Message::Impl::SaveGameVersionedBatchRequest,
                              VaskClientLib::Message::Impl::SaveGameVersionedResponse> {
public:
    // The version the server now holds, or -1 (failed or refused).
    std::function<void(int newVersion)> callback;

    void SaveDataBatch(VaskClientLib::Data::DeviceType deviceType,
                       VaskClientLib::Message::Impl::SavedDataVersioned data, std::function<void(int)> done);
    void OnError(const std::string& error) override;
    void Process(const VaskClientLib::Message::Impl::SaveGameVersionedResponse* data) override;
};

class LoadGameVersionedBehaviour
    : public RequestBehaviour<VaskClientLib::Message::Impl::LoadGameVersionedRequest,
                              VaskClientLib::Message::Impl::LoadGameVersionedResponse> {
public:
    // (success, the stored document or empty, its version or -1)
    std::function<void(bool success, const std::string& data, int version)> callback;

    void LoadGame(VaskClientLib::Data::DeviceType deviceType, const std::string& id, int version,
                  std::function<void(bool, const std::string&, int)> done);
    void OnError(const std::string& error) override;
    void Process(const VaskClientLib::Message::Impl::LoadGameVersionedResponse* data) override;
};
