/*
 * Connects the round's call slots to the hangar, live-ops, PvP, world boss and developer tools
 * code that answers them. The round's headers use their own small enums and plain numbers, so the
 * compile-time checks first pin those to the real ones, and the lambdas can then cast without a
 * lookup. Targets are found at the time of each call, and many may be absent: queries then give a
 * neutral answer, show requests return false or do nothing. RegisterGameplayHooks installs every
 * group.
 */
#include "scenes/hooks/GameplayHooks.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bosses/MGBossController.h"
#include "backend/WorldBossRequests.h"
#include "competitions/worldboss/WorldBossResults.h"
#include "hangar/BossPicker.h"
#include "hangar/CampaignMap.h"
#include "hangar/HangarPopups.h"
#include "hangar/TournamentHandler.h"
#include "hangar/UICustomItem.h"
#include "hangar/upgrade/CheckNotiUpgrade.h"
#include "hangar/upgrade/IconPickUpgrade.h"
#include "hangar/upgrade/UIUpgradeShip.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/DailyTaskManager.h"
#include "liveops/DialogInapp.h"
#include "liveops/HomeOffers.h"
#include "liveops/OfferPopups.h"
#include "liveops/Rentmanager.h"
#include "liveops/SubscriptionScreens.h"
#include "liveops/Subscriptions.h"
#include "liveops/LiveOpsRecords.h"
#include "liveops/UIPVPSale.h"
#include "liveops/UIRewardAll.h"
#include "liveops/WeekyQuestManager.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/PvPGameManager.h"
#include "pvp/PvPPlayerCards.h"
#include "pvp/PvPPlayerData.h"
#include "profile/PvPTypes.h"
#include "pvp/RoomManager.h"
#include "pvp/survival/SurvivalGame.h"
#include "round/GameManager.h"
#include "round/TimeController.h"
#include "round/hooks/DeveloperPanel.h"
#include "round/hooks/HangarViews.h"
#include "round/hooks/PvPMatch.h"
#include "round/hooks/RoundPopups.h"
#include "round/hooks/RoundProgress.h"
#include "round/hooks/TournamentRun.h"
#include "round/hooks/WorldBossRound.h"
#include "tools/MGBossTest.h"
#include "tools/MGDebugHotkey.h"

