/*
 * Runs the hangar's home screen, from its opening to the buttons that lead away from it. Start
 * copies the remote settings into ItemManager's statics first, because the later choice of offers,
 * popups and buttons reads them there. It then opens at most one first popup, and goes on to the
 * daily quests and the day count only when no other screen had asked for a popup. The best sale
 * comes later, through a flag that Update turns into a coroutine. Other screens exchange state
 * with this one through statics and stored preferences, so values are set before a scene is
 * loaded.
 */
#include "hangar/HomeController.h"

#include "backend/identity/BackendIdentity.h"

#include "backend/PeyroRequestBehaviour.h"
#include "backend/RequestMananger.h"

#include <algorithm>
#include <iterator>

#include "services/LeaderboardQueries.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "social/SocialHooks.h"
#include "social/UIInputName.h"
#include "framework/time/AsynDateTime.h"
#include "round/GameManager.h"
#include "services/IronSourceManager.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/dialogs/UIWating.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/NetworkReachability.h"
#include "framework/time/TimeFromToGoogle.h"
#include "services/FirebaseManager.h"
#include "hangar/HangarPrompts.h"
#include "hangar/HangarUi.h"
#include "hangar/hooks/ChatPanel.h"
#include "hangar/hooks/PvPScreens.h"
#include "hangar/UpgradeWP.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/HomeOffers.h"
#include "liveops/SpinController.h"
#include "liveops/UIRewardAll.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/cloudsave/SyncGameManager.h"
#include "services/AnalysticManager.h"
#include "services/CrossAdsManager.h"
#include "services/FBManager.h"
#include "services/FBRemoteConfigManager.h"
#include "services/NotificationManager.h"
#include "services/VASKAnalyticManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using engine::Prefs;
using K = RemoteConfigKey;

int Level() { return DecodeData::Get(GAMESTATE::LEVEL, 0); }

int DayOfYear(const DateTime& t) { return t.Parts().dayOfYear; }

// The offer corner's picture for each stored sale pack. A ticket or card sale shows its icon
// picture; a ship sale shows the ship of its slot in the ship lists. Packs not listed leave
// the picture as it was and hide the icon.
struct SaleIcon {
    int sale;
    const char* offerPicture;
    bool showsIcon;
    const char* iconPicture;  // nullptr: the icon picture stays (or comes from the ship slot)
    int shipSlot;             // -1: not a ship sale
};
// The rows need no order, because SetIconSale scans for the number. It stops at the first match,
// so a number should appear only once.
constexpr SaleIcon kSaleIcons[] = {
    {0, "sprSalePack", false, nullptr, -1},      {1, "sprSalePack", false, nullptr, -1},
    {2, "sprSalePack", false, nullptr, -1},      {3, "sprSalePack", false, nullptr, -1},
    {9, "sprSalePack", false, nullptr, -1},      {11, "sprSalePack", false, nullptr, -1},
    {14, "sprSalePack", false, nullptr, -1},     {15, "sprSalePack", false, nullptr, -1},
    {17, "sprSalePack", false, nullptr, -1},     {10, "sprSaleGold", false, nullptr, -1},
    {27, "sprSaleGold", false, nullptr, -1},     {28, "sprSaleGold", false, nullptr, -1},
    {12, "sprSaleCrystal", false, nullptr, -1},  {4, "sprSaleTicket", true, "sprTicket", -1},
    {18, "sprSaleTicket", true, "sprCardDamage", -1}, {21, "sprSaleTicket", true, "sprCardPower", -1},
    {24, "sprSaleTicket", true, "sprCardSuper", -1},  {5, "sprSaleShip", true, nullptr, 0},
    {6, "sprSaleShip", true, nullptr, 1},        {7, "sprSaleShip", true, nullptr, 2},
    {8, "sprSaleShip", true, nullptr, 3},        {13, "sprSaleShip", true, nullptr, 4},
    {16, "sprSaleShip", true, nullptr, 5},
};

// Sales whose pack, once stored, also marks the currency bar.
constexpr int kCurrencyBarSales[] = {10, 12};

// The best-sale badge of each pack; outside the list no badge shows.
struct PackBadge {
    int pack;
    // Also the index into bestSaleBadges, so the enum's values and that array's slots have to stay
    // in step.
    HomeController::Badge badge;
};
// ShowBestSale goes through the list without stopping, so if a pack were listed twice the later
// row would win.
constexpr PackBadge kPackBadges[] = {
    {1, HomeController::BadgeCrystal},  {7, HomeController::BadgeCrystal},    {8, HomeController::BadgeCrystal},
    {9, HomeController::BadgeCrystal},  {10, HomeController::BadgeCrystal},   {2, HomeController::BadgeGold},
    {3, HomeController::BadgeTicket},   {4, HomeController::BadgeTerminator}, {5, HomeController::BadgeEpic},
    {6, HomeController::BadgeBall},
};
// Local days of the year (inclusive) when every best sale wears the Friday badge instead.
struct DayWindow {
    int first;
    int last;
};
constexpr DayWindow kFridayBadgeDays{326, 329};
// The pack whose badge comes with the upgrade screen's sale ship.
constexpr int kTerminatorPack = 4;

// Pack 1's stand-in for each in-app spending group; other groups keep pack 1.
struct GroupPack {
    int group;
    int pack;
};
// The row {2, 1} gives the same result as having no row for group 2.
constexpr GroupPack kGroupFirstPack[] = {{1, 7}, {2, 1}, {3, 10}, {4, 9}};

// A best-sale pack counts as running while this many whole days (inclusive) are left.
constexpr DayWindow kBestSaleRunningDaysLeft{2, 19};

// The clock for the day count, the sale date and the grateful countdown. Best-sale windows read
// TimeFromToGoogle instead, and the Friday badge reads the device's clock, so don't mix them
// within one comparison.
DateTime TrustedNow() { return ItemManager::Now(); }

