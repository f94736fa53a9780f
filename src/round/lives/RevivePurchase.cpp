/*
 * Offers a revive after the ship is lost, takes the payment, and at the end of a round steers
 * between shop offers and the result screens. ShowSaveMe opens a fresh popup; a click handler
 * checks that the popup is still offering and its button visible, and a successful revive ends in
 * CommonCompletion, which closes the popup and brings up the resume dialog. Video revives get
 * there through the RelifeDone coroutine. A gold or crystal shortage stops the count-down until
 * the buy offer or the shop closes. ShowInappPopup and CheckShowInapp may put an offer in front of
 * the result, which CheckShowPopupAfterSale opens.
 */
#include "round/lives/RevivePurchase.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/backkey/EventBackButton.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/sound/SoundManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "round/hooks/RoundPopups.h"
#include "round/hud/DialogPauseAds.h"
#include "round/lives/UISaveMe.h"
#include "services/RewardedVideo.h"
#include "round/results/RoundResults.h"
#include "services/AdmobManager.h"
#include "services/AnalysticManager.h"
#include "services/CrossAdsManager.h"

namespace {

// Both ends are inclusive and count bosses from 1.
struct Band {
    int from, to, price;
};

// Boss n lands at index n - 1. A number that no band covers keeps price 0, and the index is not
// checked, so bands must stay within 1..kBossCount.
template <size_t N>
std::array<int, RevivePurchase::kBossCount> Fill(const std::array<Band, N>& bands) {
    std::array<int, RevivePurchase::kBossCount> out{};
    for (const Band& b : bands) {
        for (int n = b.from; n <= b.to; ++n) out[static_cast<size_t>(n - 1)] = b.price;
    }
    return out;
}

// An out-of-range number is charged like the nearest boss instead of reading outside the table:
// boss 0 pays boss 1's price.
int BossEntry(const std::array<int, RevivePurchase::kBossCount>& table, int bossNumber) {
    const int n = std::clamp(bossNumber, 1, RevivePurchase::kBossCount);
    if (n != bossNumber) {
        engine::Log::Warning("RevivePurchase: boss " + std::to_string(bossNumber) + " has no revive price; boss " +
                             std::to_string(n) + "'s is used");
    }
    return table[static_cast<size_t>(n - 1)];
}

// A button under an inactive parent counts as hidden too, so the click handlers refuse an option
// the popup does not currently display.
bool Shows(const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.get();
    return b && b->gameObject()->activeInHierarchy();
}

// Both the cached balance and the stored one: a spend the store cannot cover would only be
// clamped at 0 there, reviving for less than the price.
bool CanPayGold(int price) { return GoldInapp::CheckGold(price) && DecodeData::Get(GAMESTATE::GOLD, 0) >= price; }
bool CanPayCrystal(int price) {
    return GoldInapp::CheckCrystal(price) && DecodeData::Get(GAMESTATE::CRYSTAl, 0) >= price;
}

// Does nothing when the popup has gone by the time a buy dialog or the shop closes.
void ResumeSaveMeCountDown() {
    if (UISaveMe* popup = UISaveMe::instance.get()) popup->ResumeCountDown();
}

// Shared by ClickRelifeVideo and RelifeDone, so that skipping the video and leaving out its
// "watched" event follow the same rule.
bool NewPlayerAtNormalDifficulty() {
    return DecodeData::Get(GAMESTATE::LEVEL, 0) <= 2 && GameManager::difficultLevelCampaign == 0;
}

}  // namespace

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. Boss 12 falls in 10..14 and costs 30000.
const std::array<int, RevivePurchase::kBossCount>& RevivePurchase::ReviveGoldBoss() {
    static const auto table = Fill(std::array<Band, 8>{{{1, 2, 5000},
                                                         {3, 5, 10000},
                                                         {6, 9, 20000},
                                                         {10, 14, 30000},
                                                         {15, 20, 40000},
                                                         {21, 27, 50000},
                                                         {28, 35, 60000},
                                                         {36, 40, 70000}}});
    return table;
}

