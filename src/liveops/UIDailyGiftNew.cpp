/*
 * Runs the 28-day gift calendar: it shows which days are claimed, pays the current day's gift with
 * the VIP extras, and builds the popup itself. Show draws the tiles in claiming or viewing mode; a
 * tap goes to ClickGetDailyGift, which resets the daily counters, sets the multiplier x2GiftVip9
 * and hands over to ShowReward. Days 1 to 27 are paid there and then shown in the reward popup,
 * with ShowPopupInapp leading on to the sale offers; day 28 has its own panel and leaves through
 * WaitHide. The static ItemManager flags isShowDailyGift and isRewardDailyGift mark a claim in
 * progress, and OnDestroy clears both.
 */
#include "liveops/UIDailyGiftNew.h"

#include <string>

#include "backend/PeyroRequestBehaviour.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ImageChange.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/localization/LocalizedText.h"
#include "framework/sound/SoundManager.h"
#include "hangar/HomeController.h"
#include "liveops/HomeOffers.h"
#include "liveops/UIRewardAll.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"
#include "services/FBManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

namespace k = stored_keys;
namespace rk = reward_kind;

// What one day of days 1 to 27 gives, and the reward-popup kind that shows it.
enum class GiftKind { Gold, Crystal, Power, Super, Shield, Boom, Life, Ship, NormalChest, EpicChest };
// The kind picks the payment in ShowReward and the picture in GiftPicture, while shownAs is just
// the number passed to the reward popup. For example {Ship, 2, 10, 4} pays 2 for ship 4 and is
// shown as kind 10.
struct DayGift {
    GiftKind kind;
    int amount;
    int shownAs;
    int ship = 0;  // the start ship of a token gift
};
// Indexed by day minus one, so entry 0 is day 1 and entry 26 is day 27. Amounts are the undoubled
// ones; ShowReward multiplies them by x2GiftVip9.
constexpr DayGift kDayGifts[27] = {
    {GiftKind::Gold, 1000, rk::GOLD},          {GiftKind::Power, 3, 3},
    {GiftKind::Super, 2, 4},                   {GiftKind::Crystal, 1, rk::CRYSTAL},
    {GiftKind::Ship, 2, 10, 4},                {GiftKind::Shield, 1, 5},
    {GiftKind::Crystal, 2, rk::CRYSTAL},       {GiftKind::Ship, 2, 11, 5},
    {GiftKind::Gold, 2000, rk::GOLD},          {GiftKind::Boom, 1, 7},
    {GiftKind::Life, 1, 6},                    {GiftKind::Ship, 2, 12, 6},
    {GiftKind::Super, 3, 4},                   {GiftKind::Crystal, 2, rk::CRYSTAL},
    {GiftKind::Shield, 2, 5},                  {GiftKind::Gold, 3000, rk::GOLD},
    {GiftKind::Ship, 2, 13, 7},                {GiftKind::Boom, 2, 7},
    {GiftKind::Life, 2, 6},                    {GiftKind::Ship, 2, 14, 8},
    {GiftKind::Crystal, 3, rk::CRYSTAL},       {GiftKind::NormalChest, 2, rk::NORMAL_CHEST},
    {GiftKind::Ship, 2, 15, 9},                {GiftKind::Gold, 5000, rk::GOLD},
    {GiftKind::Crystal, 4, rk::CRYSTAL},       {GiftKind::Ship, 2, 16, 10},
    {GiftKind::EpicChest, 2, rk::EPIC_CHEST},
};

// The VIP daily extras paid with every claimed day (not shown in the reward popup).
constexpr int kVipExtraGold = 1000;
// The VIP level from which the day's gift is paid twice. Start uses it for the x2 markers and
// ClickGetDailyGift for the multiplier, so marker and payment agree.
constexpr int kVipDoubleGift = 9;