// Widgets are optional here: an empty reference is skipped, so callers need no check of their own.
void Show(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
// An empty reference counts as hidden, so CountDay's grateful popup needs the button to exist.
bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeSelf(); }

void HideWaiting() {
    if (auto* waiting = UIWating::Current()) waiting->Hide(nullptr, "");
}

}  // namespace

// Has to run before CheckStartpackOrSale, CheckGrateful, SuggestionOrOffer and ActiveSalePack,
// which use day_starterpack, on_off_grateful and rate_sale_or_normal. Called after them, it would
// leave them working with the values from before this opening.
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
    // Set to a constant, unlike its neighbours, which come from the remote settings.
    ItemManager::on_off_review = 0;
    // The reward texts depend on the days played. A count of 2 takes daily_video_reward_day123 and
    // daily_quest_reward_day34; a count of 3 moves to the plain daily_video_reward but keeps the
    // day34 quests; from 4 on the quests use daily_quest_reward_day5.
    const int days = ItemManager::GetDayTotalPlay();
    ItemManager::daily_video_reward =
        rc->GetStringValue(days < 3 ? K::daily_video_reward_day123 : K::daily_video_reward);
    ItemManager::daily_video_number_stage = rc->GetStringValue(K::daily_video_number_stage);
    ItemManager::daily_quest_reward = rc->GetStringValue(
        days < 2 ? K::daily_quest_reward_day12 : (days <= 3 ? K::daily_quest_reward_day34 : K::daily_quest_reward_day5));
    // A ratio of exactly 0 is replaced, so readers of the ratio don't get a zero from the remote
    // settings.
    if (ItemManager::rate_Slow_Motion == 0.0f) ItemManager::rate_Slow_Motion = 0.1f;
}

// Turns the flags that other screens leave behind into a popup for Home. The order of the tests is
// the priority: with isGoSpin and isGoInvite both set, the spin opens now and only its flag is
// cleared, so the invite waits for the next opening.
HomeController::FirstPopup HomeController::GoPopup() {
    if (DailyQuestManager::isGoSpin) return FirstPopup::Spin;
    if (DailyQuestManager::isGoInvite) return FirstPopup::Service;
    if (DailyQuestManager::isGoChest) return FirstPopup::SpinChest;
    return FirstPopup::None;
}

// Chooses what to offer when no popup was asked for, and leaves the opening to OpenFirstPopup.
// Modes the player has not tried yet come first, at level 12, 16 and 20; below 16 a random roll
// may lead to a sale or the subscription.
HomeController::FirstPopup HomeController::SuggestionOrOffer() {
    const int days = ItemManager::GetDayTotalPlay();
    // Start raises countGoHome just before this call, so a count of 1 already includes the current
    // opening and is turned away, while 2 passes.
    if (GAMESTATE::isBestSale || ItemManager::countGoHome < 2 || days < 2) return FirstPopup::None;
    const int L = Level();
    auto unplayed = [](const std::string& key) { return Prefs::GetInt(key, 0) == 0; };
    // Tested ahead of the higher levels, so a level 25 player who has never played PvP is sent
    // there before the clan.
    if (L >= 12 && unplayed(GAMESTATE::FIRST_PLAY_PVP)) return FirstPopup::RecommendMulti;
    // Players from level 20 on always leave here and don't reach the roll for sales.
    if (L >= 20) return unplayed(GAMESTATE::FIRST_PLAY_CLAN) ? FirstPopup::RecommendClan : FirstPopup::None;
    // Levels 16 to 19 also end in this block. The boss world goes before the event, and each is
    // suggested only while its own flag says it is on.
    if (L >= 16) {
        if (GAMESTATE::isBossWorldGoing && unplayed(GAMESTATE::FIRST_PLAY_BOSSWORLD)) return FirstPopup::RecommendBossWorld;
        return GAMESTATE::GetEvent && unplayed(GAMESTATE::FIRST_PLAY_EVENT) ? FirstPopup::RecommendEvent : FirstPopup::None;
    }
    // The roll is drawn before the cool-down is asked, whatever the cool-down answers.
    const int r = engine::Random::Range(0, 100);
    if (!ItemManager::Instance()->CheckShowPopupInapp()) return FirstPopup::None;
    // Rolls below 30 are for packs, 30 alone is for the subscription, and higher rolls offer
    // nothing. With day_starterpack at 2, the sale pack can come up until the day count passes 8.
    if (r < 30) {
        if (days == 1 && unplayed(GAMESTATE::STARTER_PACK_BUYED)) return FirstPopup::StarterPack;
        if (!ItemManager::isShowSaleSession && days <= 4 * ItemManager::day_starterpack) return FirstPopup::SalePack;
        return FirstPopup::None;
    }
    if (r == 30 && !ItemManager::isShowSubscription &&
        ItemManager::GetCountShowSub(static_cast<int>(ClientSubscriptionManager::showSubscription)) <= 4) {
        return FirstPopup::Subscription;
    }
    return FirstPopup::None;
}

// Opens the chosen popup and keeps the choice in firstPopup. The choice is kept even when the
// popup's Instance gives null and nothing appears.
void HomeController::OpenFirstPopup(FirstPopup popup) {
    firstPopup = popup;
    switch (popup) {
        case FirstPopup::None: break;
        case FirstPopup::Spin:
            // Cleared as the request is served, so the next opening of Home does not bring the
            // spin up again.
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
            // Event is the fallback of this chain. A new recommend value added to the labels above
            // needs its own test here, or it would open the event's suggestion.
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
        // ActiveSalePack applies its own checks on level, show count and cool-down, so this choice
        // can still end without a dialog.
        case FirstPopup::SalePack: ActiveSalePack(true, true); break;
        case FirstPopup::Subscription:
            if (auto* p = UiSubscription::Instance()) p->Show(static_cast<int>(ClientSubscriptionManager::showSubscription), nullptr);
            break;
    }
}

