/*
 * Sends versioned saves and loads, and reduces answers and failures to plain callback values. The
 * callback is stored before the request is posted, since Process and OnError read it from the
 * object. A further call on the same object replaces it, so a call should wait until the one
 * before has been answered.
 */
#include "backend/CloudSaveBehaviours.h"

using namespace VaskClientLib::Message;
using namespace VaskClientLib::Message::Impl;
using VaskClientLib::Data::DeviceType;

namespace {
template <class Behaviour, class Request>
void Post(Behaviour& behaviour, Request sent) {
    // The request's own type picks the row with its timeout and attempts; it is read before the
    // request is moved away.
    const auto& row = RequestType(sent.type);
    behaviour.PostRequest(std::move(sent), row.timeoutSeconds, row.attempts);
}
}  // namespace

void SaveGameVersionedBehaviour::SaveData(DeviceType deviceType, SavedDataVersioned data,
                                          SavegameVersionCompleteDelegage done) {
    callback = std::move(done);
    SaveGameVersionedRequest sent;
    sent.deviceType = deviceType;
    sent.data = std::move(data);
    Post(*this, std::move(sent));
}

void SaveGameVersionedBehaviour::OnError(const std::string& error) {
    RequestBehaviour::OnError(error);
    if (callback) callback(false, false, {}, -1);
}

void SaveGameVersionedBehaviour::Process(const SaveGameVersionedResponse* data) {
    if (!callback) return;
    if (!data || data->status != 0) callback(false, false, {}, -1);
    else if (data->accepted) callback(true, true, {}, data->version);
    else callback(true, false, data->data.value_or(""), data->version);
}

void SaveGameVersionedBatchBehaviour::SaveDataBatch(DeviceType deviceType, SavedDataVersioned data,
                                                    std::function<void(int)> done) {
    callback = std::move(done);
    SaveGameVersionedBatchRequest sent;
    sent.deviceType = deviceType;
    sent.data = std::move(data);
    Post(*this, std::move(sent));
}

void SaveGameVersionedBatchBehaviour::OnError(const std::string& error) {
    RequestBehaviour::OnError(error);
    if (callback) callback(-1);
}

void SaveGameVersionedBatchBehaviour::Process(const SaveGameVersionedResponse* data) {
    // Failure and refusal both become -1 here, and a document sent with a refusal is not passed
    // on.
    if (callback) callback(data && data->status == 0 && data->accepted ? data->version : -1);
}

void LoadGameVersionedBehaviour::LoadGame(DeviceType deviceType, const std::string& id, int version,
                                          std::function<void(bool, const std::string&, int)> done) {
    callback = std::move(done);
    LoadGameVersionedRequest sent;
    sent.id = id;
    sent.deviceType = deviceType;
    sent.version = version;
    Post(*this, std::move(sent));
}

void LoadGameVersionedBehaviour::OnError(const std::string& error) {
    engine::Log::Error("LoadGame error: " + error);
    RequestBehaviour::OnError(error);
    if (callback) callback(false, {}, -1);
}

void LoadGameVersionedBehaviour::Process(const LoadGameVersionedResponse* data) {
    if (!callback) return;
    if (!data || data->status != 0) callback(false, {}, -1);
    else if (data->data) callback(true, data->data->data.value_or(""), data->data->version);
    else callback(true, {}, -1);
}
