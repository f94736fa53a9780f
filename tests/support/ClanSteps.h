#pragma once
// Clan set-up steps for tests against the real server: a leader creates a clan and each listed
// player asks to join and is approved, every step over the clan endpoint with the player's own
// session.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backend/messages/ClanMessages.h"
#include "server/ClanPeer.h"

namespace testsupport {

// The new clan's id (its members: the leader, then `members` in order).
inline int32_t MakeClan(servertest::ClanPeer& leader, const std::string& leaderName, const std::string& clanName,
                        const std::vector<servertest::ClanPeer*>& members = {}) {
    Clan::CreateClanRequest create;
    create.name = leaderName;
    Clan::ClanInfo info;
    info.name = clanName;
    create.clan = info;
    EXPECT_EQ(leader.Send<Clan::CreateClanResponse>(create).status, 0);
    const auto read = leader.Send<Clan::ReadClanInfoResponse>(Clan::ReadClanInfoRequest{});
    EXPECT_TRUE(read.clan.has_value());
    const int32_t clanId = read.clan ? read.clan->clanId : -1;
    for (servertest::ClanPeer* who : members) {
        Clan::AskJoinClanRequest ask;
        ask.name = who->id;
        ask.clanId = clanId;
        EXPECT_EQ(who->Send<Clan::AskJoinClanResponse>(ask).status, 0);
        Clan::FetchJoinClanRequest fetch;
        fetch.limit = 50;
        const auto requests = leader.Send<Clan::FetchJoinClanResponse>(fetch);
        EXPECT_TRUE(requests.records && !requests.records->empty());
        if (!requests.records || requests.records->empty()) continue;
        Clan::ApproveJoinClanRequest approve;
        approve.reqId = requests.records->front().reqId;
        approve.accept = true;
        EXPECT_EQ(leader.Send<Clan::ApproveJoinClanResponse>(approve).status, 0);
    }
    return clanId;
}

}  // namespace testsupport