// Opens Home in an order that matters: settings first, then connections closed, widgets filled and
// buttons wired, and the popup decision after that. A popup asked for by another screen ends the
// method early; such an opening is not added to countGoHome, and its offers, quest refresh and day
// count are left to a later one.
void HomeController::Start() {
    auto* analytics = AnalysticManager::Instance();
    analytics->SetPropertiesUser();
    // The last two properties of the batch.
    analytics->DaylastPlay();
    analytics->SetTryUserProperties();
    VASKAnalyticManager::Instance()->FirstOpenReport();
    // LoadAds only stores the flag tested here, so once the timer has fired, later openings no
    // longer set it.
    if (Prefs::GetInt(stored_keys::LOAD_ADS, 0) == 0) Invoke("LoadAds", 3.0f, [this] { LoadAds(); });
    Invoke("CheckSaveBacthData", 10.0f, [this] { CheckSaveBacthData(); });
    // From level 12 on, a stored 0 becomes 1; any other value is kept.
    if (DecodeData::Get(GAMESTATE::CARD_SUPER_TIME, 0) == 0 && Level() > 11) DecodeData::Set(GAMESTATE::CARD_SUPER_TIME, 1);
    ItemManager::isSpecialDrone = false;
    ItemManager::isOneTimeOffer = false;
    ItemManager::firstStarterPrice = 3;
    ItemManager::firstCrystalPrice = 2;
    ItemManager::starterPackGroup = 2;
    CopyRemoteConfig();
    // A round may have left either connection open.
    pvp_screens::disconnect();
    chat_panel::disconnect();
    DailyQuestManager::CheckTimePlay();
    // Old notifications are cancelled before new ones are pushed, so they don't pile up. Clearing
    // the flag keeps later openings from repeating this until it is set again.
    if (GAMESTATE::isPushNotification) {
        NotificationManager::CancelAll();
        NotificationManager::Instance()->PushNotification();
        GAMESTATE::isPushNotification = false;
    }
    // The VIP picture needs more than 150000; exactly 150000 still gets the normal one.
    if (engine::Image* spin = imgSpin.get()) spin->SetSprite(ItemManager::combatPower > 150000 ? "sprSpinVip" : "sprSpin");
    ItemManager::levelSpecial = 0;
    ItemManager::isSpecialMode = false;
    ItemManager::typeAds = ItemManager::TypeAds::BACKEND1;
    WaitScene::Instance()->HideLoading();
    {
        // The two board queries are components and need an object to live on. ClickLeaderboard
        // uses them later and goes straight to the board scene if either is null.
        auto* holder = engine::GameObject::Create("LeaderboardQueries");
        dataLeaderBoardGlobal = holder->AddComponent<TestQueryLeaderboard>();
        dataLeaderBoardCountry = holder->AddComponent<TestQueryLeaderboardCountry>();
    }
    ItemManager::isHome = true;
    ItemManager::isPassCampaign = false;
    VASKPlugins::CrossAdsManager::HideFloatAds();
    // The manager is made here when no scene placed one: the menu tune starts as Home shows.
    SoundManager::Instance()->PlayMenuMusicBg();
    WireButtons();
    if (!GAMESTATE::isCheckUpdate) {
        // Once per run; only a successful answer reaches ShowUpdate.
        GAMESTATE::isCheckUpdate = true;
        // The version check is an optional hook. Its answer may arrive after Home has been left,
        // so the callback tests its reference before it touches the controller.
        if (checkVersionUpdate) {
            engine::Ref<HomeController> self(this);
            checkVersionUpdate([self](bool needUpdate, const std::string& message) {
                if (self) self->ShowUpdate(needUpdate, message);
            });
        }
    }
    if (txtLevelMax) txtLevelMax->SetText("Lv " + std::to_string(Level()));
    Show(btnLeader, NetworkReachability::IsReachable());
    SetAvatarFB();
    CheckShowAvatar(true);
    CheckStartpackOrSale();

    FirstPopup go = GoPopup();
    if (go != FirstPopup::None) {
        OpenFirstPopup(go);
        return;
    }
    // Above a day count of 4 the best sale is armed and Update takes over; up to 4 the first-time
    // button shows at once.
    if (ItemManager::GetDayTotalPlay() > 4) {
        allowBestSale = true;
    } else {
        Show(btnFirsttime, true);
    }
    CheckGrateful();
    // Has to follow CheckGrateful, which may switch the mail button on; here it is hidden again
    // for levels up to 9.
    if (btnMail && Level() <= 9) btnMail->SetActive(false);
    // Raised before SuggestionOrOffer and CountDay, because both read the count with this opening
    // included.
    ++ItemManager::countGoHome;
    OpenFirstPopup(SuggestionOrOffer());
    // Must come before CountDay, which compares today with the stored day that this call may
    // rewrite.
    RepairDay();
    DailyQuestManager::ActiveDailyQuest();
    DailyQuestManager::SavePrefCurrent();
    if (!Prefs::GetString(stored_keys::CLAN_NAME, "").empty()) DailyQuestManager::UpdateData(1, TypeDailyQuest::SOCIAL, 38);
    CheckNotifiQuest();
    CountDay();
}

// Puts the stored day one behind today, a single time, so that CountDay takes the last visit for
// yesterday's. With 40 stored and today 57 it stores 56, and CountDay can then extend the streak
// instead of resetting it. If the stored day is already today, the flag stays unset and a later
// opening tries again.
void HomeController::RepairDay() {
    if (Prefs::GetInt(stored_keys::RESET_TIME_FUK_USER2702, 0) != 0) return;
    const DateTime now = TrustedNow();
    const int today = DayOfYear(now);
    if (today == Prefs::GetInt(stored_keys::DAY_NEW, 0)) return;
    Prefs::SetInt(stored_keys::DAY_NEW, today - 1);
    Prefs::SetInt(stored_keys::YEAR_NEW, now.Year());
    Prefs::SetInt(stored_keys::RESET_TIME_FUK_USER2702, 1);
}

