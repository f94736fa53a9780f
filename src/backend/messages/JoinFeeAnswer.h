#pragma once
// The answer to a join request and to its withdrawal, shared by the game and the server: the
// status and the fee the server recorded with the request. The game takes that fee when the
// request is accepted for sending and gives that same fee back when the request is withdrawn, so a
// clan that changes its fee in between leaves the player's gold as it was. Header-only wire
// record.
#include <cstdint>

#include "backend/messages/ClanMessages.h"

namespace Clan {

struct JoinFeeResponse : ClanBaseResponse {
    int32_t fee = 0;
    MSGPACK_DEFINE_MAP(status, fee);
};

}  // namespace Clan
