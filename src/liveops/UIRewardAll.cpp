/*
 * Shows rewards in two stages: a reveal with icons and a gold count that runs up, then a result
 * with rows, a claim button and sometimes a video offer. The show calls share one path: Prepare
 * clears the last reward, Fill or a loop sets the pictures, and StartReveal runs the coroutines.
 * The kinds and amounts kept by Fill feed the count, and isAllowSkip decides whether a tap may cut
 * it short. Claiming a result can lead on to a subscription's daily reward, which comes back
 * through ShowItem. The popup's objects are built by the template at the end.
 */
#include "liveops/UIRewardAll.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/RewardRunner.h"
#include "liveops/Subscriptions.h"
#include "liveops/UIDailyGiftNew.h"
#include "profile/DecodeData.h"
#include "liveops/UISpinEndgame.h"
#include "framework/StoredKeys.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/ClipFile.h"
#include "framework/screenkit/ScreenKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "services/AnalysticManager.h"
#include "services/RewardedVideo.h"

namespace {

// Two forms share this name: this one switches an object itself, and the template below switches
// the object that a component sits on. Both skip an empty Ref, so a popup lacking some part still
// works.
void SetShown(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (engine::GameObject* g = obj.get()) g->SetActive(shown);
}
template <class T>
void SetShown(const engine::Ref<T>& part, bool shown) {
    if (T* p = part.get()) p->gameObject()->SetActive(shown);
}

}  // namespace

// The switch handles the kinds with a picture of their own; the ranges after it work the picture's
// number out from the kind. A kind that matches neither gets the gold icon, so the name returned
// is never empty.
std::string UIRewardAll::KindSprite(int kind) {
    using namespace reward_kind;
    // The pictures the shop and the wheels show for the same goods.
    switch (kind) {
        case GOLD: case CLAN_GOLD: return "IconGold";
        case COIN_EVENT: return "IconEventCoin";
        case CRYSTAL: return "IconCrystal";
        case ITEM_POWER: return "IconLucky0";
        case ITEM_SUPER: return "IconLucky2";
        case ITEM_SHIELD: case ITEM_SHIELD_ICE: case ITEM_SHIELD_FIRE: return "IconLucky5";
        case ITEM_LIFE: return "IconHeart";
        case ITEM_MISSILE: case ITEM_BOMB: case ITEM_BOMB_THUNDER: return "IconLucky4";
        case TICKET_MINISHIP: return "IconTicket";
        case PIECE: return "IconShip10";
        case NORMAL_CHEST: return "IconLucky1";
        case EPIC_CHEST: return "IconLucky3";
        case SUPER_WING_3: case SUPER_WING_6: return "IconLucky6";
        case SKIN_SHIP_23: return "IconShip2";
        case SKIN_SHIP_33: return "IconShip3";
        case SKIN_SHIP_73: return "IconShip7";
        default: break;
    }
    // The subtraction relies on the constants of a range being consecutive: a kind of 8 would give
    // "IconShip2" and 9 "IconShip3". Renumbering the constants would shift the pictures without
    // any error.
    if (kind >= NUM_SPACE2 && kind <= NUM_SPACE10) return "IconShip" + std::to_string(kind - 6);
    if (kind >= UNLOCK_SPACE4 && kind <= UNLOCK_SPACE9) return "IconShip" + std::to_string(kind - 13);
    if (kind >= EVOLVE_STONE_1 && kind <= kLast) return "IconLucky7";
    // The remainder cycles through four badges: a kind of 40 would give "IconBadge1", 43
    // "IconBadge4", and 44 "IconBadge1" again.
    if (kind >= CARD_DAMAGE && kind <= CARD_BRONZE_ENEMY_SLOW + 2) return "IconBadge" + std::to_string(kind % 4 + 1);
    return "IconGold";
}

std::string UIRewardAll::RowText(int kind, int value) {
    // An amount of 0 stands for something unlocked, not for nothing received. The test comes
    // first, so it holds for gold as well.
    if (value == 0) return screenkit::Localize(std::string_view("title_unlock"));
    if (kind == reward_kind::GOLD || kind == reward_kind::COIN_EVENT) return GoldInapp::FormatBalance(value);
    // Other goods are counted in pieces, so 5 reads "x5".
    return "x" + std::to_string(value);
}

