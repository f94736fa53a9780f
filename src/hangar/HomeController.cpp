#include "hangar/HomeController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/ui/Text.h"
#include "framework/WaitScene.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/NetworkReachability.h"
#include "framework/time/TimeFromToGoogle.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/HomeOffers.h"
#include "liveops/SpinController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "profile/SyncGameManager.h"
#include "services/CrossAdsManager.h"
#include "services/FBRemoteConfigManager.h"
#include "services/NotificationManager.h"
#include "services/VASKAnalyticManager.h"

namespace {

using engine::Prefs;
using K = RemoteConfigKey;

int Level() { return DecodeData::Get(GAMESTATE::LEVEL, 0); }

int DayOfYear(const DateTime& t) {
    static constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int y = t.Year();
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    const int m = t.Month();
    return kBefore[(m - 1) % 12] + t.Day() + (leap && m > 2 ? 1 : 0);
}

DateTime TrustedNow() { return ItemManager::Now(); }

}  // namespace

void HomeController::CopyRemoteConfig() {
    auto* rc = FBRemoteConfigManager::Instance();
    auto i = [rc](K k) { return rc->GetIntValue(k); };
    ItemManager::rateRecommendPopup = i(K::rate_recommend_popup);
    ItemManager::typeStarterPack1 = i(K::starter_pack1_type);
    ItemManager::rate_Slow_Motion = rc->GetFloatValue(K::slow_motion_ratio);
    ItemManager::showLogicReviveGold = i(K::show_logic_button_gold_revive);
    ItemManager::showVideoTurn2Rivive = i(K::show_video_turn2_revive);
    ItemManager::rateInappPopupEndgame = i(K::rate_inapp_endgame_show);
    ItemManager::offset_percent_gold_revive = i(K::offset_percent_gold_revive);
    ItemManager::rate_DailyGift_X2Reward = i(K::rate_DailyGift_X2Reward);
    ItemManager::rate_DailyTask_X2Reward = i(K::rate_DailyTask_X2Reward);
    ItemManager::rate_Spin_X2Reward = i(K::rate_Spin_X2Reward);
    ItemManager::rate_Weeky_X2Reward = i(K::rate_Weeky_X2Reward);
    ItemManager::on_off_DailyGift_X2Reward_HotItem = i(K::on_off_DailyGift_X2Reward_HotItem);
    ItemManager::on_off_DailyTask_X2Reward_Task3 = i(K::on_off_DailyTask_X2Reward_Task3);
    ItemManager::on_off_DailyTask_X2Reward_Task5 = i(K::on_off_DailyTask_X2Reward_Task5);
    ItemManager::cooldown_Popup_Inapp = i(K::cooldown_Popup_Inapp);
    ItemManager::cooldown_First_VideoBonus = i(K::cooldown_First_VideoBonus);
    ItemManager::cooldown_FreeGold_Video = i(K::cooldown_FreeGold_Video);
    ItemManager::day_starterpack = i(K::day_starterpack);
    ItemManager::position_subscription_shop = i(K::position_subscription_shop);
    ItemManager::check_vip_for_starterpack = i(K::check_vip_for_starterpack);
    ItemManager::time_grateful = i(K::time_grateful);
    ItemManager::on_off_grateful = i(K::on_off_grateful);
    ItemManager::on_off_pvp_season = i(K::on_off_pvp_season);
    ItemManager::rate_sale_or_normal = i(K::rate_sale_or_normal);
    ItemManager::on_off_gold_pack = i(K::on_off_gold_pack);
    ItemManager::rate_spin_endgame = i(K::rate_spin_endgame);
    ItemManager::on_off_free_gold = i(K::on_off_free_gold);
    ItemManager::cooldown_video_bonus_gold = i(K::cooldown_video_bonus_gold);
    ItemManager::time_start_video_bonus_gold = rc->GetStringValue(K::time_start_video_bonus_gold);
    ItemManager::require_evolve_stone = rc->GetStringValue(K::require_evolve_stone);
    ItemManager::time_offline_free_spin = i(K::time_offline_free_spin);
    ItemManager::on_off_review = 0;
    const int days = ItemManager::GetDayTotalPlay();
    ItemManager::daily_video_reward =
        rc->GetStringValue(days < 3 ? K::daily_video_reward_day123 : K::daily_video_reward);
    ItemManager::daily_video_number_stage = rc->GetStringValue(K::daily_video_number_stage);
    ItemManager::daily_quest_reward = rc->GetStringValue(
        days < 2 ? K::daily_quest_reward_day12 : (days <= 3 ? K::daily_quest_reward_day34 : K::daily_quest_reward_day5));
    if (ItemManager::rate_Slow_Motion == 0.0f) ItemManager::rate_Slow_Motion = 0.1f;
}