namespace scenes {

namespace {

// The quest slot below casts QuestSlot straight to TypeDailyQuest. If either enum is renumbered
// the build stops here, where otherwise progress would count towards another quest type.
static_assert(static_cast<int>(round_progress::QuestSlot::Campaign) == static_cast<int>(TypeDailyQuest::CAMPAIN));
static_assert(static_cast<int>(round_progress::QuestSlot::Boss) == static_cast<int>(TypeDailyQuest::BOSS));
static_assert(static_cast<int>(round_progress::QuestSlot::Endless) == static_cast<int>(TypeDailyQuest::ENDLESS));
static_assert(static_cast<int>(round_progress::QuestSlot::PvP) == static_cast<int>(TypeDailyQuest::PVP));
static_assert(static_cast<int>(round_progress::QuestSlot::Other) == static_cast<int>(TypeDailyQuest::OTHER));
static_assert(static_cast<int>(round_progress::QuestSlot::Social) == static_cast<int>(TypeDailyQuest::SOCIAL));
// The round compares against its own copy of this state's number, so the two must stay equal.
static_assert(tournament_run::kStartReward == static_cast<int>(EventFireState::StartReward));
// Reward kinds travel to the reward popup as bare ints with no translation, so a mismatch would
// show another reward.
static_assert(round_progress::kind::GOLD == reward_kind::GOLD);
static_assert(round_progress::kind::CRYSTAL == reward_kind::CRYSTAL);
static_assert(round_progress::kind::TICKET_MINISHIP == reward_kind::TICKET_MINISHIP);
// These events are cast to int and fired as PvP sync codes, so each value must equal the code of
// the same name.
static_assert(static_cast<int>(pvp_match::Event::GameDataChange) == static_cast<int>(PvPSyncDataCode::GameDataChange));
static_assert(static_cast<int>(pvp_match::Event::LoadGamePlayCompleted) ==
              static_cast<int>(PvPSyncDataCode::LoadGamePlayCompleted));
static_assert(static_cast<int>(pvp_match::Event::WinOnReachTargetFirst) ==
              static_cast<int>(PvPSyncDataCode::WinOnReachTargetFirst));
static_assert(static_cast<int>(pvp_match::Event::Death) == static_cast<int>(PvPSyncDataCode::Death));

// Returns a reference to the live-ops static itself, so the caller can raise the counter in place.
// The switch has no default, which lets a compiler warn when a new Feat has no case.
int& FeatCounter(round_progress::Feat feat) {
    using F = round_progress::Feat;
    using A = AchivermentManager;
    switch (feat) {
        case F::ChickenKill: return A::coutChickenKill;
        case F::BoosterUse: return A::coutBoosterUse;
        case F::QuestItem: return A::collectQuestItem;
        case F::BossKill: return A::timesKillboss;
        case F::CampaignWave: return A::timesPassWaveCampaign;
        case F::TournamentJoin: return A::timeJoinTournament;
        case F::CampaignVictory: return A::timesVictoryCampaign;
        case F::EndlessPlay: return A::timesPlayEndless;
        case F::EventJoin: return A::timeJoinEvent;
    }
    // Reached only by a value without a case. Throwing makes the gap show at once, where a
    // fallback would raise some unrelated counter.
    throw std::logic_error("round_progress::feat: an achievement counter with no live-ops counter");
}

void RegisterRoundProgress() {
    round_progress::quest.Set([](int amount, round_progress::QuestSlot slot, int questId) {
        DailyQuestManager::UpdateData(amount, static_cast<TypeDailyQuest>(slot), questId);
    });
    // Only a flag is set; no scene is loaded by this call.
    round_progress::chooseEndlessNext.Set([] { DailyQuestManager::isGoEndless = true; });
    round_progress::feat.Set([](round_progress::Feat feat) {
        // The counter goes up before UpdateData runs, so the update works with the new count.
        FeatCounter(feat) += 1;
        AchivermentManager::UpdateData();
    });
    round_progress::endlessStage.Set([](int stage) {
        // Keeps the best stage only. With 12 stored, reporting 10 or 12 changes nothing and skips
        // the update, while 13 is stored and passed on.
        if (AchivermentManager::maxStagePassEndless < stage) {
            AchivermentManager::maxStagePassEndless = stage;
            AchivermentManager::UpdateData();
        }
    });
    round_progress::weeklyQuestTarget.Set([](int questStep) -> std::optional<int> {
        const WeekyQuest* quest = WeekyQuestManager::Quest(questStep);
        // An empty optional means there is no such quest step, which keeps it apart from a quest
        // whose target is 0.
        if (!quest) return std::nullopt;
        return quest->target;
    });
    round_progress::campaignLevelPassed.Set([] { AchivermentManager::PassCampaignLevel(); });
    round_progress::dailyGold.Set([](int campaign, int endless, int boss, int pvp) {
        DailyTaskManager::UpdateData(campaign, endless, boss, pvp);
    });

    // This and the four calls after it need the reward popup; without one the request is dropped
    // and the caller is not told.
    round_progress::haptic.Set([](int volume) {
        if (UIRewardAll* popup = UIRewardAll::instance.get()) popup->Vibrate(volume);
    });
    round_progress::showGold.Set([](int gold, bool onlyAnim) {
        if (UIRewardAll* popup = UIRewardAll::instance.get()) popup->ShowGold(gold, onlyAnim);
    });
    round_progress::showCrystal.Set([](int crystal, bool onlyAnim) {
        if (UIRewardAll* popup = UIRewardAll::instance.get()) popup->ShowCrystal(crystal, onlyAnim);
    });
    // The lists are taken by value so they can be moved on into the popup without another copy.
    round_progress::showItems.Set([](std::vector<int> kinds, std::vector<int> amounts) {
        if (UIRewardAll* popup = UIRewardAll::instance.get()) popup->ShowItem(std::move(kinds), std::move(amounts));
    });
    round_progress::showRevealOnly.Set([](int kind) {
        if (UIRewardAll* popup = UIRewardAll::instance.get()) popup->ShowOnlyAnim(kind);
    });
}

void RegisterDeveloperPanel() {
    // The panel counts as open for as long as its instance reference is set.
    developer_panel::open.Set([] { return static_cast<bool>(MGDebugHotkey::instance); });
    developer_panel::countHarmlessDeath.Set([] {
        if (MGDebugHotkey* dbg = MGDebugHotkey::instance.get()) {
            // The count is kept as the panel's text: empty becomes 1, and 9 becomes 10. Text that
            // is not empty must begin with a number, because std::stoi throws otherwise.
            dbg->txtDeaths = dbg->txtDeaths.empty() ? "1" : std::to_string(std::stoi(dbg->txtDeaths) + 1);
        }
    });
    developer_panel::bossLevelOverride.Set([] {
        MGDebugHotkey* dbg = MGDebugHotkey::instance.get();
        // No panel and an empty field give the same answer, an empty string, so the caller has one
        // case to test for no override.
        return dbg ? dbg->txtBossIdOverride : std::string();
    });
    developer_panel::useOldBosses.Set([] {
        MGDebugHotkey* dbg = MGDebugHotkey::instance.get();
        return dbg && dbg->tglUseOldBoss;
    });
    developer_panel::bossTestRunning.Set([] { return static_cast<bool>(MGBossTest::instance); });
}

// Turns the handler's optional config into a plain pointer. Null covers both a missing handler and
// a handler without a config. The pointer leads to the handler's own config and not to a copy, so
// callers should ask again when they need it and not keep it.
const PvPGameConfig* ConfigOf(PvPGameFlowHandler* flow) {
    if (!flow) return nullptr;
    const auto& config = flow->Config();
    return config ? &*config : nullptr;
}

void RegisterPvPMatch() {
    pvp_match::config.Set([] { return ConfigOf(PvPGameFlowHandler::Instance()); });
    pvp_match::existingConfig.Set([] { return ConfigOf(PvPGameFlowHandler::Existing()); });
    pvp_match::leaveRoom.Set([](std::function<void()> then) { PvPGameFlowHandler::Instance()->LeaveRoom(std::move(then)); });
    pvp_match::fire.Set([](pvp_match::Event event) { PvPGameFlowHandler::Instance()->FireGameEvent(static_cast<int>(event)); });
    pvp_match::player.Set([] {
        pvp_match::Player me;
        // The fields are filled only while the current round is a PvP one; in other rounds they
        // keep the defaults of Player, so the caller has to test before using them. They point
        // into static data, so a write through them is what the PvP code reads, and they do not
        // dangle when the round object goes.
        if (dynamic_cast<PvPGameManager*>(GameManager::Instance.get())) {
            PvPPlayerData& data = PvPGameManager::playerData;
            me.life = &data.life;
            me.wave = &data.wave;
            me.waveTime = &data.waveTime;
            me.ownedShip = &data.ownedShip;
            me.shipSkill = &data.shipSkill;
        }
        return me;
    });
    pvp_match::superWingUsed.Set([] { SuperWingPVPHandler::SendPVPSuperWingEvent(); });
    // The cast gives null both for another kind of round and for no round at all, so both answer
    // false.
    pvp_match::survivalRound.Set([] { return dynamic_cast<SurvivalGameManager*>(GameManager::Instance.get()) != nullptr; });
    pvp_match::survivalNextWave.Set([](int waveIndex) {
        // Outside a survival round the wave event is simply ignored.
        if (auto* arena = dynamic_cast<SurvivalGameManager*>(GameManager::Instance.get())) arena->OnNextWaveEvent(waveIndex);
    });
    pvp_match::shipSkill.Set([](int typeBullIndex) { return RoomManager::GetSkillSpaceShip(typeBullIndex); });
    pvp_match::powerBracket.Set([] { return RoomManager::CalcCPRange(); });
    // These values are read on each call and not captured at registration, so the round sees what
    // the room manager holds at that moment.
    pvp_match::enemyHealthBonusPercent.Set([] { return RoomManager::impactHPOnWinPercentage; });
    pvp_match::extraShipCooldown.Set([] { return RoomManager::impactAdditionShipCooldown; });
    pvp_match::winPoints.Set([] { return RoomManager::winPointEnd; });
    pvp_match::losePoints.Set([] { return RoomManager::losePointEnd; });
    pvp_match::canLeaveRoom.Set([] { return RoomManager::isCanLeaveRoom; });
    pvp_match::clickLeave.Set([] { RoomManager::ClickLeave(); });
}

void RegisterTournamentRun() {
    tournament_run::listen.Set([](std::function<void(EventFireState)> listener) {
        // The returned token is the only handle stopListening accepts, so the caller has to keep
        // it for as long as it listens.
        return TournamentHandler::AddEventListener(std::move(listener));
    });
    tournament_run::stopListening.Set([](int token) { TournamentHandler::Remove(token); });
    tournament_run::sendResult.Set([](int wave, const std::string& time) {
        // The flag goes up in the completion callback, not here. resultSent reads that flag, so it
        // may still be false just after this call returns and has to be asked again later.
        TournamentHandler::SendUserMatchInfo(wave, time, [] { TournamentHandler::checkUpdate = true; });
    });
    tournament_run::resultSent.Set([] { return TournamentHandler::checkUpdate; });
    tournament_run::entryFee.Set([] { return TournamentHandler::RequireGoldOrCrystal(); });
    // The amount and the currency are separate questions. Only the Crystal type answers true; any
    // other type is reported as not crystals.
    tournament_run::feeInCrystals.Set([] { return TournamentHandler::RewardBonusType() == BonusType::Crystal; });
}

// The show calls return whether the popup was there to show. On false the continuation has not
// been passed on and will not run, so the caller must carry on by itself; on true the popup holds
// it. The close calls look up the current popup and do nothing when there is none.
void RegisterRoundPopups() {
    round_popups::showLoadout.Set([](bool isEndless) {
        UICustomItem* loadout = UICustomItem::Instance();
        if (loadout) loadout->Show(isEndless);
        // The pointer is tested again for the answer, so the round learns whether to wait for the
        // loadout or go on without it.
        return loadout != nullptr;
    });
    round_popups::closeLoadout.Set([] {
        if (UICustomItem* loadout = UICustomItem::Current()) loadout->ClickClose();
    });
    round_popups::showSpecialDrone.Set([](int index) {
        UIPopupSpecialDrone* popup = UIPopupSpecialDrone::Instance();
        if (popup) popup->Show(index);
        return popup != nullptr;
    });
    round_popups::hideSpecialDrone.Set([] {
        if (UIPopupSpecialDrone* popup = UIPopupSpecialDrone::Current()) popup->HidePopup();
    });
    round_popups::showSpecialLevel.Set([](int level) {
        UILevelSpecial* popup = UILevelSpecial::Instance();
        if (popup) popup->Show(level);
        return popup != nullptr;
    });
    round_popups::closeSpecialLevel.Set([] {
        if (UILevelSpecial* popup = UILevelSpecial::Current()) popup->ClickClose();
    });
    round_popups::showPvPSale.Set([](std::function<void()> then) {
        UIPVPSale* sale = UIPVPSale::Instance();
        // The continuation is moved only when there is a popup to take it.
        if (sale) sale->Show(std::move(then));
        return sale != nullptr;
    });
    round_popups::askRating.Set([](std::function<void()> then) {
        DialogRateGame* dialog = DialogRateGame::Instance();
        if (dialog) dialog->Show(std::move(then));
        return dialog != nullptr;
    });
    round_popups::openShop.Set([](int tab, bool withOverlay, std::function<void()> onClosed) {
        DialogInapp* shop = DialogInapp::Instance();
        if (shop) shop->Show(tab, withOverlay, std::move(onClosed));
        return shop != nullptr;
    });
    // Handed out as an int so the round needs no live-ops type.
    round_popups::offeredSubscription.Set([] { return static_cast<int>(ClientSubscriptionManager::showSubscription); });
    round_popups::showSubscriptionOffer.Set([](int tier, std::function<void()> then) {
        UiSubscription* popup = UiSubscription::Instance();
        if (popup) popup->Show(tier, std::move(then));
        return popup != nullptr;
    });
    round_popups::showStarterPack.Set([](int day, std::function<void()> then) {
        UIRecommendStartpack* popup = UIRecommendStartpack::Instance();
        if (popup) popup->Show(day, std::move(then));
        return popup != nullptr;
    });
    round_popups::showBestSale.Set([](int pack, std::function<void()> then) {
        UIBestSale* popup = UIBestSale::Instance();
        if (popup) popup->Show(pack, std::move(then));
        return popup != nullptr;
    });
    // False has two meanings here: there is no popup, or the stored item is not a valid pack. The
    // popup is tested first, so a bad number is logged only when a popup could have shown it.
    round_popups::showSaleOfDay.Set([](int item, std::function<void()> then) {
        DialogSaleItem* popup = DialogSaleItem::Instance();
        if (!popup) return false;
        // Valid packs run from 0 to kPackCount - 1. An item of -1 or of kPackCount itself is
        // refused before it reaches the popup.
        if (item >= 0 && item < DialogSaleItem::kPackCount) {
            popup->Show(item, true, std::move(then));
            return true;
        }
        engine::Log::Error("the stored sale of the day is no pack: " + std::to_string(item));
        return false;
    });
    round_popups::showRandomSale.Set([](std::function<void()> then) {
        DialogSaleItem* popup = DialogSaleItem::Instance();
        if (popup) popup->ShowRandom(std::move(then), false);
        return popup != nullptr;
    });
}

void RegisterHangarViews() {
    hangar_views::bossPreviewCount.Set([] { return OnlyBossTypeManager::kSlots; });
    hangar_views::buildBossPreview.Set([](engine::GameObject& parent, int number) { hangar::BuildBossView(parent, number); });
    // Gives only a yes or no, so the round never holds a pointer to the hangar's screen.
    hangar_views::upgradeScreenOpen.Set([] { return static_cast<bool>(UIUpgradeShip::instance); });
    hangar_views::showUpgradeSkinEffect.Set([](bool on) {
        // Both the icon and its effect object may be missing; the effect is switched only when
        // both are there.
        if (IconPickUpgrade* pick = IconPickUpgrade::instance.get(); pick && pick->fxSkinShip) pick->fxSkinShip->SetActive(on);
    });
    // The index counts only while the rental clock runs, so one left over after the clock stops is
    // not reported. 0 stands for no rented ship.
    hangar_views::rentedShip.Set([] { return Rentmanager::is_count_time ? Rentmanager::current_minirent.index : 0; });
    hangar_views::addUpgradeNotice.Set([](engine::GameObject& button) { CheckNotiUpgrade::AddTo(button, false); });
    hangar_views::addModeLabel.Set([](engine::Text& label, bool boss) {
        // The helper is added to the label's own object and pointed back at the label, so the two
        // live and die together. The flag picks between two separate component types.
        if (boss) label.gameObject()->AddComponent<ModeTxt>()->txtMode = &label;
        else label.gameObject()->AddComponent<ModeCampaign>()->txtMode = &label;
    });
}

// Shared by the win and lose screens. It works for any component type that has these six fields
// under the same names, so renaming one in either screen breaks the build here. The fields are set
// after the component is added, so the screen cannot use them while it is being added.
template <class Screen>
void AddWorldBossResult(engine::GameObject& panel, const world_boss_round::ResultParts& parts) {
    auto* screen = panel.AddComponent<Screen>();
    screen->txtTime = parts.txtTime;
    screen->txtTotalDame = parts.txtTotalDame;
    screen->Ui = parts.content;
    screen->Home = parts.home;
    screen->time = parts.time;
    screen->mgBossController = parts.boss;
}

void RegisterWorldBossRound() {
    world_boss_round::joinTurn.Set([](int bossId) { JoinWorldBossTurn(bossId); });
    world_boss_round::addTurnDamage.Set([](engine::Text& text, const char* captionKey, MGBossController* boss) {
        // The live counter sits on the text's own object and writes to that text, so it goes away
        // together with it.
        auto* live = text.gameObject()->AddComponent<DameInTurn>();
        live->txtTotalDame = &text;
        live->captionKey = captionKey;
        live->mgBossController = boss;
    });
    world_boss_round::addResultScreen.Set([](engine::GameObject& panel, bool win, const world_boss_round::ResultParts& parts) {
        // The type is chosen at compile time for each branch, so the flag is needed only here and
        // both screens receive the same parts.
        if (win) AddWorldBossResult<UiWinBossWorld>(panel, parts);
        else AddWorldBossResult<UiLoseBossWorld>(panel, parts);
    });
}

}  // namespace

// Each group fills slots of its own, so the order is free. A slot has nothing behind it until its
// group has run, so this belongs before the first round.
void RegisterGameplayHooks() {
    RegisterHangarViews();
    RegisterWorldBossRound();
    RegisterRoundPopups();
    RegisterTournamentRun();
    RegisterPvPMatch();
    RegisterRoundProgress();
    RegisterDeveloperPanel();
}

}  // namespace scenes