const std::array<int, RevivePurchase::kBossCount>& RevivePurchase::ReviveCrystalBoss() {
    static const auto table =
        Fill(std::array<Band, 5>{{{1, 5, 1}, {6, 13, 2}, {14, 24, 3}, {25, 35, 4}, {36, 40, 8}}});
    return table;
}

int RevivePurchase::BossGoldPrice(int bossNumber) { return BossEntry(ReviveGoldBoss(), bossNumber); }
int RevivePurchase::BossCrystalPrice(int bossNumber) { return BossEntry(ReviveCrystalBoss(), bossNumber); }

// The order of the tests decides: a boss death overrides everything else, and the level counts
// only for the first revive (level 100 pays 1, level 101 pays 2). After that VIP sets the price: 1
// below VIP 5, 2 up to VIP 11, and from VIP 12 on 2 for the second revive and 4 for later ones.
int RevivePurchase::CrystalPrice(int countRelife, int vip, int level, int dieByBossCampaign) {
    if (dieByBossCampaign != 0) return BossCrystalPrice(dieByBossCampaign);
    if (countRelife <= 0) return level > 100 ? 2 : 1;
    if (vip < 5) return 1;
    if (vip <= 11) return 2;
    return countRelife == 1 ? 2 : 4;
}

// Without a HUD this is priced as the first revive, and without a round as a death not caused by a
// boss.
int RevivePurchase::GetCrystalRelife() {
    const UIGameplay* hud = Hud();
    const GameManager* gm = GameManager::Instance.get();
    return CrystalPrice(hud ? hud->countRelife : 0, ItemManager::vip, GameManager::levelScene,
                        gm ? gm->dieByBossCampaign : 0);
}

// The round's own HUD controller wins over the global instance. The result can be null, so callers
// test it.
UIGameplay* RevivePurchase::Hud() {
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->uiGameplayController) {
        return gm->uiGameplayController.get();
    }
    return UIGameplay::instance.get();
}

bool RevivePurchase::ShowSaveMe() {
    UIGameplay* hud = Hud();
    if (hud) {
        if (engine::Text* label = hud->txtRelifeCrystal.get()) {
            static constexpr const char* kLabels[] = {"x1", "x2", "x4"};
            // The table has three entries; a count outside 0..2 leaves the label's text as it is.
            if (hud->countRelife >= 0 && hud->countRelife <= 2) label->SetText(kLabels[hud->countRelife]);
        }
    }
    // A popup left from an earlier game over (still closing) is not reused: its layout is stale.
    if (UISaveMe* old = UISaveMe::Current()) engine::DestroyImmediate(old->gameObject());
    UISaveMe* popup = UISaveMe::Instance();
    if (!popup) {
        engine::Log::Error("RevivePurchase: the revive popup cannot be made");
        return false;
    }
    // The HUD's reference is replaced before Open runs, since the previous popup object may just
    // have been destroyed.
    if (hud) hud->dialogSaveMe = popup->gameObject();
    popup->Open();
    return true;
}

void RevivePurchase::HideSaveMe() {
    if (UISaveMe* popup = UISaveMe::Current()) popup->Dismiss();
}

// Gate for the four click handlers: null means there is no popup or it no longer takes a choice,
// and the click is dropped.
UISaveMe* RevivePurchase::OfferingPopup() {
    UISaveMe* popup = UISaveMe::instance.get();
    return popup && popup->IsOffering() ? popup : nullptr;
}

// Runs before the price is checked, so a click that ends in a shortage is logged as well.
void RevivePurchase::CommonOpening() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundUI(GAMESTATE::SOUND_CLICK);
    VASKPlugins::CrossAdsManager::HideFloatAds();
    AnalysticManager::Instance()->LogEvent("ClickSaveMe");
}

// Call this only once payment is settled, as nothing here can refuse the revive. The free button
// alone passes paid as false; a video revive counts as paid and so also sets SAVE_GAME_NEW in an
// endless run outside a tournament.
void RevivePurchase::CommonCompletion(GameManager& gm, bool paid) {
    // Set ahead of HideSaveMe, so the flag already stands while the popup is being dismissed.
    if (UISaveMe* popup = UISaveMe::instance.get()) popup->reviveTaken = true;
    if (EventBackButton* back = EventBackButton::Existing()) back->endGameSuccess = false;
    if (paid && gm.endless && !gm.isTournament) engine::Prefs::SetInt(stored_keys::SAVE_GAME_NEW, 1);
    HideSaveMe();
    if (DialogPauseAds* resume = DialogPauseAds::Instance()) {
        resume->Show();
    } else {
        // Without the resume dialog the ship comes back at once: a paid revive is never lost.
        engine::Log::Warning("RevivePurchase: no resume dialog; the ship comes back at once");
        gm.Relife();
    }
}

