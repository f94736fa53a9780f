// The backend, the services, the social sign-in and the clan boss fight call into the folders
// above them through calls those folders hand down when the game registers. Every one of them is
// set once the game is registered: a call left unset would throw the first time a player reached it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backend/BackendHooks.h"
#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanBossRound.h"
#include "round/RoundScreens.h"
#include "scenes/BossTemplates.h"
#include "scenes/GameRegistry.h"
#include "services/ServiceHooks.h"
#include "social/SocialHooks.h"
#include "support/EngineTest.h"

namespace {

class ServiceHooks : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
    }
};

struct Wired {
    const char* name;
    bool set;
};

TEST_F(ServiceHooks, RegisteringTheGameHandsEveryCallDown) {
    const PeyroClanCalls& clan = PeyroRequestBehaviour::clanCalls;
    const Wired hooks[] = {
        {backend_hooks::applyAward.Name(), backend_hooks::applyAward.IsSet()},
        {backend_hooks::readBestSaleTime.Name(), backend_hooks::readBestSaleTime.IsSet()},
        {backend_hooks::requestAnswered.Name(), backend_hooks::requestAnswered.IsSet()},
        {backend_hooks::eventRead.Name(), backend_hooks::eventRead.IsSet()},
        {clan.addBehaviours.Name(), clan.addBehaviours.IsSet()},
        {clan.sendContribution.Name(), clan.sendContribution.IsSet()},
        {clan.checkContribution.Name(), clan.checkContribution.IsSet()},
        {clan.openClanHome.Name(), clan.openClanHome.IsSet()},
        {clan.sendVipBenefit.Name(), clan.sendVipBenefit.IsSet()},
        {clan.openClanBoss.Name(), clan.openClanBoss.IsSet()},
        {service_hooks::startWorldBossQuest.Name(), service_hooks::startWorldBossQuest.IsSet()},
        {service_hooks::rentPacksRead.Name(), service_hooks::rentPacksRead.IsSet()},
        {service_hooks::liveOpsRead.Name(), service_hooks::liveOpsRead.IsSet()},
        {service_hooks::dailyGiftVideoClosed.Name(), service_hooks::dailyGiftVideoClosed.IsSet()},
        {service_hooks::endlessPoints.Name(), service_hooks::endlessPoints.IsSet()},
        {"EndRoundGates::interstitial", static_cast<bool>(EndRoundGates::interstitial)},
        {social_hooks::checkConnection.Name(), social_hooks::checkConnection.IsSet()},
        {social_hooks::socialIdKnown.Name(), social_hooks::socialIdKnown.IsSet()},
        {social_hooks::profileNameKnown.Name(), social_hooks::profileNameKnown.IsSet()},
        {social_hooks::moveClanMembership.Name(), social_hooks::moveClanMembership.IsSet()},
        {social_hooks::friendInvited.Name(), social_hooks::friendInvited.IsSet()},
        {social_hooks::photoShared.Name(), social_hooks::photoShared.IsSet()},
        {social_hooks::bestEndlessWave.Name(), social_hooks::bestEndlessWave.IsSet()},
        {social_hooks::progressRestored.Name(), social_hooks::progressRestored.IsSet()},
        {social_hooks::showFriendReward.Name(), social_hooks::showFriendReward.IsSet()},
        {clan_boss_round::authoredBossTemplates.Name(), clan_boss_round::authoredBossTemplates.IsSet()},
    };
    for (const Wired& hook : hooks) EXPECT_TRUE(hook.set) << hook.name << " is not handed down";
}

// The clan boss's type names an authored boss, wrapping round the roster either way, through the
// roster the scene registry hands the fight.
TEST_F(ServiceHooks, TheClanBossTypeWrapsRoundTheAuthoredRoster) {
    const auto& roster = boss_templates::AuthoredBosses();
    ASSERT_GE(roster.size(), 2u);
    const int32_t n = static_cast<int32_t>(roster.size());
    const struct {
        int32_t bossType;
        size_t index;
    } cases[] = {{0, 0}, {1, 1}, {n, 0}, {n + 1, 1}, {-1, roster.size() - 1}, {-n, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bossType);
        EXPECT_EQ(clan_boss_round::BossTemplateFor(c.bossType), boss_templates::BossLevelPath(roster[c.index], 1));
    }
}

}  // namespace