// Has to run before Fill, which only switches on what it uses: without this reset, a reward of one
// kind after one of three would leave two old rows standing.
void UIRewardAll::Prepare(bool allowSkip) {
    SetShown(btnVideoX2, false);
    // Any offer to double the last reward is dropped here, so ShowVideoX2 has to be called after
    // the show call it belongs to, not before.
    videoX2Done = nullptr;
    isAllowSkip = allowSkip;
    for (int i = 0; i < kSlots; ++i) {
        SetShown(imgItem[static_cast<size_t>(i)], false);
        SetShown(itemReward[static_cast<size_t>(i)].row.get(), false);
    }
    SetShown(topSub, false);
    // A show call made while another reward is on screen starts a new reveal.
    StopAllCoroutines();
    SetShown(uiRewardResult, false);
}

// Expects Prepare to have run and the pictures to be set. Without withResult the popup shows
// nothing more once the reveal ends.
void UIRewardAll::StartReveal(bool withResult, bool withSound) {
    if (withSound) SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_DAILYTASK_START);
    SetShown(uiReward, true);
    // Coroutines run only on an active component, hence the check.
    if (isActiveAndEnabled()) {
        StartCoroutine(Reveal(withResult));
    } else {
        // A popup whose scene is not up cannot count the reveal: go straight to the result.
        SetShown(uiReward, false);
        SetShown(uiRewardResult, withResult);
    }
}

