#pragma once
// The clan server's stored history of a chat channel (code 1002): the request names the channel
// by its full name, the answer lists its stored messages (sender id, payload JSON, number).
#include <cstdint>
#include <string>
#include <vector>

#include "backend/messages/ClanMessages.h"

struct ChannelMsg {
    std::string Sender;
    std::string Message;
    int32_t MsgId = 0;
    MSGPACK_DEFINE_MAP(Sender, Message, MsgId);
};

namespace Clan {

struct LoadChannelHistoryRequest : ClanBaseRequest {
    Nullable<std::string> channelName;
    VOIDRUSH_CLAN_REQUEST_CTOR(LoadChannelHistoryRequest, LOAD_CHANNEL_HISTORY)
    MSGPACK_DEFINE_MAP(type, channelName);
};

struct LoadChannelHistoryResponse {
    int32_t status = 0;
    Nullable<std::vector<ChannelMsg>> records;
    Nullable<std::string> channelName;
    MSGPACK_DEFINE_MAP(status, records, channelName);
};

}  // namespace Clan
