#pragma once
// The chat history the clan endpoint keeps (code 1002): the messages published to a clan channel
// or a duel lobby's channel with the web-hook flag, oldest first. `Sender` is the chat user id the
// server stamped, `Message` the payload text as it was published, `MsgId` the server's number.
#include <cstdint>
#include <string>
#include <vector>

#include "backend/messages/ClanMessages.h"

namespace Clan {

struct ChannelMsg {
    Nullable<std::string> Sender;
    Nullable<std::string> Message;
    int64_t MsgId = 0;
    MSGPACK_DEFINE_MAP(Sender, Message, MsgId);
};

struct LoadChannelHistoryRequest : ClanBaseRequest {
    Nullable<std::string> channelName;
    VOIDRUSH_CLAN_REQUEST_CTOR(LoadChannelHistoryRequest, LOAD_CHANNEL_HISTORY)
    MSGPACK_DEFINE_MAP(type, channelName);
};
struct LoadChannelHistoryResponse : ClanBaseResponse {
    Nullable<std::vector<ChannelMsg>> records;
    Nullable<std::string> channelName;
    MSGPACK_DEFINE_MAP(status, records, channelName);
};

}  // namespace Clan