namespace {

// The gold count the reveal shows, or nullptr.
engine::Text* GoldCount(UIRewardAll& popup) {
    // The text is found by the name the template gives it, under the reveal. A missing reveal or a
    // missing child ends in nullptr, which the callers test.
    engine::GameObject* reveal = popup.uiReward.get();
    engine::Transform* t = reveal ? reveal->transform()->Find("TxtCount") : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// The gold among what is shown (0 when none).
int ShownGold(const std::vector<int>& kinds, const std::vector<int>& values) {
    int gold = 0;
    // Bounded by both lists, so a kind without an amount is left out. Gold and event coins are
    // added into one sum: 100 and 50 make 150.
    for (size_t i = 0; i < kinds.size() && i < values.size(); ++i) {
        if (kinds[i] == reward_kind::GOLD || kinds[i] == reward_kind::COIN_EVENT) gold += values[i];
    }
    return gold;
}

}  // namespace

engine::Routine UIRewardAll::CountGold() {
    // The count's pace is the clip's "progress" curve (resources/clips/RewardGoldCount.json).
    static const engine::AnimationClip clip = engine::LoadClip("RewardGoldCount", kRevealSeconds);
    engine::Text* count = GoldCount(*this);
    // A reveal with nothing listed (a wheel's animation alone) counts nothing.
    const int gold = isAllowSkip ? ShownGold(shownKinds, shownValues) : 0;
    if (!count) co_return;
    // Emptied before the early return below, so a crystal reveal does not show the number left by
    // an earlier gold one.
    count->SetText("");
    if (gold <= 0) co_return;
    // The coroutine goes on over many frames, and the text may be destroyed between two of them.
    // The Ref is tested each turn, where the plain pointer could not be.
    engine::Ref<engine::Text> text(count);
    for (float t = 0.0f;; t += engine::Time::deltaTime()) {
        if (!text) co_return;
        // The curve's value is held between 0 and 1, so the count cannot drop below zero or run
        // past the amount received.
        const float share = std::clamp(engine::SampleClip(clip, engine::ClipCurve::Property::Progress, t, t / clip.length), 0.0f, 1.0f);
        // Adding 0.5 before the cut to an integer rounds to the nearest: 1000 gold at a share of
        // 0.4567 gives 457, not 456. The product is taken in double because a float holds only
        // about seven digits and would blur large amounts.
        text->SetText(screenkit::Thousands(static_cast<int64_t>(static_cast<double>(gold) * share + 0.5)));
        // The test follows the drawing, so the last value is on screen before the coroutine ends.
        if (t >= clip.length) co_return;
        co_await engine::NextFrame{};
    }
}

// The count runs as a coroutine of its own beside this wait. Both belong to the popup, so
// StopAllCoroutines in Prepare or in ClickSkipAnim ends them together.
engine::Routine UIRewardAll::Reveal(bool withResult) {
    StartCoroutine(CountGold());
    co_await engine::WaitForSeconds{kRevealSeconds};
    // The result is switched on before the reveal is switched off, with no wait between, so the
    // screen beneath does not show through for a frame.
    if (withResult) SetShown(uiRewardResult, true);
    SetShown(uiReward, false);
}

// A single kind with everyIcon set: all the reveal's icons show gold, while the result lists one
// row. With isOnlyAnim the reveal ends without a result.
void UIRewardAll::ShowGold(int value, bool isOnlyAnim) {
    lastGold = value;
    Prepare(true);
    Fill({reward_kind::GOLD}, {value}, true);
    StartReveal(!isOnlyAnim, true);
}

void UIRewardAll::ShowCrystal(int value, bool isOnlyAnim) {
    Prepare(true);
    Fill({reward_kind::CRYSTAL}, {value}, true);
    StartReveal(!isOnlyAnim, true);
}

// itemType and valueItem are read as pairs by position. typeSub, timeSub and dayLeft matter only
// when isRewardSub is set, for the header above the rows.
void UIRewardAll::ShowItem(std::vector<int> itemType, std::vector<int> valueItem, bool isRewardSub, bool isOnlyAnim,
                           int typeSub, std::string timeSub, int dayLeft) {
    Prepare(true);
    if (ItemManager::isShowBonusEvolveSpin) {
        SetShown(bonusEvolve, true);
        // The flag serves one reward: it is lowered as soon as the bonus is shown, so the next
        // ShowItem does not bring it up again.
        ItemManager::isShowBonusEvolveSpin = false;
    }
    if (isRewardSub) {
        SetShown(topSub, true);
        static constexpr const char* kTitles[] = {"txt_goldsub", "txt_crystalsub", "txt_legendarysub"};
        // Types count from 1 and the titles from 0, so type 2 reads "txt_crystalsub". A type
        // outside 1 to 3 leaves the title as it stands and avoids a read outside the array.
        if (engine::Text* t = txtTitleSub.get(); t && typeSub >= 1 && typeSub <= 3) {
            t->SetText(screenkit::Localize(std::string_view(kTitles[typeSub - 1])));
        }
        if (engine::Text* t = txtTimeSub.get()) {
            // The days left, then the time left of today ("5 Day - 5:3:9").
            t->SetText(std::to_string(dayLeft) + " " + screenkit::Localize(std::string_view("title_day")) + " - " +
                       timeSub);
        }
    }
    Fill(itemType, valueItem, false);
    StartReveal(!isOnlyAnim, true);
}

void UIRewardAll::Haptic(int volume) {
    // A vibrate setting of 0 stops both counters below. Otherwise volume 2 adds to one and volume
    // 1 to the other, and other values count nowhere.
    if (ItemManager::GetVibrate() == 0) return;
    if (volume == 2) ++hapticsMedium;
    else if (volume == 1) ++hapticsSelection;
}

// Handles at most one tier per call. ClickClaim calls it each time, so a player with several tiers
// gets them one after another, each claim leading to the next tier not yet handled.
void UIRewardAll::ShowRewardSubscription() {
    ++subscriptionRewardChecks;
    if (!isAllowShowSub) return;
    struct TierRow {
        SubscriptionState tier;
        bool UIRewardAll::*handled;
    };
    static constexpr TierRow kTiers[] = {
        {SubscriptionState::GoldenSubscription, &UIRewardAll::isShowSub1},
        {SubscriptionState::CrystalSubcription, &UIRewardAll::isShowSub2},
        {SubscriptionState::LegendarySubscription, &UIRewardAll::isShowSub3},
    };
    for (const TierRow& row : kTiers) {
        // The table holds pointers to the popup's own flags, so this->*row.handled reads
        // isShowSub1, isShowSub2 or isShowSub3 depending on the row.
        if (this->*row.handled || !ClientSubscriptionManager::IsActive(row.tier)) continue;
        const SubscriptionKeys* keys = SubscriptionKeys::Of(row.tier);
        // A tier held through the store is paid when the store reports it; here it is only
        // checked, which ends it when it has run out.
        if (DecodeData::Get(keys->store, 0) != 0) HandleSubscriptions::CheckConditionSub(row.tier);
        else ShowSubscription(static_cast<int>(row.tier));
        SetShown(uiRewardResult, false);
        // Marked whether or not anything was shown. A tier with nothing to pay would otherwise be
        // taken up on every call and the tiers after it never reached.
        this->*row.handled = true;
        return;
    }
}

// Checks in order that the tier is known, has not run out, is active and has a payment due; only
// then does it award and show the day's goods. Each failed check leaves without showing anything.
void UIRewardAll::ShowSubscription(int typeSub) {
    using C = ClientSubscriptionManager;
    const auto tier = static_cast<SubscriptionState>(typeSub);
    const SubscriptionKeys* keys = SubscriptionKeys::Of(tier);
    if (!keys) return;
    // The column selects the tier's entry in daySub and in all the daily amount tables, so those
    // tables have to keep the same order.
    const size_t b = static_cast<size_t>(C::StoredColumn(tier));
    // The comparison is strict: with a length of 7, a total of 7 still goes on, while 8 switches
    // the tier off and pays nothing.
    if (C::TotalDays(tier) > C::daySub[b]) {
        C::SetActive(tier, false);
        return;
    }
    // Has to stand before the award calls in the switch, which would otherwise run for a day that
    // is not due.
    if (!C::IsActive(tier) || !C::CheckSubscription(tier)) return;
    std::vector<int> kinds, amounts;
    int length = C::daySub[b];
    switch (tier) {
        case SubscriptionState::GoldenSubscription:
            // The award is made by this call; the two lists after it only tell ShowItem what to
            // display. Changing an amount in the lists alone changes the picture and not the
            // award.
            C::GetDailyAwardByGoldenSubscription();
            kinds = {reward_kind::GOLD, reward_kind::ITEM_POWER, reward_kind::ITEM_SUPER};
            amounts = {C::dailyGold[b], C::dailyPower[b], C::dailySuper[b]};
            break;
        case SubscriptionState::CrystalSubcription:
            C::GetDailyAwardByCrystalSubscription();
            kinds = {reward_kind::CRYSTAL, reward_kind::ITEM_MISSILE, reward_kind::ITEM_SHIELD};
            amounts = {C::dailyCrystal[b], C::dailyBomd[b], C::dailyShield[b]};
            break;
        default:
            C::GetDailyAwardLegendarySubscription();
            // A stored value of 1 selects the 30 day form, which shows one chest of each sort and
            // no lives, and counts its days from 30 instead of from daySub.
            if (DecodeData::Get(stored_keys::SUB_LENGEN30, 0) == 1) {
                kinds = {reward_kind::NORMAL_CHEST, reward_kind::EPIC_CHEST};
                amounts = {1, 1};
                length = 30;
            } else {
                kinds = {reward_kind::NORMAL_CHEST, reward_kind::EPIC_CHEST, reward_kind::ITEM_LIFE};
                amounts = {C::dailyNormal[b], C::dailyEpic[b], C::dailyHeart[b]};
            }
            break;
    }
    const DateTime now = DateTime::DeviceNow();
    const TimeSpan left = C::ReadTimestamp(keys->memberName, now) - now;
    // Held at 0, since a timestamp that has already passed would give negative hours in the text.
    const int64_t seconds = std::max<int64_t>(0, static_cast<int64_t>(left.TotalSeconds()));
    const int64_t inDay = seconds % 86400;
    // Whole days are dropped first, then the rest is split. With 90061 seconds left, inDay is
    // 3661, which gives "1:1:1"; the parts are not padded with zeros.
    const std::string timeSub = std::to_string(inDay / 3600) + ":" + std::to_string(inDay % 3600 / 60) + ":" +
                                std::to_string(inDay % 60);
    // The days shown are what remains of the length: 7 days with a total of 2 gives 5.
    ShowItem(kinds, amounts, true, false, typeSub, timeSub, length - C::TotalDays(tier));
}

void UIRewardAll::ShowAchivementNoti() {
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_DAILYTASK_SUCCESS);
    SetShown(achivementNoti, true);
    engine::Ref<UIRewardAll> self(this);
    // The delayed call holds a Ref and tests it, since the popup may be gone two seconds later.
    RewardRunner::After(2.0f, [self] {
        if (self) SetShown(self->achivementNoti, false);
    });
}