void RevivePurchase::ClickRelifeFree() {
    UISaveMe* popup = OfferingPopup();
    GameManager* gm = GameManager::Instance.get();
    if (!popup || !gm || !Shows(popup->btnRelifeFree)) return;
    CommonOpening();
    CommonCompletion(*gm, false);
}

void RevivePurchase::ClickRelifeGold() {
    UISaveMe* popup = OfferingPopup();
    GameManager* gm = GameManager::Instance.get();
    if (!popup || !gm || !Shows(popup->btnRelifeGold)) return;
    CommonOpening();
    // After a boss death the table replaces the popup's own price: boss 7 costs 20000 whatever
    // GoldCost holds.
    const int price = gm->dieByBossCampaign != 0 ? BossGoldPrice(gm->dieByBossCampaign) : popup->GoldCost;
    // A price of 0 would give the revive away, and a negative one would turn -price below into a
    // gain of gold.
    if (price <= 0) {
        engine::Log::Error("RevivePurchase: gold revive without a price; refused");
        return;
    }
    if (!CanPayGold(price)) {
        // Stopped before the offer opens, so the revive cannot time out behind it. From here on,
        // each way out has to resume the count-down.
        popup->StopCountDown();
        UIDialogBuyItem* buy = UIDialogBuyItem::Instance();
        if (buy) {
            // Has to come before the wrapping below, which takes over whatever YesAction the
            // dialog holds by then.
            buy->CallShowGoldEnough(price);
            // Closed by either of its own buttons, the offer gives the revive its count-down
            // back (the back key does the same through the back-key router).
            buy->YesAction = [yes = std::move(buy->YesAction)] {
                if (yes) yes();
                ResumeSaveMeCountDown();
            };
            buy->NoAction = [] { ResumeSaveMeCountDown(); };
        }
        // No offer could open: the player decides on the revive itself again.
        if (!buy || !buy->IsShowed()) ResumeSaveMeCountDown();
        return;
    }
    GoldInapp::UpdateGold(-price, SpendGold::Relife);
    CommonCompletion(*gm, true);
}

void RevivePurchase::ClickRelifeCrystal() {
    UISaveMe* popup = OfferingPopup();
    GameManager* gm = GameManager::Instance.get();
    if (!popup || !gm || !Shows(popup->btnRelifeCrystal)) return;
    CommonOpening();
    // Read before countRelife is raised at the end, so this revive pays for its own turn and not
    // for the next.
    const int price = GetCrystalRelife();
    if (!CanPayCrystal(price)) {
        popup->StopCountDown();
        UIDialogBuyItem* buy = UIDialogBuyItem::Instance();
        if (buy) {
            // The dialog is given the shortfall, not the price: with a price of 4 and 1 crystal
            // stored, 3 are missing. Accepting leads to the shop, so the count-down waits for the
            // shop to close, while No resumes it directly.
            buy->ShowEnough(TypeEnough::CRYSTAL, price - DecodeData::Get(GAMESTATE::CRYSTAl, 0), 0, [] {
                // The shop stands above the revive now; its closing resumes the count-down.
                if (!round_popups::openShop(3, false, [] { ResumeSaveMeCountDown(); })) {
                    engine::Log::Warning("RevivePurchase: no shop to open");
                    ResumeSaveMeCountDown();
                }
            });
            buy->NoAction = [] { ResumeSaveMeCountDown(); };
        }
        // Covers both a dialog that could not be made and one that exists but did not open;
        // otherwise the count-down would stay stopped.
        if (!buy || !buy->IsShowed()) ResumeSaveMeCountDown();
        return;
    }
    GoldInapp::UpdateCrystal(-price, SpendCrystal::Relife);
    CommonCompletion(*gm, true);
    // Among the revive buttons only the crystal one raises this count, so gold, video and free
    // revives leave the next crystal price unchanged.
    if (UIGameplay* hud = Hud()) hud->countRelife += 1;
}