// Day 28: the first the player lacks, in order; its stored key and the text of its panel.
struct Day28Row {
    UIDailyGiftNew::Day28 gift;
    const char* key;   // encoded; 1 = owned
    const char* text;  // a localisation key, or the plain name
    bool textIsKey;
};
// Row order matters twice: Day28Gift offers the first unowned row, and ShowReward uses the Day28
// value as the row index. A new prize needs the same position here and in the enum. The skin row
// has no key because its flag is stored under Skin11().
const Day28Row kDay28[] = {
    {UIDailyGiftNew::Day28::SkinShip1, nullptr, "Pulse Blast Gain", false},
    {UIDailyGiftNew::Day28::CardSlowEnemy, k::CARD_SLOW_ENEMY, "title_slowdown_bronze", true},
    {UIDailyGiftNew::Day28::CardSlowBullet, k::CARD_SLOW_BULLET, "title_bullet_slow_bronze", true},
    {UIDailyGiftNew::Day28::CardBombDamage, k::CARD_BOMB_DAME, "title_bombDamage_bronze", true},
};
// Paid once the skin and the three cards are all owned; a VIP 9 player gets 10 * 2 = 20.
constexpr int kDay28Crystals = 10;

// The stored key is built in one place so that the ownership check in Day28Gift and the grant in
// ShowReward use the same flag.
std::string Skin11() { return std::string(k::SKIN) + "11"; }

using screenkit::Localize;

}  // namespace

UIDailyGiftNew::Day28 UIDailyGiftNew::Day28Gift() {
    // The skin is the one day 28 grants, so its own flag decides both the tile and the grant.
    if (DecodeData::Get(Skin11(), 0) != 1) return Day28::SkinShip1;
    // With the skin owned, the first card whose flag is below 1 wins: slow enemy at 1 and slow
    // bullet at 0 gives CardSlowBullet. The null test skips the skin row, which was settled above.
    for (const Day28Row& row : kDay28) {
        if (row.key && DecodeData::Get(row.key, 0) < 1) return row.gift;
    }
    // Crystals leave no ownership flag, so a player who has everything gets them on every later
    // day 28.
    return Day28::Crystal10;
}

// The VIP lines are cumulative: level 7 lights V1, V2, V4 and V7 but not V8. They are set here
// once, and Update refreshes just the badge afterwards.
void UIDailyGiftNew::Start() {
    const int vip = ItemManager::vip;
    const auto mark = [](const engine::Ref<engine::GameObject>& o, bool on) {
        if (o) o->SetActive(on);
    };
    mark(vipObj, vip > 0);
    mark(contentV1, vip >= 1);
    mark(contentV2, vip >= 2);
    mark(contentV4, vip >= 4);
    mark(contentV7, vip >= 7);
    mark(contentV8, vip >= 8);
    for (const auto& marker : contentV9) mark(marker, vip >= kVipDoubleGift);
    if (vip > 0) {
        // x remembers the level the badge was drawn for, so that Update can tell when it has
        // changed.
        x = vip;
        if (ImageChange* badge = showVip.get()) badge->ChangeImageUI(vip, true);
    }
}

// Redraws the badge after the VIP level changes while the popup is alive. The comparison with x
// keeps this from happening on every frame, and a level of 0 or less leaves the old badge in
// place.
void UIDailyGiftNew::Update() {
    if (!isLocalVip || x == ItemManager::vip || ItemManager::vip <= 0) return;
    x = ItemManager::vip;
    if (ImageChange* badge = showVip.get()) badge->ChangeImageUI(x, true);
}

// Opens the calendar for a 1-based day. With isShowClose false it is a claim: today's tile can be
// tapped and there is no close button. With true it is a view with every tile locked.
void UIDailyGiftNew::Show(int day, bool isShowClose) {
    if (vipObj) vipObj->SetActive(ItemManager::vip > 0);
    // Worked out at each opening, because a prize gained since the last one moves day 28 on to the
    // next. The Day28 value doubles as the index into day28Previews, so their orders must match.
    day28Preview = Day28Gift();
    for (size_t i = 0; i < day28Previews.size(); ++i) {
        if (day28Previews[i]) day28Previews[i]->SetActive(static_cast<int>(day28Preview) == static_cast<int>(i));
    }
    dayReturn = day;
    claiming = !isShowClose;
    // Re-arms the claim; ClickGetDailyGift sets it on the first accepted tap and refuses later
    // ones.
    isGot = false;
    if (UIRewardAll* reward = UIRewardAll::instance.get()) reward->isAllowShowSub = claiming;
    // Only a claim raises the flag; viewing leaves it as it was.
    if (claiming) {
        ItemManager::isShowDailyGift = true;
        ItemManager::SetTimeReceiveCrystal(0);
    }
    // Tiles before today read as claimed; today's is the only one to tap while claiming (viewing
    // shows every tile up to today as claimed).
    const int today = claiming ? day - 1 : day;
    // Claiming day 5 gives today = 4: tiles 0 to 3 are dark, and tile 4 glows and can be tapped.
    // Viewing day 5 gives today = 5: tiles 0 to 4 are dark and tile 5 glows. Viewing day 28
    // darkens all tiles, and 28 % 28 = 0 puts the glow on day 1.
    for (int i = 0; i < kDays; ++i) {
        const size_t t = static_cast<size_t>(i);
        if (engine::Button* b = listDayBg[t].get()) b->SetInteractable(claiming && i == today);
        if (listBgBlack[t]) listBgBlack[t]->SetActive(i < today);
        // Viewing marks the tile whose gift comes next (day 1 again after day 28).
        const int next = day % kDays;
        if (listGlow[t]) listGlow[t]->SetActive(claiming ? i == today : i == next);
    }
    // Viewing has a close button; claiming is left by claiming, on today's tile or the claim
    // button under the calendar.
    if (btnClose) btnClose->gameObject()->SetActive(!claiming);
    if (btnClaim) btnClaim->gameObject()->SetActive(claiming);
    if (viewHint) viewHint->SetActive(!claiming);
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_DAILY_START);
    BasePopup::Show(nullptr, true, nullptr);
}

