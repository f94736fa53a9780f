/*
 * Fills the hook slots of the shell and the profile with small lambdas that forward to analytics,
 * remote config, cloud save, PvP, daily quests, the home screen and the shop. A call goes from the
 * lower code through its slot to the lambda, which fetches the manager it needs at that moment, so
 * installing the hooks creates none of them. The one longer path is the currency bar's shop
 * button, which first checks what else holds the screen.
 */
#include "scenes/hooks/Hooks.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <utility>

#include "backend/PeyroRequestBehaviour.h"
#include "enemies/effects/MGEffectManager.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "framework/GameContext.h"
#include "framework/ImageChange.h"
#include "framework/SceneNames.h"
#include "framework/dialogs/DialogConfirm.h"
#include "hangar/HomeController.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/DialogInapp.h"
#include "liveops/HomeOffers.h"
#include "liveops/SalePackRecommender.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "profile/ProfileHooks.h"
#include "services/cloudsave/SyncGameManager.h"
#include "pvp/PVPRandomModeController.h"
#include "profile/PvPTypes.h"
#include "pvp/RoomManager.h"
#include "services/AnalysticManager.h"
#include "services/FBRemoteConfigManager.h"

namespace scenes {

namespace {

// What the shell reads of the profile.
void HandDownProfileToShell() {
    ImageChange::skinOfShip.Set([](int ship) {
        // The table holds addresses, not values, so each call reads the skin chosen at that
        // moment.
        static int* const kSkins[] = {&ItemManager::indexSkinSpaceship1, &ItemManager::indexSkinSpaceship2,
                                      &ItemManager::indexSkinSpaceship3, &ItemManager::indexSkinSpaceship4,
                                      &ItemManager::indexSkinSpaceship5, &ItemManager::indexSkinSpaceship6,
                                      &ItemManager::indexSkinSpaceship7, &ItemManager::indexSkinSpaceship8,
                                      &ItemManager::indexSkinSpaceship9, &ItemManager::indexSkinSpaceship10};
        // Ships count from 1: ship 1 reads entry 0 and ship 10 reads entry 9. The index is not
        // checked, so the caller has to pass 1 to 10.
        return *kSkins[ship - 1];
    });
    GameContext::saveBatchData.Set([] { SyncGameManager::Instance()->SaveBatchData(); });
}

void HandDownAnalytics() {
    using profile_hooks::CurrencyEvent;
    // One slot carries gold and crystal in both directions; the event picks the analytics call,
    // and reason and amount pass through unchanged.
    profile_hooks::currencyEvent.Set([](CurrencyEvent event, const std::string& reason, int amount) {
        AnalysticManager* analytics = AnalysticManager::Instance();
        switch (event) {
            case CurrencyEvent::CollectGold: analytics->CollectGold(reason, amount); break;
            case CurrencyEvent::SpendGold: analytics->SpendGold(reason, amount); break;
            case CurrencyEvent::CollectCrystal: analytics->CollectCrystal(reason, amount); break;
            case CurrencyEvent::SpendCrystal: analytics->SpendCrystal(reason, amount); break;
        }
    });
    profile_hooks::normalChestCollected.Set([](const std::string& where) { AnalysticManager::Instance()->CollectNormalChest(where); });
    profile_hooks::epicChestCollected.Set([](const std::string& where) { AnalysticManager::Instance()->CollectEpicChest(where); });
    profile_hooks::dayTotalPlay.Set([](int day) { AnalysticManager::Instance()->SetDayTotalPlayPropertie(day); });
    profile_hooks::spamInterShown.Set([](int accepted) { AnalysticManager::Instance()->SpamInter(accepted); });
    profile_hooks::remoteInt.Set([](RemoteConfigKey key) { return FBRemoteConfigManager::Instance()->GetIntValue(key); });
    profile_hooks::predictedNotSpendUser.Set([] { return FBRemoteConfigManager::Instance()->IsPredictNotSpendUser(); });
}

void HandDownRooms() {
    profile_hooks::pvpCombatRange.Set([] { return RoomManager::CalcCPRange(); });
    profile_hooks::markRandomShipMatch.Set([](PvPGameConfig& config) {
        // A match for two becomes PVP1vs1Random and one for four PVP1vs3Random; with any other
        // player count the config keeps the type it came with.
        if (config.maxPlayer == 2) config.pvpType = PVPType::PVP1vs1Random;
        if (config.maxPlayer == 4) config.pvpType = PVPType::PVP1vs3Random;
    });
    profile_hooks::cheatRandomMode.Set([] { PVPRandomModeController::Instance()->Init(true, 5000000); });
    profile_hooks::quitBossWorld.Set([] {
        // Without a join request object the quit is dropped. The world's id is read when the hook
        // runs, not when it is installed.
        if (JoinBossWorld* join = PeyroRequestBehaviour::mJoinBossWorld.get()) {
            join->RequestJoinBossWorld(true, GAMESTATE::bossWorld.id);
        }
    });
}

// Both shop buttons of the currency bar: a click, nothing more while something else holds the
// screen, then the shop at the button's tab (after the sale or subscription popup has closed,
// when one is up).
void OpenShop(int tab) {
    PlayClickSound();
    HomeController* home = HomeController::Existing();
    // Spinning or an open chest blocks the shop only while isSpinChest is set; with no home
    // controller the test comes out false instead of reading through null.
    const bool spinOrChestBusy = ItemManager::isSpinChest && home && (home->isSpinning || home->isOpenChest);
    // The click has already sounded by now, so a blocked button is still heard.
    if (ItemManager::isShowRate || !ItemManager::allowClickShop || spinOrChestBusy || ItemManager::isShowDailyGift) return;
    if (home && engine::SceneManager::GetActiveScene().name == scene_names::kHome) home->CheckShowAvatar(false);
    // The tab is captured by value because a popup's Hide may run this after OpenShop has
    // returned. The shop is looked up only then, and a missing one leaves a warning in the log.
    auto openShop = [tab] {
        if (DialogInapp* shop = DialogInapp::Instance()) shop->Show(tab, true);
        else engine::Log::Warning(fmt::format("GoldInapp: no shop to open at tab {}", tab));
    };
    DialogSaleItem* sale = DialogSaleItem::Current();
    UiSubscription* subscription = UiSubscription::Current();
    // At most one popup is hidden, the sale popup before the subscription one, and it takes
    // openShop as its callback. With neither showing, the shop opens at once.
    if (sale && sale->IsShowed()) sale->Hide(openShop);
    else if (subscription && subscription->IsShowed()) subscription->Hide(openShop);
    else openShop();
}

void HandDownScreens() {
    profile_hooks::recommendedSalePack.Set([] { return SalePackRecommender::Instance()->GetRecommendSalePack(); });
    profile_hooks::homeDayReturn.Set([] { return HomeController::dayReturn; });
    profile_hooks::initEffects.Set([] { MGEffectManager::Init(); });
    profile_hooks::countSpendQuest.Set([](int amount, int questId) {
        DailyQuestManager::UpdateData(amount, TypeDailyQuest::ENDLESS, questId);
    });
    profile_hooks::openShop.Set(OpenShop);
    profile_hooks::createNewGame.Set([](std::function<void()> done) { SyncGameManager::Instance()->CreateNewGame(std::move(done)); });
}

}  // namespace

// The four groups set different slots, so their order among themselves does not matter.
void InstallProfileHooks() {
    HandDownProfileToShell();
    HandDownAnalytics();
    HandDownRooms();
    HandDownScreens();
}

}  // namespace scenes