HomeController::FirstPopup HomeController::GoPopup() {
    if (DailyQuestManager::isGoSpin) return FirstPopup::Spin;
    if (DailyQuestManager::isGoInvite) return FirstPopup::Service;
    if (DailyQuestManager::isGoChest) return FirstPopup::SpinChest;
    return FirstPopup::None;
}

HomeController::FirstPopup HomeController::SuggestionOrOffer() {
    const int days = ItemManager::GetDayTotalPlay();
    if (GAMESTATE::isBestSale || ItemManager::countGoHome < 2 || days < 2) return FirstPopup::None;
    const int L = Level();
    auto unplayed = [](const std::string& key) { return Prefs::GetInt(key, 0) == 0; };
    if (L >= 12 && unplayed(GAMESTATE::FIRST_PLAY_PVP)) return FirstPopup::RecommendMulti;
    if (L >= 20) return unplayed(GAMESTATE::FIRST_PLAY_CLAN) ? FirstPopup::RecommendClan : FirstPopup::None;
    if (L >= 16) {
        if (GAMESTATE::isBossWorldGoing && unplayed(GAMESTATE::FIRST_PLAY_BOSSWORLD)) return FirstPopup::RecommendBossWorld;
        return GAMESTATE::GetEvent && unplayed(GAMESTATE::FIRST_PLAY_EVENT) ? FirstPopup::RecommendEvent : FirstPopup::None;
    }
    // The roll is drawn before the cool-down is asked, whatever the cool-down answers.
    const int r = engine::Random::Range(0, 100);
    if (!ItemManager::Instance()->CheckShowPopupInapp()) return FirstPopup::None;
    if (r < 30) {
        if (days == 1 && unplayed(GAMESTATE::STARTER_PACK_BUYED)) return FirstPopup::StarterPack;
        if (!ItemManager::isShowSaleSession && days <= 4 * ItemManager::day_starterpack) return FirstPopup::SalePack;
        return FirstPopup::None;
    }
    if (r == 30 && !ItemManager::isShowSubscription &&
        ItemManager::GetCountShowSub(ClientSubscriptionManager::showSubscription) <= 4) {
        return FirstPopup::Subscription;
    }
    return FirstPopup::None;
}

void HomeController::OpenFirstPopup(FirstPopup popup) {
    firstPopup = popup;
    switch (popup) {
        case FirstPopup::None: break;
        case FirstPopup::Spin:
            DailyQuestManager::isGoSpin = false;
            if (auto* p = SpinController::Instance()) p->Show();
            break;
        case FirstPopup::Service:
            DailyQuestManager::isGoInvite = false;
            if (auto* p = UIService::Instance()) p->Show();
            break;
        case FirstPopup::SpinChest:
            if (auto* p = SpinController::Instance()) p->Show();
            break;
        case FirstPopup::RecommendMulti:
        case FirstPopup::RecommendClan:
        case FirstPopup::RecommendBossWorld:
        case FirstPopup::RecommendEvent: {
            TypeRecommendPlay t = popup == FirstPopup::RecommendMulti ? TypeRecommendPlay::Multi
                                  : popup == FirstPopup::RecommendClan ? TypeRecommendPlay::Clan
                                  : popup == FirstPopup::RecommendBossWorld ? TypeRecommendPlay::BossWorld
                                                                            : TypeRecommendPlay::Event;
            if (auto* p = UIRecommendPlay::Instance()) p->Show(t);
            break;
        }
        case FirstPopup::StarterPack:
            if (auto* p = UIRecommendStartpack::Instance()) p->Show(ItemManager::GetStarterPackOnDay(), nullptr);
            break;
        case FirstPopup::SalePack: ActiveSalePack(true, true); break;
        case FirstPopup::Subscription:
            if (auto* p = UiSubscription::Instance()) p->Show(ClientSubscriptionManager::showSubscription, nullptr);
            break;
    }
}