void UIDailyGiftNew::ClickClose() {
    PlayClickSound();
    // A claim can't be closed from here, even if the call arrives while the button is hidden.
    if (claiming) return;
    Hide();
}

// Takes a 0-based tile index and pays that day. The order inside matters: the guard is set first,
// the daily counters are reset, the VIP extras are paid, and x2GiftVip9 is set before ShowReward
// reads it.
void UIDailyGiftNew::ClickGetDailyGift(int index) {
    // The day is checked against HomeController::dayReturn, not the popup's own dayReturn. For day
    // 5 only index 4 passes, whether it comes from a tile or from the claim button.
    if (!claiming || isGot || index + 1 != HomeController::dayReturn) return;
    // Set before anything is paid, so a second tap on the tile or the claim button can't pay the
    // day twice.
    isGot = true;
    if (btnClaim) btnClaim->gameObject()->SetActive(false);
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_DAILY_SUCCESS);
    if (engine::Button* b = listDayBg[static_cast<size_t>(index)].get()) {
        b->SetInteractable(false);
        if (auto* picture = b->gameObject()->GetComponent<engine::Image>()) picture->SetSprite(kSprReceived);
    }
    if (listGlow[static_cast<size_t>(index)]) listGlow[static_cast<size_t>(index)]->SetActive(false);
    if (listBgBlack[static_cast<size_t>(index)]) listBgBlack[static_cast<size_t>(index)]->SetActive(true);

    // A new play day for the rest of the game.
    ItemManager::SetTimeReceiveCrystal(0);
    ItemManager::SetDayTotalPlay();
    ItemManager::SetSessionOnDay();
    ItemManager::SetDailyVideoWatched(0);
    for (int stage = 0; stage < 3; ++stage) ItemManager::SetDailyVideoClaimed(stage, 0);
    // Read after SetDayTotalPlay above, so the test sees the updated count. On the first play day
    // it picks a sale pack and stores it with the current day of the year.
    if (ItemManager::GetDayTotalPlay() <= 1) {
        ItemManager::showedPack = ItemManager::GetSalePackRandom();
        engine::Prefs::SetInt(k::ITEM_SALE, static_cast<int>(ItemManager::showedPack));
        engine::Prefs::SetInt(k::TIME_SALE, ItemManager::Now().Parts().dayOfYear);
    }
    ItemManager::SetCollectLucky(0);
    for (int ship = 1; ship <= 10; ++ship) ItemManager::SetClickSkin(ship, 0);

    const int vip = ItemManager::vip;
    // Each test stands alone, so the extras add up: level 8 gets the gold, the spin, both chests,
    // the crystal and the ticket. These amounts are fixed and are not doubled at VIP 9.
    if (vip >= 1) {
        GoldInapp::UpdateGold(kVipExtraGold, CollectGold::VIPdailyreward);
        engine::Prefs::AddInt(k::NUM_SPIN, 1);
    }
    if (vip >= 2) ItemManager::AddNormalChest(1, "DailyVipReward");
    if (vip >= 4) GoldInapp::UpdateCrystal(1, CollectCrystal::VIPdailyReward);
    if (vip >= 7) ItemManager::SetTicketMiniship(1);
    if (vip >= 8) ItemManager::AddEpicChest(1, "DailyVipReward");
    if (vip >= 11) PeyroRequestBehaviour::VipBenefitClan(vip);
    // Must be set before ShowReward, which takes its multiplier from here and not from its own
    // parameter.
    x2GiftVip9 = vip >= kVipDoubleGift ? 2 : 1;

    const int giftDay = index + 1;
    AnalysticManager::Instance()->DailyGift(giftDay);
    struct Track {
        int day;
        const char* key;
        const char* event;
    };
    // Each event goes out once: the stored flag is set after sending, so reaching day 3 or day 7
    // again in a later calendar sends nothing.
    for (const Track& t : {Track{3, k::TRACK_DAILY3, "Daily_Gift3"}, Track{7, k::TRACK_DAILY7, "Daily_Gift7"}}) {
        if (giftDay == t.day && engine::Prefs::GetInt(t.key, 0) == 0) {
            FBManager::AppsFlyerTrackEvent(t.event);
            engine::Prefs::SetInt(t.key, 1);
        }
    }
    if (giftDay > 2) engine::Prefs::SetInt(k::PASS3_DAYS, 1);
    ShowReward(index, false);
}

