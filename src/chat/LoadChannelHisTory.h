#pragma once
// Asks the clan server for a chat channel's stored history. One result callback is kept: a new
// request replaces the previous caller's. A failure (transport or refusal) is logged and the
// callback gets no records and no name.
#include <functional>
#include <string>
#include <vector>

#include "backend/messages/ClanChatMessages.h"
#include "clans/ClanRequestBehaviour.h"

class LoadChannelHisTory : public Clan::ClanRequestBehaviour<Clan::LoadChannelHistoryRequest, Clan::LoadChannelHistoryResponse> {
public:
    using DelegateMessage = std::function<void(const std::vector<Clan::ChannelMsg>*, const std::string*)>;

    void Request(const std::string& channelName, DelegateMessage callback);
    void Process(const Clan::LoadChannelHistoryResponse* data) override;
    void OnError(const std::string& error) override;

private:
    DelegateMessage delegateMessage_;
};