// Both branches finish in RelifeDone: new players start it directly, others when the video request
// calls back. If no video starts, the count-down keeps running and the player can still choose.
void RevivePurchase::ClickRelifeVideo() {
    UISaveMe* popup = OfferingPopup();
    GameManager* gm = GameManager::Instance.get();
    if (!popup || !gm || !Shows(popup->btnRelifeVideo)) return;
    CommonOpening();
    ItemManager::SetCountClickVideoReward();
    if (NewPlayerAtNormalDifficulty()) {
        // New players revive by this button without watching anything.
        popup->reviveTaken = true;
        gm->StartCoroutine(RelifeDone());
        return;
    }
    AnalysticManager::Instance()->LogEvent("Video_Popup_Click", {{"Where", "Relife"}});
    // The callback may arrive after the round has gone; the reference then yields null and the
    // reward is dropped.
    engine::Ref<GameManager> round(gm);
    const bool playing = RewardedVideo::Request([round] {
        if (GameManager* g = round.get()) g->StartCoroutine(RelifeDone());
    });
    // While a video plays the count-down must not run out behind it.
    if (playing) popup->StopCountDown();
}

engine::Routine RevivePurchase::RelifeDone() {
    // Even a zero wait suspends the coroutine, so the popup and the round are looked up only
    // afterwards and reflect what happened in between.
    co_await engine::WaitForSeconds{0.0f};
    UISaveMe* popup = UISaveMe::instance.get();
    GameManager* gm = GameManager::Instance.get();
    // A revive declined (or already taken by another button) in the meantime stays so.
    if (!popup || !gm || popup->declined || !popup->IsShowed()) co_return;
    ItemManager::SetDailyVideoWatched(1);
    // Game time is put back to normal speed before the completion opens the resume dialog.
    engine::Time::SetTimeScale(1.0f);
    if (!NewPlayerAtNormalDifficulty()) AnalysticManager::Instance()->LogEvent("Video_Watched", {{"Where", "Relife"}});
    CommonCompletion(*gm, true);
}

void RevivePurchase::ShowInappPopup(int kind) {
    // The call moves the show-order pattern on, whatever comes of it.
    const AdShowAction action = AdmobManager::Instance()->handler.GetNextAdShowAction();
    // The roll is drawn only when the pattern asks for an offer. A rate of 30 lets rolls 0 to 29
    // through, and a rate of 0 none.
    if (action == AdShowAction::InappPopup && engine::Random::Range(0, 100) < ItemManager::rateInappPopupEndgame) {
        CheckShowInapp(kind);
        return;
    }
    CheckShowPopupAfterSale(kind);
}