void HomeController::Start() {
    VASKAnalyticManager::Instance()->FirstOpenReport();
    if (Prefs::GetInt("loadAds", 0) == 0) Invoke("LoadAds", 3.0f, [this] { LoadAds(); });
    Invoke("CheckSaveBacthData", 10.0f, [this] { CheckSaveBacthData(); });
    if (DecodeData::Get(GAMESTATE::CARD_SUPER_TIME, 0) == 0 && Level() > 11) DecodeData::Set(GAMESTATE::CARD_SUPER_TIME, 1);
    ItemManager::isSpecialDrone = false;
    ItemManager::isOneTimeOffer = false;
    ItemManager::firstStarterPrice = 3;
    ItemManager::firstCrystalPrice = 2;
    ItemManager::starterPackGroup = 2;
    CopyRemoteConfig();
    // No multiplayer or chat connection can be open in this build; nothing to drop.
    if (GAMESTATE::isPushNotification) {
        NotificationManager::CancelAll();
        NotificationManager::Instance()->PushNotification();
        GAMESTATE::isPushNotification = false;
    }
    spinVipPicture = ItemManager::combatPower > 150000;
    ItemManager::levelSpecial = 0;
    ItemManager::isSpecialMode = false;
    ItemManager::typeAds = ItemManager::TypeAds::BACKEND1;
    WaitScene::Instance()->HideLoading();
    ItemManager::isHome = true;
    ItemManager::isPassCampaign = false;
    VASKPlugins::CrossAdsManager::HideFloatAds();
    if (auto* sound = SoundManager::instance.get()) sound->PlayMenuMusicBg();
    if (!GAMESTATE::isCheckUpdate) {
        // The version request goes out once per run; the backend client answers ShowUpdate.
        GAMESTATE::isCheckUpdate = true;
    }
    if (txtLevelMax) txtLevelMax->SetText("Lv " + std::to_string(Level()));
    if (btnLeader) btnLeader->SetActive(NetworkReachability::IsReachable());
    CheckShowAvatar(true);
    CheckStartpackOrSale();

    FirstPopup go = GoPopup();
    if (go != FirstPopup::None) {
        OpenFirstPopup(go);
        return;
    }
    if (ItemManager::GetDayTotalPlay() > 4) {
        allowBestSale = true;
    } else if (btnFirsttime) {
        btnFirsttime->SetActive(true);
    }
    CheckGrateful();
    if (btnMail && Level() <= 9) btnMail->SetActive(false);
    ++ItemManager::countGoHome;
    OpenFirstPopup(SuggestionOrOffer());
    RepairDay();
    if (!Prefs::GetString("ClanName", "").empty()) DailyQuestManager::UpdateData(1, TypeDailyQuest::SOCIAL, 38);
    CheckNotifiQuest();
    CountDay();
}

void HomeController::RepairDay() {
    if (Prefs::GetInt("ResetTimeFukUser2702", 0) != 0) return;
    const DateTime now = TrustedNow();
    const int today = DayOfYear(now);
    if (today == Prefs::GetInt("DayNew", 0)) return;
    Prefs::SetInt("DayNew", today - 1);
    Prefs::SetInt("YearNew", now.Year());
    Prefs::SetInt("ResetTimeFukUser2702", 1);
}

