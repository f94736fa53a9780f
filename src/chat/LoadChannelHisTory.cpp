/*
 * Keeps the callback given to Request in a member until Process or OnError hands it the outcome.
 * Both run a local copy and leave the member set.
 */
#include "chat/LoadChannelHisTory.h"

#include "backend/messages/ClanStatus.h"
#include "engine/Log.h"

void LoadChannelHisTory::Request(const std::string& channelName, DelegateMessage callback) {
    delegateMessage_ = std::move(callback);
    Clan::LoadChannelHistoryRequest sent;
    sent.channelName = channelName;
    PostRequestKeeping(std::move(sent), delegateMessage_);
}

void LoadChannelHisTory::Process(const Clan::LoadChannelHistoryResponse* data) {
    // Copy first: the callback may start the next request.
    auto callback = delegateMessage_;
    if (!data) {
        engine::Log::Error("LoadChannelHisTory: no answer");
        if (callback) callback(nullptr, nullptr);
        return;
    }
    if (data->status != 0) {
        engine::Log::Error("Error" + std::string(ClanSttName(data->status)));
        if (callback) callback(nullptr, nullptr);
        return;
    }
    // An accepted answer without records gives an empty list, so a null list means failure alone.
    // Records and name point into the answer, so a callback that needs them later must copy them.
    static const std::vector<Clan::ChannelMsg> kNone;
    const std::vector<Clan::ChannelMsg>& records = data->records ? *data->records : kNone;
    const std::string* name = data->channelName ? &*data->channelName : nullptr;
    if (callback) callback(&records, name);
}

void LoadChannelHisTory::OnError(const std::string& error) {
    engine::Log::Error("LoadChannelHisTory: " + error);
    auto callback = delegateMessage_;
    if (callback) callback(nullptr, nullptr);
    ClanRequestBehaviour::OnError(error);
}