// Pays the gift of a 0-based day, then shows it. Index 27 is day 28 and returns early after its
// own panel; indexes 0 to 26 use kDayGifts. A day outside 0 to 27 pays nothing.
void UIDailyGiftNew::ShowReward(int day, bool /*isX2Reward*/) {
    if (day < 0 || day >= kDays) return;
    ItemManager::isRewardDailyGift = true;
    const int m = x2GiftVip9;
    if (day == kDays - 1) {
        // Day 28: its own panel, then the calendar closes by itself.
        std::string text;
        // Taken before the grant and kept: once the flag below is set, Day28Gift would already
        // name the next prize.
        const Day28 given = Day28Gift();
        for (size_t i = 0; i < day28Rewards.size(); ++i) {
            if (day28Rewards[i]) day28Rewards[i]->SetActive(static_cast<int>(given) == static_cast<int>(i));
        }
        // The icon serves the crystal prize alone; the skin and the cards have their own objects
        // in day28Rewards.
        if (engine::Image* icon = iconReward.get()) {
            icon->gameObject()->SetActive(given == Day28::Crystal10);
            if (given == Day28::Crystal10) {
                icon->SetSprite(kCrystalIcon);
                icon->SetNativeSize();
            }
        }
        switch (given) {
            case Day28::SkinShip1:
                DecodeData::Set(Skin11(), 1);
                text = kDay28[0].text;
                break;
            case Day28::CardSlowEnemy:
            case Day28::CardSlowBullet:
            case Day28::CardBombDamage: {
                // The enum value is the row index, and these three cases have a key, unlike row 0,
                // which is why the skin is handled separately.
                const Day28Row& row = kDay28[static_cast<int>(given)];
                DecodeData::Set(row.key, 1);
                text = Localize(row.text);
                break;
            }
            case Day28::Crystal10:
                GoldInapp::UpdateCrystal(kDay28Crystals * m, CollectCrystal::DailyGift);
                text = " x" + std::to_string(kDay28Crystals * m);
                break;
        }
        // The reward popup is not used on day 28: its claim must not end the flow a second time.
        ItemManager::isRewardDailyGift = false;
        if (txtReward) txtReward->SetText(Localize("msg_") + " " + text);
        // The timed panel needs an active object to run its coroutine on. When the popup is
        // inactive the prize is already paid, so it closes at once, without the sale pack step of
        // WaitHide.
        if (isActiveAndEnabled()) StartCoroutine(WaitHide());
        else AfterHidden();
        return;
    }
    const DayGift& gift = kDayGifts[day];
    // Day 9 is 2000 gold: n is 2000 with a multiplier of 1 and 4000 with 2. The same n is paid and
    // shown in the reward popup.
    const int n = gift.amount * m;
    switch (gift.kind) {
        case GiftKind::Gold: GoldInapp::UpdateGold(n, CollectGold::DailyGift); break;
        case GiftKind::Crystal: GoldInapp::UpdateCrystal(n, CollectCrystal::DailyGift); break;
        case GiftKind::Power: ItemManager::numPower += n; ItemManager::UpdateNumPower(false); break;
        case GiftKind::Super: ItemManager::numSuper += n; ItemManager::UpdateNumSuper(false); break;
        case GiftKind::Shield: ItemManager::numShield += n; ItemManager::UpdateNumShield(false); break;
        case GiftKind::Boom: ItemManager::numBoom += n; ItemManager::UpdateNumBoom(false); break;
        case GiftKind::Life: ItemManager::numLife += n; ItemManager::UpdateNumLife(false); break;
        case GiftKind::Ship: ItemManager::AddNumSpaceShip(gift.ship, n); break;
        case GiftKind::NormalChest: ItemManager::AddNormalChest(n, "DailyGift"); break;
        case GiftKind::EpicChest: ItemManager::AddEpicChest(n, "DailyGift"); break;
    }
    // Only days 2 to 10 send their own event, from Gift_Day2 to Gift_Day10.
    if (day + 1 >= 2 && day + 1 <= 10) {
        AnalysticManager::Instance()->LogEvent("Gift_Day" + std::to_string(day + 1), {{"parameter", "0"}});
    }
    // The gift is already paid above, so a scene without this popup loses the display and not the
    // gift.
    if (UIRewardAll* popup = UIRewardAll::instance.get()) {
        popup->ShowItem({gift.shownAs}, {n});
    } else {
        // A scene without the reward popup still ends the flow, so the calendar never stays up.
        ItemManager::isRewardDailyGift = false;
        ShowPopupInapp();
    }
}

