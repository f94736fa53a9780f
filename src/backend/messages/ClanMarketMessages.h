#pragma once
// The clan market's paid re-draws and clan-gold packs, and the clan shop's spending of a member's
// clan gold, on the clan endpoint.
#include <cstdint>
#include <string>

#include "backend/messages/ClanMessages.h"

namespace Clan {

struct GetClanMarketInfoRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    VOIDRUSH_CLAN_REQUEST_CTOR(GetClanMarketInfoRequest, GET_CLAN_MARKET_INFO)
    MSGPACK_DEFINE_MAP(type, userId);
};
struct GetClanMarketInfoResponse : ClanBaseResponse {
    int32_t rerollRemain = 0;  // paid re-draws left today
    MSGPACK_DEFINE_MAP(status, rerollRemain);
};

struct RerollClanMarketRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    VOIDRUSH_CLAN_REQUEST_CTOR(RerollClanMarketRequest, REROLL_CLAN_MARKET)
    MSGPACK_DEFINE_MAP(type, userId);
};
struct RerollClanMarketResponse : GetClanMarketInfoResponse {
    MSGPACK_DEFINE_MAP(status, rerollRemain);
};

struct BuyGoldClanMarketRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    int32_t amount = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(BuyGoldClanMarketRequest, BUY_GOLD_CLAN_MARKET)
    MSGPACK_DEFINE_MAP(type, userId, amount);
};
struct BuyGoldClanMarketResponse : ClanBaseResponse {
    int32_t successAmount = 0;
    int32_t remainAmount = 0;  // clan-gold packs still accepted today
    MSGPACK_DEFINE_MAP(status, successAmount, remainAmount);
};

struct ConsumeClanGoldRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    int32_t price = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(ConsumeClanGoldRequest, CONSUME_CLAN_GOLD)
    MSGPACK_DEFINE_MAP(type, userId, price);
};
using ConsumeClanGoldResponse = ClanBaseResponse;

}  // namespace Clan