void UIRewardAll::Fill(const std::vector<int>& itemType, const std::vector<int>& valueItem, bool everyIcon) {
    // Lists of unequal length are cut to the shorter one, so no kind is shown with an amount that
    // is not there. The mismatch is logged and the reward is still displayed.
    const size_t count = std::min(itemType.size(), valueItem.size());
    if (count > static_cast<size_t>(kSlots) || itemType.size() != valueItem.size()) {
        engine::Log::Warning("UIRewardAll: " + std::to_string(itemType.size()) + " kinds and " +
                             std::to_string(valueItem.size()) + " amounts; showing the first " +
                             std::to_string(std::min<size_t>(count, kSlots)));
    }
    for (size_t i = 0; i < static_cast<size_t>(kSlots); ++i) {
        const bool used = i < count;
        // With everyIcon, the slots beyond the list repeat the first kind. The check on count
        // keeps itemType[0] from being read when the list is empty.
        if (!used && !(everyIcon && count > 0)) continue;
        const int kind = used ? itemType[i] : itemType[0];
        if (engine::Image* icon = imgItem[i].get()) {
            icon->SetSprite(KindSprite(kind));
            icon->gameObject()->SetActive(true);
        }
        // Repeated icons belong to the reveal alone; rows in the result are only for goods that
        // were really listed.
        if (!used) continue;
        ItemRewardAll& row = itemReward[i];
        SetShown(row.row, true);
        if (engine::Image* img = row.imgItem.get()) img->SetSprite(KindSprite(kind));
        if (engine::Text* text = row.txtValue.get()) text->SetText(RowText(kind, valueItem[i]));
    }
    // Kept for CountGold and ClickSkipAnim, so Fill has to come before StartReveal. The lists are
    // not cut to kSlots here: gold beyond the last row still goes into the count.
    shownKinds.assign(itemType.begin(), itemType.begin() + static_cast<std::ptrdiff_t>(count));
    shownValues.assign(valueItem.begin(), valueItem.begin() + static_cast<std::ptrdiff_t>(count));
}