void HomeController::CountDay() {
    const DateTime now = TrustedNow();
    const int today = DayOfYear(now);
    const int year = now.Year();
    if (Prefs::GetInt("DayNew", 0) == 0) {
        Prefs::SetInt("DayNew", today);
        Prefs::SetInt("YearNew", year);
        return;
    }
    if (year == Prefs::GetInt("YearNew", 0) + 1) {
        Prefs::SetInt("DayNew", 0);
        Prefs::SetInt("YearNew", year);
    }
    dayReturn = Prefs::GetInt("DayReturn", 0);
    int count = Prefs::GetInt("AllDayReturn", 0);
    if (Level() <= 2 || year < Prefs::GetInt("YearNew", 0)) {
        ItemManager::isCheckRentGun = true;
        return;
    }
    const int dayNew = Prefs::GetInt("DayNew", 0);
    if (dayReturn != 0 && dayNew >= today) {
        ItemManager::isCheckRentGun = true;
        const bool gratefulDue = btnGrateful && btnGrateful->activeSelf() && !GAMESTATE::isBestSale &&
                                 ItemManager::countGoHome == 1 && DecodeData::Get(GAMESTATE::FIRST_BUY_INAPP, 0) == 1 &&
                                 ItemManager::on_off_grateful == 1;
        if (gratefulDue) {
            bool show = Prefs::GetInt("ShowGrateful", 0) != 1 ||
                        ItemManager::ReadTimestamp("CountDownGrateful", now) - now > TimeSpan{};
            if (show) {
                if (auto* p = UIGrateful::Instance()) p->Show();
            }
        }
        return;
    }
    if (today == dayNew + 1) {
        ItemManager::isCheckRentGun = false;
        ++count;
    } else {
        count = 0;
    }
    dayReturn = dayReturn < 28 ? dayReturn + 1 : 1;
    if (auto* p = UIDailyGiftNew::Instance()) p->Show(dayReturn, false);
    Prefs::SetInt("DayNew", today);
    Prefs::SetInt("DayReturn", dayReturn);
    Prefs::SetInt("ActiveDay", Prefs::GetInt("ActiveDay", 0) + 1);
    Prefs::SetInt("AllDayReturn", count);
    Prefs::SetInt("IsNewDailyQuest1", 0);
    CheckNotifiQuest();
}

void HomeController::Update() {
    if (allowBestSale && !ItemManager::isShowDailyGift) {
        allowBestSale = false;
        StartCoroutine(WaitCheckBestSale());
    }
}

engine::Routine HomeController::WaitCheckBestSale() {
    co_await engine::WaitForSeconds{2.0f};
    if (GAMESTATE::isBestSale) {
        if (GAMESTATE::dataBestSale && GAMESTATE::dataBestSale->type == 6) ItemManager::packBestSaling = 6;
        if (ItemManager::packBestSaling != 0) Prefs::SetInt("ItemSale", 0);
        if (!ItemManager::isBestSaleShowed && ItemManager::Instance()->CheckShowPopupInapp()) {
            if (auto* p = UIBestSale::Instance()) p->Show(ItemManager::packBestSaling, nullptr);
        }
        if (btnFirsttime) btnFirsttime->SetActive(false);
        // TODO(currency bar): GoldInapp.ActiveSpriteSale marks the sale once the bar has it.
    } else if (btnFirsttime) {
        btnFirsttime->SetActive(true);
    }
}

void HomeController::LoadAds() { Prefs::SetInt("loadAds", 1); }

void HomeController::CheckSaveBacthData() { SyncGameManager::Instance()->SaveBatchData(); }

void HomeController::ShowUpdate(bool needUpdate, const std::string& message) {
    // TODO(new-version popup): PopupUpdate.Show(message) once the shell has it.
    if (needUpdate) engine::Log::Info("Home: a new version is available: " + message);
}
