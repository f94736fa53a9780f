// The clan history of a chat channel (code 1002): what members published to their clan channel,
// or to their duel lobby's channel, with the web-hook flag. Only the channel's members read it.

#include <stdexcept>
#include <string>

#include "backend/messages/ClanChatMessages.h"
#include "backend/messages/ClanStatus.h"
#include "server/backend/Dispatch.h"
#include "server/chat/ChatStore.h"
#include "server/clans/ClanRoute.h"
#include "server/clans/ClanStore.h"
#include "server/clans/Clans.h"
#include "server/store/Store.h"

namespace server::clans {

namespace {

using namespace Clan;

constexpr int kHistoryRecords = 30;

LoadChannelHistoryResponse History(const LoadChannelHistoryRequest& request, const backend::RequestContext& context) {
    const std::string channel = request.channelName.value_or("");
    return AnswerRead<LoadChannelHistoryResponse>(context.store, [&](db::Connection& db, LoadChannelHistoryResponse& out) {
        if (chat::KindOf(channel) == chat::ChannelKind::Open) return static_cast<int32_t>(ClanStt::INVALID_PARAM);
        if (!chat::MayEnter(db, channel, context.playerId)) return static_cast<int32_t>(ClanStt::USER_NOT_JOIN_CLAN);
        std::vector<ChannelMsg> records;
        for (const auto& m : chat::HookedHistory(db, channel, kHistoryRecords)) records.push_back({m.sender, m.payload, m.id});
        out.records = std::move(records);
        out.channelName = channel;
        return static_cast<int32_t>(ClanStt::OK);
    });
}

}  // namespace

void RegisterChannelHistoryHandlers(backend::DispatchTable& table) {
    table.Add(backend::Endpoint::Clan,
              Op<LoadChannelHistoryRequest, LoadChannelHistoryResponse>(ClanRequestType::LOAD_CHANNEL_HISTORY, History));
}

}  // namespace server::clans