// Settles once a day what a returning player gets: the gift's place in its cycle of 28, the streak
// of consecutive days and the total of active days. An opening on a day already counted leaves in
// the middle, where it may bring up the grateful popup; a new day runs to the end.
void HomeController::CountDay() {
    const DateTime now = TrustedNow();
    const int today = DayOfYear(now);
    const int year = now.Year();
    // 0 means that no day is stored yet: today becomes the starting point and this opening gives
    // no gift.
    if (Prefs::GetInt(stored_keys::DAY_NEW, 0) == 0) {
        Prefs::SetInt(stored_keys::DAY_NEW, today);
        Prefs::SetInt(stored_keys::YEAR_NEW, year);
        return;
    }
    // Day numbers start again at 1 in a new year, so the stored day becomes 0. On day 1 the test
    // for dayNew + 1 then holds and the streak goes on; on day 5 it fails and the streak restarts.
    if (year == Prefs::GetInt(stored_keys::YEAR_NEW, 0) + 1) {
        Prefs::SetInt(stored_keys::DAY_NEW, 0);
        Prefs::SetInt(stored_keys::YEAR_NEW, year);
    }
    dayReturn = Prefs::GetInt(stored_keys::DAY_RETURN, 0);
    int count = Prefs::GetInt(stored_keys::ALL_DAY_RETURN, 0);
    // No day is counted up to level 2, or while the clock shows an earlier year than the stored
    // one. DAY_RETURN keeps its value, so the gift cycle does not move.
    if (Level() <= 2 || year < Prefs::GetInt(stored_keys::YEAR_NEW, 0)) {
        ItemManager::isCheckRentGun = true;
        return;
    }
    const int dayNew = Prefs::GetInt(stored_keys::DAY_NEW, 0);
    // The >= also covers a clock that went back: with 120 stored and today 118, nothing is counted
    // again. The dayReturn test lets a profile that has had no gift yet go on to its first one,
    // even on the stored day.
    if (dayReturn != 0 && dayNew >= today) {
        ItemManager::isCheckRentGun = true;
        DailyQuestManager::GetCurrentValue();
        DailyQuestManager::SavePrefCurrent();
        // CheckGrateful hides the button earlier in Start when the offer is over, and Shown picks
        // that up here.
        const bool gratefulDue = Shown(btnGrateful) && !GAMESTATE::isBestSale &&
                                 ItemManager::countGoHome == 1 && DecodeData::Get(GAMESTATE::FIRST_BUY_INAPP, 0) == 1 &&
                                 ItemManager::on_off_grateful == 1;
        if (gratefulDue) {
            // The countdown matters only once SHOW_GRATEFUL is 1; until then the popup may open
            // without it being read.
            bool show = Prefs::GetInt(stored_keys::SHOW_GRATEFUL, 0) != 1 ||
                        ItemManager::ReadTimestamp(stored_keys::COUNT_DOWN_GRATEFUL, now) - now > TimeSpan{};
            if (show) {
                if (auto* p = UIGrateful::Instance()) p->Show();
            }
        }
        if (auto* reward = UIRewardAll::instance.get()) reward->ShowRewardSubscription();
        return;
    }
    // Only the very next day extends the streak: with 100 stored, day 101 adds one and day 103
    // sets it back to 0.
    if (today == dayNew + 1) {
        ItemManager::isCheckRentGun = false;
        ++count;
    } else {
        count = 0;
    }
    // Runs from 1 to 28 and starts over: 27 gives 28, and 28 gives 1. Unlike the streak, it is not
    // reset by missed days.
    dayReturn = dayReturn < 28 ? dayReturn + 1 : 1;
    if (auto* p = UIDailyGiftNew::Instance()) p->Show(dayReturn, false);
    // Written only now, since the tests above needed the old day. Together with a dayReturn above
    // 0 it sends later openings today into the branch for a day already counted.
    Prefs::SetInt(stored_keys::DAY_NEW, today);
    Prefs::SetInt(stored_keys::DAY_RETURN, dayReturn);
    Prefs::AddInt(stored_keys::ACTIVE_DAY, 1);
    Prefs::SetInt(stored_keys::ALL_DAY_RETURN, count);
    FBManager::PutEventFB("AllDayReturn", count);
    FBManager::PutEventFB("DayReturn", dayReturn);
    FBManager::PutEventFB("ActiveDay", Prefs::GetInt(stored_keys::ACTIVE_DAY, 0));
    // Start activated the quests before the new day was recorded, so they are activated, saved and
    // checked for a notice once more.
    Prefs::SetInt(stored_keys::IS_NEW_DAILY_QUEST1, 0);
    DailyQuestManager::ActiveDailyQuest();
    DailyQuestManager::SavePrefCurrent();
    CheckNotifiQuest();
}

// Holds the best sale back while the daily gift is showing. Clearing allowBestSale as the
// coroutine starts keeps the following frames from starting it again.
void HomeController::Update() {
    if (allowBestSale && !ItemManager::isShowDailyGift) {
        allowBestSale = false;
        StartCoroutine(WaitCheckBestSale());
    }
}

// After two seconds, puts the best sale in the offer corner, or the first-time button when no best
// sale is on. CheckBestSalePack has to run before ShowBestSale, because it sets the packBestSaling
// that is then shown.
engine::Routine HomeController::WaitCheckBestSale() {
    co_await engine::WaitForSeconds{2.0f};
    if (GAMESTATE::isBestSale) {
        // Without sale data the type is 0, which CheckBestSalePack has no case for, so
        // packBestSaling keeps its earlier value.
        const int type = GAMESTATE::dataBestSale ? GAMESTATE::dataBestSale->type : 0;
        // Type 6 names its pack directly and skips the search through the others.
        if (type == 6) {
            ShowBestSale(6);
            ItemManager::packBestSaling = 6;
        } else {
            CheckBestSalePack(type);
            ShowBestSale(ItemManager::packBestSaling);
        }
        // The best sale takes over the corner, so the number of the stored sale pack goes back to
        // 0.
        if (ItemManager::packBestSaling != 0) Prefs::SetInt(stored_keys::ITEM_SALE, 0);
        if (!ItemManager::isBestSaleShowed && ItemManager::Instance()->CheckShowPopupInapp()) {
            if (auto* p = UIBestSale::Instance()) p->Show(ItemManager::packBestSaling, nullptr);
        }
        Show(btnFirsttime, false);
        GoldInapp::ActiveSpriteSale();
    } else {
        Show(btnFirsttime, true);
    }
}