// Ends day 28: shows the prize panel for kDay28Seconds, waits a further 0.2 seconds, then hides
// the calendar and calls for the sale pack.
engine::Routine UIDailyGiftNew::WaitHide() {
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_CLICK_GETCOINDAILY);
    if (panelReward) panelReward->SetActive(true);
    co_await engine::WaitForSeconds{kDay28Seconds};
    if (panelReward) panelReward->SetActive(false);
    co_await engine::WaitForSeconds{0.2f};
    ItemManager::isShowDailyGift = false;
    // Copied to a local so that the callback holds the number itself and doesn't need the popup
    // once it is hidden.
    const int day = dayReturn;
    Hide([day] {
        if (HomeController* home = HomeController::Existing()) home->ActiveSalePack(false, true);
        AnalysticManager::Instance()->LogEvent("DailyGift", {{"Value", std::to_string(day)}});
    });
}

// Closes the calendar after days 1 to 27 and decides in the hide callback which offer follows. Day
// 28 returns at once because WaitHide closes it.
void UIDailyGiftNew::ShowPopupInapp() {
    if (HomeController::dayReturn > 27) return;
    ItemManager::isShowDailyGift = false;
    engine::Ref<UIDailyGiftNew> self(this);
    const int day = dayReturn;
    Hide([day] {
        // Logged before the checks below, so the claim is counted even when no home screen exists
        // or no offer follows.
        AnalysticManager::Instance()->LogEvent("DailyGift", {{"Value", std::to_string(day)}});
        HomeController* home = HomeController::Existing();
        if (!home) return;
        // No offer follows on the first play day or while isBestSale is set.
        if (ItemManager::GetDayTotalPlay() == 1 || GAMESTATE::isBestSale) return;
        const int playDays = ItemManager::GetDayTotalPlay();
        // With day_starterpack at 3 the limit is 12, so play day 12 is still inside the starter
        // period and day 13 is past it.
        const bool pastStarter = playDays > 4 * ItemManager::day_starterpack;
        // When the remote-style switch is 1, a stored VIP value other than 0 ends the starter
        // offers; otherwise a bought starter pack does. Being past the starter period ends them in
        // both cases.
        if (ItemManager::check_vip_for_starterpack == 1) {
            if (pastStarter || DecodeData::Get(GAMESTATE::VIP, 0) != 0) {
                // The grateful popup needs a first purchase, its shown flag still at 0 and its
                // switch on. If any of these fails, the sale pack call is made with true as its
                // second argument.
                if (DecodeData::Get(GAMESTATE::FIRST_BUY_INAPP, 0) == 1 &&
                    engine::Prefs::GetInt(k::SHOW_GRATEFUL, 0) == 0 && ItemManager::on_off_grateful == 1) {
                    if (auto* grateful = UIGrateful::Instance()) grateful->Show();
                    home->ActiveSalePack(false, false);
                } else {
                    home->ActiveSalePack(false, true);
                }
                return;
            }
            home->ActiveSalePack(false, false);
        } else if (pastStarter || engine::Prefs::GetInt(GAMESTATE::STARTER_PACK_BUYED, 0) == 1) {
            home->ActiveSalePack(false, true);
            return;
        }
        // Reached only by players still eligible for the starter pack, since the branches above
        // return for the others.
        if (ItemManager::Instance()->CheckShowPopupInapp()) {
            if (auto* pack = UIRecommendStartpack::Instance()) pack->Show(ItemManager::GetStarterPackOnDay(), nullptr);
        }
    });
}