void UIRewardAll::ShowOnlyAnim(int typeReward) {
    // Passing false does two things: a tap cannot cut the animation short, and CountGold counts
    // nothing. The second matters because Fill is not called here, so the kept lists still hold
    // the previous reward.
    Prepare(false);
    for (auto& icon : imgItem) {
        if (engine::Image* img = icon.get()) {
            img->SetSprite(KindSprite(typeReward));
            img->gameObject()->SetActive(true);
        }
    }
    StartReveal(false, false);
}

// Adds the offer to a result that a show call has set up. The place is kept as well, since the
// click event reports it later.
void UIRewardAll::ShowVideoX2(std::function<void()> doneActive, std::string where, bool isAnalyticShow) {
    videoX2Done = std::move(doneActive);
    videoX2Where = std::move(where);
    SetShown(btnVideoX2, true);
    if (isAnalyticShow) AnalysticManager::Instance()->LogEvent("Video_Popup_Show", {{"Where", videoX2Where}});
}

void UIRewardAll::VideoWatched() {
    // The action is taken out and cleared before it runs, so it cannot run twice, and an offer
    // that it sets itself is not wiped afterwards.
    auto done = std::move(videoX2Done);
    videoX2Done = nullptr;
    if (done) done();
}

void UIRewardAll::ClickVideoX2() {
    SetShown(uiRewardResult, false);
    SetShown(btnVideoX2, false);
    AnalysticManager::Instance()->LogEvent("Video_Popup_Click", {{"Where", videoX2Where}});
    // The double is paid only for a watched video; without one the player is told so and keeps
    // the reward already credited.
    auto done = std::move(videoX2Done);
    videoX2Done = nullptr;
    // The lambda owns the action, so a new reward that clears videoX2Done in the meantime does not
    // cancel a video already under way.
    RewardedVideo::Request([done] { if (done) done(); });
}