void HomeController::LoadAds() { Prefs::SetInt(stored_keys::LOAD_ADS, 1); }

void HomeController::CheckSaveBacthData() { SyncGameManager::Instance()->SaveBatchData(); }

void HomeController::ShowUpdate(bool needUpdate, const std::string& message) {
    if (!needUpdate) return;
    if (auto* p = PopupUpdate::Instance()) p->Show(message);
}

// --- offer corner ---

void HomeController::CheckStartpackOrSale() {
    // The starter pack lasts up to four times day_starterpack: with 3, a day count of 12 still
    // offers it and 13 turns to the sale. A purchase ends it earlier.
    const int days = ItemManager::GetDayTotalPlay();
    // The remote setting decides what counts as bought: when it is not 0, a VIP level above 0
    // does; otherwise only the starter pack's own mark does.
    const bool bought = ItemManager::check_vip_for_starterpack != 0 ? DecodeData::Get(GAMESTATE::VIP, 0) > 0
                                                                     : Prefs::GetInt(GAMESTATE::STARTER_PACK_BUYED, 0) == 1;
    if (days > 4 * ItemManager::day_starterpack || bought) {
        isStart = false;
        SetIconSale();
        if (txtFirsttime) txtFirsttime->SetText(screenkit::Localize("title_sale"));
    } else {
        // ClickStartpack reads isStart, so the button opens the kind of offer its title names.
        isStart = true;
        if (txtFirsttime) txtFirsttime->SetText(screenkit::Localize("title_firsttime"));
    }
}

// Resets the icon and the ship first, because the rows differ in what they set and parts of an
// earlier sale could stay on screen. With sale 6 stored the slot is 1, which gives listSprShip1
// and listShipSale1; with nothing stored, sale 0 gives the plain pack without an icon.
void HomeController::SetIconSale() {
    Show(iconShip, false);
    ShowSaleShip("sprShipDefault", false);
    const int sale = Prefs::GetInt(stored_keys::ITEM_SALE, 0);
    const auto* row = std::find_if(std::begin(kSaleIcons), std::end(kSaleIcons),
                                   [sale](const SaleIcon& r) { return r.sale == sale; });
    if (row == std::end(kSaleIcons)) return;
    if (engine::Image* offer = imgOffer.get()) offer->SetSprite(row->offerPicture);
    Show(iconShip, row->showsIcon);
    engine::Image* icon = imgIconShip.get();
    if (row->iconPicture && icon) icon->SetSprite(row->iconPicture);
    if (row->shipSlot >= 0) {
        if (icon) icon->SetSprite("listSprShip" + std::to_string(row->shipSlot));
        ShowSaleShip("listShipSale" + std::to_string(row->shipSlot), true);
    }
}

void HomeController::ShowSaleShip(const std::string& picture, bool onSale) {
    if (engine::Image* ship = imgShipSale.get()) ship->SetSprite(picture);
    // The upgrade button wears its sale mark while a ship is on sale; nothing takes it off
    // again in the same opening.
    if (onSale) Show(upgradeSaleMark, true);
}

// Draws a sale pack, shows it now or stores it for the corner, and refreshes the corner. With
// isShowBackHome a shown sale is also marked for the session, which keeps SuggestionOrOffer from
// choosing another.
void HomeController::ActiveSalePack(bool isShowBackHome, bool isShowNow) {
    ++salePackActivations;
    // These marks are cleared on each call, even when the method then returns early because a best
    // sale is on.
    for (int i = 1; i <= 6; ++i) Prefs::SetInt(stored_keys::X2_INAPP + std::to_string(i), 0);
    Prefs::SetInt(stored_keys::X2_CRYSTAL, 0);
    if (ItemManager::GetDayTotalPlay() > 3 && GAMESTATE::isBestSale) return;
    if (Level() > 3) {
        ItemManager::showedPack = ItemManager::GetSalePackRandom();
        // A pack with a show count above 2 is neither shown nor stored, and no other pack is drawn
        // in its place.
        if (ItemManager::GetCountSaleShow(static_cast<int>(ItemManager::showedPack)) <= 2) {
            if (isShowNow) {
                if (ItemManager::Instance()->CheckShowPopupInapp()) {
                    if (isShowBackHome) ItemManager::isShowSaleSession = true;
                    // With rate_sale_or_normal at 40, a roll of 39 passes true to the dialog and a
                    // roll of 40 passes false.
                    const int r = engine::Random::Range(0, 100);
                    if (auto* d = DialogSaleItem::Instance()) d->ShowRandom([] {}, r < ItemManager::rate_sale_or_normal);
                    if (ItemManager::showedPack != SalePackType::X2InappCrystal) {
                        ItemManager::SetCountSaleShow(static_cast<int>(ItemManager::showedPack), false);
                    }
                }
            } else {
                Prefs::SetInt(stored_keys::ITEM_SALE, static_cast<int>(ItemManager::showedPack));
                Prefs::SetInt(stored_keys::TIME_SALE, DayOfYear(TrustedNow()));
            }
        }
    }
    const int sale = Prefs::GetInt(stored_keys::ITEM_SALE, 0);
    if (std::find(std::begin(kCurrencyBarSales), std::end(kCurrencyBarSales), sale) != std::end(kCurrencyBarSales)) {
        GoldInapp::ActiveSpriteSale();
    }
    CheckStartpackOrSale();
}

