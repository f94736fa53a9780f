/*
 * Connects the backend, the platform services, the social sign-in and the clan boss round to the
 * features that react to them: an event comes in through a slot, and the lambda in it calls the
 * manager or popup concerned. Popups are looked up at the time of the call and skipped when
 * absent. RegisterServiceHooks fills these slots; the round-end ad gate has its own function and
 * yields to a gate already in place.
 */
#include "scenes/hooks/ServiceHooks.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "backend/BackendHooks.h"
#include "backend/messages/records/ContentRecords.h"
#include "chat/ChatHandler.h"
#include "clans/ClanBossRound.h"
#include "clans/ClanRegistryCalls.h"
#include "clans/TranferAcount.h"
#include "competitions/TimeEvent.h"
#include "enemies/endless/EndlessLevelGenerator.h"
#include "engine/GameObject.h"
#include "hangar/HomeController.h"
#include "hangar/TournamentHandler.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/HandleAward.h"
#include "liveops/Rentmanager.h"
#include "liveops/UIDailyGiftNew.h"
#include "liveops/UIRewardAll.h"
#include "pvp/RoomManager.h"
#include "round/RoundScreens.h"
#include "scenes/BossTemplates.h"
#include "services/AnalysticManager.h"
#include "services/FirebaseManager.h"
#include "services/IronSourceManager.h"
#include "services/ServiceHooks.h"
#include "social/Avatars.h"
#include "social/SocialHooks.h"

namespace scenes {

namespace {

void RegisterBackendHooks() {
    backend_hooks::applyAward.Set([] { HandleAward::OK_Start(); });
    backend_hooks::readBestSaleTime.Set([] { FirebaseManager::Instance()->GetTimeBestSale(); });
    backend_hooks::requestAnswered.Set(
        [](const std::string& url) { AnalysticManager::Instance()->PercentDropHttpReq("HttpReqSuccess", url); });
    backend_hooks::eventRead.Set([] { TimeEvent::HandleEvent(); });
}

void RegisterPlatformServiceHooks() {
    service_hooks::startWorldBossQuest.Set([] {
        // The quest is set outright and its value goes back to 0, so a value left from before does
        // not carry over.
        DailyQuestManager::boss_Quest = 12;
        DailyQuestManager::boss_Value = 0;
    });
    service_hooks::rentPacksRead.Set([](const Mini_RentPack& pack) { Rentmanager::Handle_MiniRentPack(pack); });
    service_hooks::liveOpsRead.Set([](const LiveOps& liveOps) { Rentmanager::HandleLiveOps(liveOps); });
    service_hooks::dailyGiftVideoClosed.Set([] {
        // The two popups are handled apart: either may be missing and the other still gets its
        // call. uiRewardResult is switched off after ShowRewardSubscription, so it ends hidden
        // whatever that call did with it.
        if (UIRewardAll* reward = UIRewardAll::instance.get()) {
            reward->ShowRewardSubscription();
            if (reward->uiRewardResult) reward->uiRewardResult->SetActive(false);
        }
        if (UIDailyGiftNew* gift = UIDailyGiftNew::Current()) gift->ShowPopupInapp();
    });
    service_hooks::endlessPoints.Set(
        [] { return EndlessLevelGenerator::GetTotalPoints(EndlessLevelGenerator::GetSaveMileStone()); });
}

void RegisterSocialHooks() {
    social_hooks::checkConnection.Set([] { return RoomManager::CheckConnection(); });
    social_hooks::socialIdKnown.Set([](const std::string& id) { ChatHandler::Instance()->setFacebookId(id); });
    social_hooks::profileNameKnown.Set([](const std::string& name) { TournamentHandler::UpdateMyInfo(name); });
    social_hooks::moveClanMembership.Set(
        [](engine::GameObject* host, const std::string& from, const std::string& to, const std::string& name) {
            // A component already on the host is reused, so repeated transfers do not pile up
            // copies. The host itself must not be null.
            auto* transfer = host->GetComponent<TranferAcount>();
            if (!transfer) transfer = host->AddComponent<TranferAcount>();
            transfer->Request(from, to, name);
        });
    // One invited friend counts in two places: 1 towards social quest 36 and 1 on the achievement
    // counter, which is raised before UpdateData so that the update can see it.
    social_hooks::friendInvited.Set([] {
        DailyQuestManager::UpdateData(1, TypeDailyQuest::SOCIAL, 36);
        AchivermentManager::getFBFriend += 1;
        AchivermentManager::UpdateData();
    });
    social_hooks::photoShared.Set([] { DailyQuestManager::UpdateData(1, TypeDailyQuest::SOCIAL, 40); });
    social_hooks::bestEndlessWave.Set([] { return AchivermentManager::maxStagePassEndless; });
    social_hooks::progressRestored.Set([] { AchivermentManager::LoadData(); });
    social_hooks::showFriendReward.Set([](bool goldOnly, int gold, int crystal, int normalChests, int epicChests) {
        UIRewardAll* popup = UIRewardAll::instance.get();
        if (!popup) return;
        if (goldOnly) {
            popup->ShowGold(gold, false);
            return;
        }
        std::vector<int> kinds{reward_kind::GOLD, reward_kind::CRYSTAL};
        std::vector<int> amounts{gold, crystal};
        // The two lists run in step, and one chest entry closes them, with epic chests taking
        // precedence. Gold 500, crystal 10, 3 normal and 2 epic chests give the amounts 500, 10, 2
        // with EPIC_CHEST last; with 0 epic chests the last entry is NORMAL_CHEST with 3.
        kinds.push_back(epicChests > 0 ? reward_kind::EPIC_CHEST : reward_kind::NORMAL_CHEST);
        amounts.push_back(epicChests > 0 ? epicChests : normalChests);
        popup->ShowItem(kinds, amounts);
    });
    // This is a plain assignment to a static callback of HomeController, unlike the slots above;
    // repeating it also sets the same call.
    HomeController::downloadAvatar = [](engine::Image* image, const std::string& id) {
        FBAvatarDownloader::Instance()->DownloadAvatar(image, id);
    };
}

void RegisterClanHooks() {
    RegisterClanRegistryCalls();
    // The list is built afresh on each call, one path for each authored boss, in the order
    // AuthoredBosses gives them.
    clan_boss_round::authoredBossTemplates.Set([] {
        std::vector<std::string> paths;
        for (const auto& boss : boss_templates::AuthoredBosses()) paths.push_back(boss_templates::BossLevelPath(boss, 1));
        return paths;
    });
}

}  // namespace

// The check also covers a second call, which keeps the gate set by the first.
void RegisterEndRoundAdGate() {
    // The end of a round offers the mediation's interstitial when one is ready; a gate a test put
    // in place first stays.
    if (!EndRoundGates::interstitial) EndRoundGates::interstitial = &IronSourceManager::ShowInterIfReady;
}

void RegisterServiceHooks() {
    RegisterBackendHooks();
    RegisterPlatformServiceHooks();
    RegisterSocialHooks();
    RegisterClanHooks();
}

}  // namespace scenes