void UIRewardAll::ClickSkipAnim() {
    if (!isAllowSkip) return;
    PlayClickSound();
    // Both coroutines have to stop first. Reveal would otherwise carry on to its end, and
    // CountGold would overwrite the final number set below.
    StopAllCoroutines();
    // A skipped count ends at what was received.
    if (engine::Text* count = GoldCount(*this); count && ShownGold(shownKinds, shownValues) > 0) {
        count->SetText(screenkit::Thousands(ShownGold(shownKinds, shownValues)));
    }
    SetShown(uiReward, false);
    SetShown(uiRewardResult, true);
}

// Pays out nothing for the reward on screen; it closes the result, turns down any offer to double
// it and lets whatever was waiting on the claim go on.
void UIRewardAll::ClickClaim() {
    PlayClickSound();
    // This may start the reveal of a subscription's reward. The lines after it hide only the
    // result and the offer, so that reveal keeps running.
    ShowRewardSubscription();
    SetShown(uiRewardResult, false);
    SetShown(btnVideoX2, false);
    videoX2Done = nullptr;
    if (ItemManager::isRewardDailyGift) {
        // Lowered before the gift screen is called, so a later claim does not open its popup a
        // second time. The wheel's flag below is handled the same way.
        ItemManager::isRewardDailyGift = false;
        if (UIDailyGiftNew* gift = UIDailyGiftNew::Current()) gift->ShowPopupInapp();
    }
    if (ItemManager::isSpiningEndgame) {
        ItemManager::isSpiningEndgame = false;
        if (UISpinEndgame* wheel = UISpinEndgame::Current()) wheel->Hide();
    }
}