// Decides between the grateful button and the mail button, showing exactly one of them. Unless
// FIRST_BUY_INAPP, on_off_grateful and SHOW_GRATEFUL are all 1, it leaves both as they are.
void HomeController::CheckGrateful() {
    if (DecodeData::Get(GAMESTATE::FIRST_BUY_INAPP, 0) != 1 || ItemManager::on_off_grateful != 1 ||
        Prefs::GetInt(stored_keys::SHOW_GRATEFUL, 0) != 1) {
        return;
    }
    const DateTime now = TrustedNow();
    const TimeSpan remaining = ItemManager::ReadTimestamp(stored_keys::COUNT_DOWN_GRATEFUL, now) - now;
    const bool allClaimed = Prefs::GetInt(stored_keys::CLAIM_GRATEFUL1, 0) == 1 && Prefs::GetInt(stored_keys::CLAIM_GRATEFUL2, 0) == 1 &&
                            Prefs::GetInt(stored_keys::CLAIM_GRATEFUL3, 0) == 1;
    // The offer is over when no time remains, exactly zero included, or earlier once all three
    // gifts are claimed.
    const bool over = remaining <= TimeSpan{} || allClaimed;
    Show(btnGrateful, !over);
    Show(btnMail, over);
}

// CountDay may call this again after a new day's quests are set; it only switches the notice on
// and never off.
void HomeController::CheckNotifiQuest() {
    if (DailyQuestManager::GetNotifiCation()) Show(notiQuest, true);
}

// Without a signed-in account the avatar stays as it is. The download hook is optional, and it
// needs both a picture to fill and an id.
void HomeController::SetAvatarFB() {
    if (!FBManager::Instance()->isLogin) return;
    user = GAMESTATE::Us;
    // Until the player's own board record is built it carries no id; the signed-in account's id
    // is the same social id.
    if (user.k.empty()) user.k = GAMESTATE::user_id;
    if (user.n.empty()) user.n = GAMESTATE::name;
    if (downloadAvatar && imgAvatar && !user.k.empty()) downloadAvatar(imgAvatar.get(), user.k);
}

// The avatar frame and the back object swap places. ClickService, ClickSpin and ClickAvatar pass
// false before they open their popup.
void HomeController::CheckShowAvatar(bool isShow) {
    Show(backObj, !isShow);
    Show(avatarFrame, isShow);
}

// Compares days of the year, not hours. An end on day 130 seen on day 120 leaves 10 and counts as
// running; seen on day 129 it leaves 1 and does not, so CheckBestSalePack may pick the pack again.
bool HomeController::BestSaleRunning(int pack) {
    const DateTime now = TimeFromToGoogle::Instance()->UtcNow();
    const DateTime end = ItemManager::ReadTimestamp(stored_keys::TIME_BEST_SALE + std::to_string(pack), now);
    int left = DayOfYear(end) - DayOfYear(now);
    if (left < 0) left = 0;
    return left >= kBestSaleRunningDaysLeft.first && left <= kBestSaleRunningDaysLeft.last;
}

// Walks the packs from targetPack on, passing over those whose sale is running, and leaves the
// result in packBestSaling for ShowBestSale.
void HomeController::CheckBestSalePack(int targetPack) {
    // Clearing the pack's mark makes ShowBestSale write a fresh end time; otherwise the old one
    // would stay in force.
    auto settle = [](int pack) {
        ItemManager::packBestSaling = pack;
        Prefs::SetInt(stored_keys::SAVE_DAY_SALE + std::to_string(pack), 0);
    };
    // Each pass tests packs 1, 3, 4 and 5 in turn; five tests with every pack running settle
    // on pack 1.
    int n = targetPack;
    while (true) {
        switch (n) {
            case 1: {
                ++countCheck;
                // Pack 1 is also passed over when CheckCrystal(1500) holds, whatever its own sale
                // window says.
                if (BestSaleRunning(1) || GoldInapp::CheckCrystal(1500)) {
                    n = 2;
                    break;
                }
                const int group = ItemManager::GetGroupUserInapp();
                int pack = 1;
                for (const GroupPack& g : kGroupFirstPack) {
                    if (g.group == group) pack = g.pack;
                }
                return settle(pack);
            }
            // A walk that starts at 2 moves on to 3 without counting a test.
            case 2: n = 3; break;
            case 3:
                ++countCheck;
                if (!BestSaleRunning(3)) return settle(3);
                n = 4;
                break;
            case 4:
                ++countCheck;
                // Besides its sale window, pack 4 depends on the value stored for index 9: a 1
                // there passes it over.
                if (!BestSaleRunning(4) && DecodeData::Get(UpgradeWP::GetSpaceShipPrefsNew(9), 0) != 1) return settle(4);
                n = 5;
                break;
            case 5:
                ++countCheck;
                if (!BestSaleRunning(5)) return settle(5);
                // The count is compared only after pack 5. Coming from pack 1 with countCheck at 0
                // it is 4 here, so the walk goes round once more and ends at 8. This way out does
                // not clear the pack's mark, so a sale time already stored for pack 1 is kept.
                if (countCheck >= 5) {
                    ItemManager::packBestSaling = 1;
                    return;
                }
                n = 1;
                break;
            // Any number outside 1 to 5 changes nothing.
            default: return;
        }
    }
}