// Works in two passes: the first switch advances typeInappShow, the second tries the offer for the
// new value. The static value carries over to later calls, moving from 0 to 1 or 2, then 3 and 4,
// where it stays. The result screen must follow on each path, either as the offer's closing
// callback or directly.
void RevivePurchase::CheckShowInapp(int kind) {
    if (!ItemManager::Instance()->CheckShowPopupInapp()) {
        CheckShowPopupAfterSale(kind);
        return;
    }
    const int shownSub = round_popups::offeredSubscription();
    switch (ItemManager::typeInappShow) {
        case 0:
            // A bought pack or a late day rules out the starter pack: with day_starterpack at 3,
            // that is from day 13 on. Otherwise a roll of 1 selects it, and failing that, it is
            // still selected up to day 1, with 2 taken on later days.
            if (engine::Prefs::GetInt(GAMESTATE::STARTER_PACK_BUYED, 0) == 1 ||
                ItemManager::GetDayTotalPlay() > 4 * ItemManager::day_starterpack) {
                ItemManager::typeInappShow = 2;
            } else if (engine::Random::Range(0, 2) == 1) {
                ItemManager::typeInappShow = 1;
            } else if (ItemManager::GetDayTotalPlay() <= 1) {
                ItemManager::typeInappShow = engine::Prefs::GetInt(GAMESTATE::STARTER_PACK_BUYED, 0) == 1 ? 2 : 1;
            } else {
                ItemManager::typeInappShow = 2;
            }
            break;
        case 1:
        case 2:
            // A subscription already offered, or shown five times, is skipped by going straight to
            // 4. With none to offer and neither limit reached, the value stays at 1 or 2 and the
            // same offer returns next time.
            if (ItemManager::isShowedSub || ItemManager::GetCountShowSub(shownSub) >= 5) {
                ItemManager::typeInappShow = 4;
            } else if (shownSub != 0) {
                ItemManager::typeInappShow = 3;
                ItemManager::isShowedSub = true;
            }
            break;
        case 3: ItemManager::typeInappShow = 4; break;
        default: break;
    }
    // Every offer opens the result when it closes; a skipped one opens it at once.
    auto result = [kind] { CheckShowPopupAfterSale(kind); };
    // Only an offer that reports it opened returns early, because it now owns the callback. A
    // break reaches the direct call at the end; returning without an open offer would leave the
    // player with no result.
    switch (ItemManager::typeInappShow) {
        case 1:
            if (round_popups::showStarterPack(ItemManager::GetStarterPackOnDay(), result)) return;
            break;
        case 2:
            // When these conditions hold but the best sale fails to open, the sale of the day is
            // not tried and the result follows.
            if (GAMESTATE::isBestSale && ItemManager::GetDayTotalPlay() > 3 && ItemManager::packBestSaling != 0) {
                if (round_popups::showBestSale(ItemManager::packBestSaling, result)) return;
            } else if (round_popups::showSaleOfDay(engine::Prefs::GetInt(stored_keys::ITEM_SALE, 0), result)) {
                return;
            }
            break;
        case 3:
            if (shownSub == 0) break;
            VASKPlugins::CrossAdsManager::HideFloatAds();
            if (round_popups::showSubscriptionOffer(shownSub, result)) return;
            break;
        case 4: {
            // Stored first because the limit check reads it and showRandomSale is not passed a
            // pack.
            ItemManager::showedPack = ItemManager::GetSalePackRandom();
            // A pack whose count is already 3 or more is passed over; the count is touched below
            // only when the offer really opened.
            if (ItemManager::GetCountNotSaleShow(static_cast<int>(ItemManager::showedPack)) > 2) break;
            if (round_popups::showRandomSale(result)) {
                ItemManager::SetCountNotSaleShow(static_cast<int>(ItemManager::showedPack), false);
                return;
            }
            break;
        }
        default: break;
    }
    CheckShowPopupAfterSale(kind);
}

// Looks on the round first, then in the whole scene, and only then creates one and copies the
// HUD's effects and dialogs into it. Callers use the pointer unchecked, so it must not be null. A
// result field added to the HUD has to be copied here too.
RoundResults* RevivePurchase::Results(GameManager& gm) {
    if (RoundResults* r = gm.GetComponent<RoundResults>()) return r;
    if (RoundResults* r = engine::FindObjectOfType<RoundResults>()) return r;
    auto* r = gm.gameObject()->AddComponent<RoundResults>();
    if (UIGameplay* hud = Hud()) {
        r->fxWin = hud->fxWin;
        r->fxLose = hud->fxLose;
        r->dialogWin = hud->dialogWin;
        r->dialogLose = hud->dialogLose;
        r->dialogEndless = hud->dialogEndless;
        r->dialogSpecialResult = hud->dialogSpecialResult;
        r->dialogSpecialDroneResult = hud->dialogSpecialDroneResult;
        if (engine::Button* pause = hud->btnPause.get()) r->btnPause = pause->gameObject();
    }
    return r;
}

// Also runs as an offer's closing callback, so the round is looked up afresh and may be gone, in
// which case nothing opens. An unknown kind opens nothing either.
void RevivePurchase::CheckShowPopupAfterSale(int kind) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    switch (kind) {
        case kLose: Results(*gm)->ShowLose(); break;
        case kWin: Results(*gm)->ShowWin(); break;
        case kEndless: Results(*gm)->ShowEndLess(); break;
        default: break;
    }
}