namespace liveops {

void RegisterRewardPopupTemplate() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    // The builder fills in one popup per root it is given and leaves the reveal, the result and
    // the optional parts hidden, so nothing shows until a show call.
    engine::Resources::RegisterTemplate(kRewardPopupTemplate, [](engine::GameObject& root) {
        auto* popup = root.AddComponent<UIRewardAll>();
        engine::Ref<UIRewardAll> self(popup);
        // The reveal covers the screen; a tap on it skips the animation.
        auto* reveal = AddButton(root, "Reward", [self] { if (self) self->ClickSkipAnim(); })->gameObject();
        popup->uiReward = reveal;
        auto* result = AddUiChild(root, "Result", {800, 900});
        popup->uiRewardResult = result;
        {
            // While the result shows, the screen under it is dimmed and takes no touch: the
            // reward is claimed (or doubled) before anything else, and never left behind over
            // the screen once the popup that gave it has closed.
            engine::Image* shade = AddImage(*result, "Shade");
            shade->SetColor({0.0f, 0.0f, 0.0f, 0.7f});
            engine::RectTransform* rect = engine::RectTransform::Of(shade->gameObject());
            // Anchored to the edges of the result, the shade takes the result's size plus 6000
            // each way, about 6800 by 7000, and so reaches well past the screen.
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetSizeDelta({6000, 6000});
        }
        // Under the icons, the gold received counts up while they show.
        engine::Text* count = AddText(*reveal, "TxtCount", {700, 110});
        count->SetFontSize(64);
        count->SetAlignment(engine::TextAnchor::MiddleCenter);
        screenkit::Place(count->gameObject(), {0, -190}, {700, 110});
        // Each slot has two sides under one index: a large icon in the reveal and a row with
        // picture and amount in the result. Fill relies on this pairing.
        for (int i = 0; i < UIRewardAll::kSlots; ++i) {
            const auto slot = static_cast<size_t>(i);
            popup->imgItem[slot] = AddImage(*reveal, "Icon" + std::to_string(i));
            auto* row = AddUiChild(*result, "Item" + std::to_string(i));
            popup->itemReward[slot].row = row;
            popup->itemReward[slot].imgItem = AddImage(*row, "ImgItem");
            popup->itemReward[slot].txtValue = AddText(*row, "TxtValue");
        }
        popup->btnClaim = AddButton(*result, "BtnClaim", [self] { if (self) self->ClickClaim(); });
        popup->btnVideoX2 = AddButton(*result, "BtnVideoX2", [self] { if (self) self->ClickVideoX2(); });
        popup->btnVideoX2->gameObject()->SetActive(false);
        popup->topSub = AddUiChild(*result, "TopSub");
        popup->txtTitleSub = AddText(*popup->topSub, "TxtTitleSub");
        popup->txtTimeSub = AddText(*popup->topSub, "TxtTimeSub");
        popup->topSub->SetActive(false);
        popup->bonusEvolve = AddUiChild(*result, "BonusEvolve");
        popup->bonusEvolve->SetActive(false);
        popup->achivementNoti = AddUiChild(root, "AchivementNoti");
        popup->achivementNoti->SetActive(false);
        reveal->SetActive(false);
        result->SetActive(false);
        // Over every other popup: the reward arrives from them.
        VASKPlugins::AddScreenCanvas(root, 110);
        engine::RectTransform* revealRect = engine::RectTransform::Of(reveal);
        // Anchored to the corners with no extra size, the reveal always matches its parent,
        // whatever the screen's shape.
        revealRect->SetAnchors({0, 0}, {1, 1});
        revealRect->SetSizeDelta({0, 0});
        // The reveal dims what is under it, as the popups' backdrop does.
        reveal->GetComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.7f});
        for (int i = 0; i < UIRewardAll::kSlots; ++i) {
            // The icons stand 220 apart: slots 0 to 3 come to -330, -110, 110 and 330, which is
            // centred. The rows go downward from 300 in steps of 140, which leaves 20 between rows
            // of 120.
            const float x = -330.0f + 220.0f * static_cast<float>(i);
            screenkit::Place(popup->imgItem[static_cast<size_t>(i)]->gameObject(), {x, 0.0f}, {180.0f, 180.0f});
            screenkit::Place(popup->itemReward[static_cast<size_t>(i)].row.get(), {0.0f, 300.0f - 140.0f * static_cast<float>(i)},
                               {700.0f, 120.0f});
            screenkit::Place(popup->itemReward[static_cast<size_t>(i)].imgItem->gameObject(), {-250.0f, 0.0f}, {110.0f, 110.0f});
            screenkit::Place(popup->itemReward[static_cast<size_t>(i)].txtValue->gameObject(), {80.0f, 0.0f}, {500.0f, 80.0f});
        }
        static constexpr screenkit::Spot kLayout[] = {
            {"Result", 0, 0, 800, 1000},
            {"Result/TopSub", 0, 440, 800, 100},
            {"Result/TopSub/TxtTitleSub", 0, 20, 800, 50},
            {"Result/TopSub/TxtTimeSub", 0, -30, 800, 50},
            {"Result/BonusEvolve", 0, -200, 700, 80},
            {"Result/BtnVideoX2", 0, -300, 420, 120},
            {"Result/BtnClaim", 0, -430, 420, 130},
            {"AchivementNoti", 0, 760, 900, 120},
        };
        // The spots are paths into the tree, so this runs after every part has been added.
        screenkit::LayOut(root, kLayout);
        screenkit::AddLabel("btn_claim", root, "Result/BtnClaim");
        screenkit::AddLabel("btn_x2_reward", root, "Result/BtnVideoX2");
    });
}

}  // namespace liveops