// Starts the pack's sale window if none is marked, picks the badge and swaps the first-time button
// for the best-sale one. Call it once per opening, because each call adds another click listener.
void HomeController::ShowBestSale(int targetPack) {
    const std::string n = std::to_string(targetPack);
    // The mark keeps the end time fixed between openings; without it, each one would push the end
    // further away.
    if (Prefs::GetInt(stored_keys::SAVE_DAY_SALE + n, 0) == 0) {
        // The number of days is widened to 64 bits before the multiplication, so the product can't
        // overflow an int. With timeCheckPack at 20 it adds 1728000 seconds.
        const DateTime end = TimeFromToGoogle::Instance()->UtcNow() + TimeSpan::FromWholeSeconds(int64_t{timeCheckPack} * 86400);
        ItemManager::WriteTimestamp(stored_keys::TIME_BEST_SALE + n, end);
        Prefs::SetInt(stored_keys::SAVE_DAY_SALE + n, 1);
    }
    // -1 stands for no badge. It has to be ruled out before the cast to size_t below, which would
    // turn it into a huge index.
    int badge = -1;
    const int localDay = DayOfYear(DateTime::DeviceNow());
    if (localDay >= kFridayBadgeDays.first && localDay <= kFridayBadgeDays.last) {
        badge = BadgeFriday;
    } else {
        for (const PackBadge& b : kPackBadges) {
            if (b.pack == targetPack) badge = b.badge;
        }
        // Belongs to the normal badge only: on the Friday days pack 4 leaves the sale ship alone.
        if (targetPack == kTerminatorPack) {
            ShowSaleShip("listShipSale5", true);
        }
    }
    if (badge >= 0) Show(bestSaleBadges[static_cast<size_t>(badge)], true);
    Show(btnFirsttime, false);
    Show(btnBestSale, true);
    if (btnBestSale) {
        engine::Ref<HomeController> self(this);
        btnBestSale->onClick.AddListener([self] { if (self) self->ClickBestSale(); });
    }
}

// --- buttons ---

void HomeController::WireButtons() {
    engine::Ref<HomeController> self(this);
    // Takes the handler as a member function pointer and skips a button the scene lacks. The
    // reference to the controller is tested at each click, not just when wiring.
    auto wire = [&self](const engine::Ref<engine::Button>& b, void (HomeController::*fn)()) {
        if (!b) return;
        b->onClick.AddListener([self, fn] { if (auto* h = self.get()) (h->*fn)(); });
    };
    wire(btnSingleplayer, &HomeController::ClickSingleplayer);
    wire(btnMultiplayer, &HomeController::ClickMultiplayer);
    wire(btnUpgrade, &HomeController::ClickUpgrade);
    wire(btnDailyTask, &HomeController::ClickDailyTask);
    wire(btnLeader, &HomeController::ClickLeaderboard);
    wire(btnService, &HomeController::ClickService);
    wire(btnClan, &HomeController::ClickClan);
    wire(btnVip, &HomeController::ClickVip);
    wire(btnFirsttime, &HomeController::ClickStartpack);
    wire(btnCard, &HomeController::ClickCard);
    wire(btnSpin, &HomeController::ClickSpin);
    wire(btnAvatar, &HomeController::ClickAvatar);
    // The crystal "+" opens the shop at its crystal tab, as the top bar's crystal button does: a
    // button that is drawn and does nothing would leave the shop out of reach from here.
    if (addCrystal) addCrystal->onClick.AddListener([] {
        // Stops at the first active bar, so one click opens the shop once even with several bars
        // present.
        for (GoldInapp* bar : engine::FindObjectsOfType<GoldInapp>()) {
            if (bar->isActiveAndEnabled()) return bar->ClickCrystal();
        }
    });
    wire(btnGrateful, &HomeController::ClickGrateful);
}

void HomeController::LeaveHome() { ItemManager::isHome = false; }

void HomeController::ClickSingleplayer() {
    chat_panel::disconnect();
    LeaveHome();
    PlayClickSound();
    WaitScene::Instance()->LoadScene(scene_names::kChoseLevel);
}

// LeaveHome waits for the connection check, so a refused click keeps isHome true. Chat is closed
// before the check, in either case.
void HomeController::ClickMultiplayer() {
    AsynDateTime::Instance()->AsynInternetTime(nullptr);
    IronSourceManager::Instance();
    ItemManager::isReplayPvP = false;
    PlayClickSound();
    chat_panel::disconnect();
    if (!social_hooks::checkConnection()) return;
    // The hub reads the random-ship window once per run before it opens.
    LeaveHome();
    pvp_screens::openHubFromHome();
}

void HomeController::ClickUpgrade() {
    LeaveHome();
    PlayClickSound();
    // Moves from 0 to 1 only; a value set earlier is kept.
    if (ItemManager::clickUpgradeHome == 0) ItemManager::clickUpgradeHome = 1;
    WaitScene::Instance()->LoadScene(scene_names::kUpgrade);
}

void HomeController::ClickDailyTask() {
    LeaveHome();
    PlayClickSound();
    WaitScene::Instance()->LoadScene(scene_names::kDailyTask);
}

// With GEttop30 on, the global list, the country list and the scene follow one another, each step
// started by the answer before it, while the waiting popup is up. Without the flag or either
// query, the scene loads at once.
void HomeController::ClickLeaderboard() {
    ItemManager::isLoginFBInvite = false;
    LeaveHome();
    PlayClickSound();
    if (!FirebaseManager::GEttop30 || !dataLeaderBoardGlobal || !dataLeaderBoardCountry) {
        WaitScene::Instance()->LoadScene(scene_names::kNewLeaderBoard);
        return;
    }
    // Reset for each try, since a failure left from an earlier one would make OnResultGlobal leave
    // the popup open.
    boardReadFailed_ = false;
    if (auto* waiting = UIWating::Instance()) waiting->Show();
    engine::Ref<HomeController> self(this);
    dataLeaderBoardGlobal->RequestLeaderBoardGlobal([self](bool ok) { if (self) self->OnResultGlobal(ok); },
                                                    [self](const std::string& e) { if (self) self->OnError(e); });
}

void HomeController::OnResultGlobal(bool resuft) {
    if (!resuft) {
        // An answer without a list would leave the waiting popup up for good; the player stays
        // here instead. A failed read has already closed it with its error.
        if (!boardReadFailed_) HideWaiting();
        return;
    }
    if (!dataLeaderBoardCountry) return HideWaiting();
    engine::Ref<HomeController> self(this);
    dataLeaderBoardCountry->RequestLeaderBoardCountry([self](bool ok) { if (self) self->OnResultCountry(ok); },
                                                      [self](const std::string& e) { if (self) self->OnError(e); });
}