// The short way out of day 28 for an inactive popup: it clears the flag and hides, with no
// callback, event or offer.
void UIDailyGiftNew::AfterHidden() {
    ItemManager::isShowDailyGift = false;
    Hide();
}

// Both flags are static and outlive the popup. Without this, a scene change in the middle of a
// claim would leave them set with no calendar to clear them.
void UIDailyGiftNew::OnDestroy() {
    ItemManager::isShowDailyGift = false;
    ItemManager::isRewardDailyGift = false;
}

namespace {

// The picture of a day's gift.
std::string GiftPicture(const DayGift& g) {
    switch (g.kind) {
        case GiftKind::Gold: return "IconGold";
        case GiftKind::Crystal: return "IconCrystal";
        case GiftKind::Power: return "IconLucky0";
        case GiftKind::Super: return "IconLucky2";
        case GiftKind::Shield: return "IconLucky5";
        case GiftKind::Boom: return "IconLucky4";
        case GiftKind::Life: return "IconHeart";
        case GiftKind::Ship: return "IconShip" + std::to_string(g.ship);
        case GiftKind::NormalChest: return "IconLucky3";
        case GiftKind::EpicChest: return "IconLucky6";
    }
    // Every listed kind returns above; this covers a value outside the enum, so the function
    // returns a picture name on every path.
    return "IconGold";
}

// Inside a day's tile: the day at its top and the claimed and today marks over the whole tile;
// the gift's picture with how many under it (days 1 to 27: day 28 shows its prizes' previews);
// the VIP 9 marker (the tiles a VIP 9 player receives twice).
constexpr screenkit::Spot kTileLayout[] = {
    {"DayName", 0, 62, 136, 40},
    {"BgBlack", 0, 0, 140, 170},
    {"Glow", 0, 0, 140, 170},
};
// Kept apart from kTileLayout because day 28 has no Picture or Amount child of its own; its
// previews are placed separately.
constexpr screenkit::Spot kGiftLayout[] = {
    {"Picture", 0, 4, 64, 64},
    {"Amount", 0, -56, 136, 40},
};
constexpr screenkit::Spot kTwiceLayout[] = {
    {"X2", 45, 30, 50, 30},
};

// One text style for the amounts and the x2 markers. The caller sets the wording, as these texts
// are not localised captions.
engine::Text* TileText(engine::GameObject& parent, const char* name) {
    engine::Text* t = VASKPlugins::AddText(parent, name, {136, 40});
    t->SetFontSize(26);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    return t;
}

}  // namespace

