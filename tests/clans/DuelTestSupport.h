#pragma once
// Shared by the clan duel tests: a running match between the game's clan (6) and the clan of
// `challenger`, who challenges over the clan endpoint; the game's leader accepts and reads the
// clan, so the run state carries the match. `settle` runs frames until the sends have ended.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backend/PeyroRequestBehaviour.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "../server/ClanPeer.h"
#include "clans/ClanActivities.h"
#include "clans/ClanOperations.h"

namespace clantest {

inline void StartDuelMatch(servertest::ClanPeer& challenger, const std::function<void()>& settle) {
    Clan::SendClanPvPRequest challenge;
    challenge.userId = challenger.id;
    challenge.opClanId = 6;
    ASSERT_EQ(challenger.Send<Clan::SendClanPvPResponse>(challenge).status, 0);
    std::vector<Clan::ClanPvPReq> got;
    PeyroRequestBehaviour::mFetchReceivedClanPvP->Request([&](const Clan::ClanPvPReqList& l) { got = l; }, [](const std::string&) {});
    settle();
    ASSERT_EQ(got.size(), 1u);
    bool ok = false;
    PeyroRequestBehaviour::mApproveClanPvP->Request(true, got[0].reqId.value_or(""), [&](bool v) { ok = v; }, [](const std::string&) {});
    settle();
    ASSERT_TRUE(ok);
    PeyroRequestBehaviour::mReadClanInfor->Request([](bool) {}, [](const std::string&) {});
    settle();
    ASSERT_TRUE(GAMESTATE::clanPvPMatch);
}

}  // namespace clantest