// Ends the chain: the scene change is handed to the popup's Hide as its follow-up, or done
// directly when no popup is up.
void HomeController::OnResultCountry(bool resuft) {
    if (!resuft) return;
    if (auto* waiting = UIWating::Current()) {
        waiting->Hide([] { WaitScene::Instance()->LoadScene(scene_names::kNewLeaderBoard); }, "");
    } else {
        WaitScene::Instance()->LoadScene(scene_names::kNewLeaderBoard);
    }
}

// The mark is set first, so that a false result arriving afterwards leaves the popup to the error
// shown here.
void HomeController::OnError(const std::string& error) {
    boardReadFailed_ = true;
    if (auto* waiting = UIWating::Instance()) waiting->Hide(error, nullptr, "");
}

void HomeController::ClickService() {
    CheckShowAvatar(false);
    PlayClickSound();
    if (auto* p = UIService::Instance()) p->Show();
}

// Checks the connection, the clan switch, the level and the stored id in turn; the first one that
// is not met ends the click.
void HomeController::ClickClan() {
    PlayClickSound();
    if (!social_hooks::checkConnection()) return;
    if (!GAMESTATE::isClan) {
        hangar::ShowMessage(screenkit::Localize("msg_coming_soon"));
        return;
    }
    // Level 19 is refused and 20 gets in, so this limit and the "20" in the message have to change
    // together.
    if (Level() <= 19) {
        if (auto* d = DialogConfirm::Instance()) {
            d->Show(screenkit::Localize("msg_pass_x_lv_campaign_first", "20"), nullptr, nullptr, screenkit::Localize("clan_txt120"));
        }
        return;
    }
    const std::string id = Prefs::GetString(stored_keys::CURRENT_ID, "");
    if (id.empty()) {
        // A clan needs a name: the name entry makes the player's id, then the clan opens.
        if (auto* p = UIInputName::Instance()) {
            p->Show([] {
                // The server already knows this player by an id: the clan's requests must name
                // the player by it, or every check of the caller refuses them.
                if (const std::string known = BackendIdentity::PlayerId(); !known.empty()) {
                    Prefs::SetString(stored_keys::CURRENT_ID, known);
                    GAMESTATE::user_id = known;
                }
                PeyroRequestBehaviour::InitClan();
            });
        }
        return;
    }
    // Filled from the stored values before InitClan, so the statics hold the player's id and name
    // when the clan opens.
    GAMESTATE::user_id = id;
    GAMESTATE::name = Prefs::GetString(stored_keys::NAME_USER, "");
    chat_panel::disconnect();
    PeyroRequestBehaviour::InitClan();
}

void HomeController::ClickVip() {
    LeaveHome();
    PlayClickSound();
    WaitScene::Instance()->LoadScene(scene_names::kVip);
}

void HomeController::ClickStartpack() {
    PlayClickSound();
    if (isStart) {
        if (auto* p = UIRecommendStartpack::Instance()) p->Show(ItemManager::GetStarterPackOnDay(), nullptr);
        return;
    }
    const int sale = Prefs::GetInt(stored_keys::ITEM_SALE, 0);
    // A stored number outside 0 to maxPackSale - 1 opens nothing.
    if (sale >= 0 && sale < maxPackSale) {
        if (auto* d = DialogSaleItem::Instance()) d->Show(sale, true, nullptr);
    }
}

void HomeController::ClickCard() {
    LeaveHome();
    PlayClickSound();
    ItemManager::cardRecommend = engine::Random::Range(0, 10);
    WaitScene::Instance()->LoadScene(scene_names::kCard);
}

void HomeController::ClickSpin() {
    CheckShowAvatar(false);
    PlayClickSound();
    if (auto* p = SpinController::Instance()) p->Show();
}

void HomeController::ClickAvatar() {
    PlayClickSound();
    CheckShowAvatar(false);
    // The own record is only rebuilt when the boards are written, which a new or offline player
    // has not done yet: the card shows what this device holds now (level, combat power, name,
    // ships), not the record of the last board write.
    ItemManager::UpdateCP();
    // Built after UpdateCP, so the record is made from the refreshed combat power.
    GAMESTATE::Us = FirebaseManager::BuildPlayerRecord();
    user = GAMESTATE::Us;
    if (user.k.empty()) user.k = GAMESTATE::user_id;
    if (user.n.empty()) user.n = GAMESTATE::name;
    // With no avatar picture the card gets an empty sprite.
    const engine::SpriteRef avatar = imgAvatar ? imgAvatar->sprite() : engine::SpriteRef{};
    if (auto* p = UIFriendLeaderboard::Instance()) p->Show(user, avatar, true, "--", "--");
}

void HomeController::ClickGrateful() {
    PlayClickSound();
    if (auto* p = UIGrateful::Instance()) p->Show();
}

void HomeController::ClickBestSale() {
    PlayClickSound();
    if (auto* p = UIBestSale::Instance()) p->Show(ItemManager::packBestSaling, nullptr);
}

// Prepares a trial round in statics: level 0, start ship 0, ship 1 to try, and bomb type 1. They
// are set before LoadScene so that they are in place when the loading scene begins.
void HomeController::ClickTryNowBomb() {
    PlayClickSound();
    ItemManager::activeBoom = true;
    ItemManager::typeActiveBomb = 1;
    GameManager::levelScene = 0;
    ItemManager::startShip = 0;
    ItemManager::shipTryNow = 1;
    WaitScene::Instance()->LoadScene(scene_names::kLoading);
}

// The amount handed over is fixed at 20; the caller chooses only the kind of stone.
void HomeController::ClickAddStone(int typeStone) {
    PlayClickSound();
    ItemManager::SetEvolveStone(typeStone, 20);
}