// Registers the builder that creates the popup's objects and stores them in the fields used by
// Show, Start and ShowReward. Child names must match the layout tables, which place the objects by
// name.
void RegisterDailyGiftTemplate() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    VASKPlugins::RegisterPopupTemplate<UIDailyGiftNew>([](engine::GameObject& root, UIDailyGiftNew& p) {
        // The button handlers capture this reference and test it before each call, so they don't
        // rely on a raw pointer to the popup.
        engine::Ref<UIDailyGiftNew> self(&p);
        screenkit::AddBackdrop(root, "Frame", {0, 40}, {1070, 1640});
        screenkit::AddCaption(root, "Title", "txt_daily_gift_title", {700, 100}, 52);
        for (int i = 0; i < UIDailyGiftNew::kDays; ++i) {
            // The index is captured by value, so each tile keeps its own day: tile 0 is named Day1
            // and claims index 0.
            auto* tile = AddButton(root, "Day" + std::to_string(i + 1), [self, i] { if (self) self->ClickGetDailyGift(i); });
            p.listDayBg[static_cast<size_t>(i)] = tile;
            engine::GameObject& t = *tile->gameObject();
            auto* dayName = screenkit::AddCaption(t, "DayName", "txt_daily_gift_day", {136, 40}, 26);
            dayName->GetComponent<Localization::LocalizedText>()->replaceValue = std::to_string(i + 1);
            // Days 1 to 27 show their gift; day 28 shows the first of its prizes the player lacks.
            if (i < UIDailyGiftNew::kDays - 1) {
                const DayGift& gift = kDayGifts[static_cast<size_t>(i)];
                screenkit::AddPicture(t, "Picture", GiftPicture(gift), {64, 64});
                // Shows the single amount from the table; for a VIP 9 player the x2 marker tells
                // of the doubling.
                TileText(t, "Amount")->SetText("x" + GoldInapp::FormatBalance(gift.amount));
            }
            // Claimed days are dimmed; today's glows.
            auto* black = VASKPlugins::AddImage(t, "BgBlack");
            black->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
            // Black and glow cover the whole tile, so they must not take the taps meant for the
            // button beneath them.
            black->SetRaycastTarget(false);
            black->gameObject()->SetActive(false);
            p.listBgBlack[static_cast<size_t>(i)] = black->gameObject();
            auto* glow = VASKPlugins::AddImage(t, "Glow");
            glow->SetColor({1.0f, 0.85f, 0.3f, 0.25f});
            glow->SetRaycastTarget(false);
            glow->gameObject()->SetActive(false);
            p.listGlow[static_cast<size_t>(i)] = glow->gameObject();
            // The VIP 9 markers sit on the 27 tiles that a VIP 9 player receives twice.
            if (i < UIDailyGiftNew::kVip9Markers) {
                auto* twice = TileText(t, "X2");
                twice->SetText("x2");
                twice->gameObject()->SetActive(false);
                p.contentV9[static_cast<size_t>(i)] = twice->gameObject();
            }
            screenkit::LayOut(t, kTileLayout);
            if (i < UIDailyGiftNew::kDays - 1) screenkit::LayOut(t, kGiftLayout);
            if (i < UIDailyGiftNew::kVip9Markers) screenkit::LayOut(t, kTwiceLayout);
        }
        auto* day28 = p.listDayBg[UIDailyGiftNew::kDays - 1]->gameObject();
        const char* previews[] = {"SkinShip1", "CardSlowEnemy", "CardSlowBullet", "CardBombDamage", "Crystal10"};
        const char* previewPictures[] = {"IconShip1", "IconStar", "IconStar", "IconStar", "IconCrystal"};
        const char* previewNames[] = {"txt_daily_gift_skin", "txt_daily_gift_card", "txt_daily_gift_card", "txt_daily_gift_card",
                                      nullptr};
        // Builds a preview for each possible prize, all hidden; Show turns on the one that
        // applies. The three arrays above run in the order of the Day28 values, and crystals have
        // no name text, so they show x10 instead.
        for (size_t i = 0; i < p.day28Previews.size(); ++i) {
            engine::GameObject* preview = AddUiChild(*day28, previews[i], {140, 110});
            screenkit::Place(screenkit::AddPicture(*preview, "Picture", previewPictures[i], {56, 56})->gameObject(), {0, 20},
                               {56, 56});
            engine::Text* what = previewNames[i] ? screenkit::AddCaption(*preview, "Amount", previewNames[i], {136, 40}, 26)
                                                 : TileText(*preview, "Amount");
            if (!previewNames[i]) what->SetText("x" + std::to_string(kDay28Crystals));
            screenkit::Place(what->gameObject(), {0, -36}, {136, 40});
            screenkit::Place(preview, {0, -20}, {140, 110});
            // The claimed and today marks were added to the tile earlier. Moving the preview to
            // index 1 puts it before them in child order, as the pictures of the other days are.
            preview->transform()->SetSiblingIndex(1);
            preview->SetActive(false);
            p.day28Previews[i] = preview;
        }
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        p.btnClaim = AddButton(root, "btnClaim", [self] {
            // The same path as tapping today's tile: the 1-based day becomes a 0-based index, read
            // at the moment of the tap.
            if (self) self->ClickGetDailyGift(HomeController::dayReturn - 1);
        });
        screenkit::AddCaption(*p.btnClaim->gameObject(), "Label", "btn_claim", {440, 130}, 44);
        p.btnClaim->gameObject()->SetActive(false);
        engine::Text* hint = screenkit::AddCaption(root, "ViewHint", "txt_daily_gift_view", {900, 120}, 30);
        screenkit::CentreText(hint);
        hint->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
        p.viewHint = hint->gameObject();
        p.vipObj = AddUiChild(root, "Vip");
        p.showVip = VASKPlugins::AddImage(*p.vipObj, "ShowVip")->gameObject()->AddComponent<ImageChange>();
        // One sprite per level from 0 to 12, added in order so that the list position equals the
        // VIP level.
        for (int level = 0; level <= 12; ++level) {
            p.showVip->listSprite.push_back(std::make_shared<const engine::Sprite>(
                engine::Sprite{"VipTitle" + std::to_string(level), {2.0f, 0.8f}, {0.5f, 0.5f}, 100.0f}));
        }
        // The VIP extras paid with every claimed day, one line each from the player's level.
        struct Extra {
            // A pointer to the popup's field lets the loop below create each caption and store it
            // where Start will look for it.
            engine::Ref<engine::GameObject> UIDailyGiftNew::*field;
            const char* name;
            const char* key;
        };
        const Extra extras[] = {
            {&UIDailyGiftNew::contentV1, "ContentV1", "txt_daily_gift_vip1"}, {&UIDailyGiftNew::contentV2, "ContentV2", "txt_daily_gift_vip2"},
            {&UIDailyGiftNew::contentV4, "ContentV4", "txt_daily_gift_vip4"}, {&UIDailyGiftNew::contentV7, "ContentV7", "txt_daily_gift_vip7"},
            {&UIDailyGiftNew::contentV8, "ContentV8", "txt_daily_gift_vip8"},
        };
        for (const Extra& e : extras) p.*(e.field) = screenkit::AddCaption(*p.vipObj, e.name, e.key, {170, 100}, 24)->gameObject();
        p.panelReward = AddUiChild(root, "PanelReward");
        p.txtReward = AddText(*p.panelReward, "TxtReward");
        p.txtReward->SetAlignment(engine::TextAnchor::MiddleCenter);
        p.iconReward = VASKPlugins::AddImage(*p.panelReward, "IconReward");
        const char* rewards[] = {"RewardSkinShip1", "RewardCardSlowEnemy", "RewardCardSlowBullet", "RewardCardBombDamage"};
        for (size_t i = 0; i < p.day28Rewards.size(); ++i) {
            p.day28Rewards[i] = AddUiChild(*p.panelReward, rewards[i]);
            p.day28Rewards[i]->SetActive(false);
        }
        p.panelReward->SetActive(false);
        // Four weeks of seven tiles under the title, close at the top right, the VIP extras and the
        // reward line under the tiles.
        for (int i = 0; i < UIDailyGiftNew::kDays; ++i) {
            // Column is i % 7 and row is i / 7. Index 9 (day 10) is column 2, row 1: x = -450 +
            // 300 = -150 and y = 500 - 190 = 310. Index 27 ends at 450, -70.
            screenkit::Place(p.listDayBg[static_cast<size_t>(i)]->gameObject(),
                               {-450.0f + 150.0f * static_cast<float>(i % 7), 500.0f - 190.0f * static_cast<float>(i / 7)},
                               {140.0f, 170.0f});
        }
        // btnClaim and ViewHint share one spot because Show turns on just one of them, by mode.
        // Names with a slash address children of Vip and PanelReward, whose positions are given
        // within that parent.
        static constexpr screenkit::Spot kLayout[] = {
            {"Title", 0, 730, 700, 100},
            {"btnClose", 460, 760, 130, 130},
            {"btnClaim", 0, -700, 460, 140},
            {"ViewHint", 0, -700, 900, 120},
            {"Vip", 0, -260, 1040, 110},
            {"Vip/ShowVip", -445, 0, 140, 64},
            {"Vip/ContentV1", -280, 0, 170, 100},
            {"Vip/ContentV2", -105, 0, 170, 100},
            {"Vip/ContentV4", 70, 0, 170, 100},
            {"Vip/ContentV7", 245, 0, 170, 100},
            {"Vip/ContentV8", 420, 0, 170, 100},
            {"PanelReward", 0, -460, 900, 200},
            {"PanelReward/TxtReward", 0, 0, 900, 100},
            {"PanelReward/IconReward", -400, 0, 100, 100},
        };
        screenkit::LayOut(root, kLayout);
    });
}
