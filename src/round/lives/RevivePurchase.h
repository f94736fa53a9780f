#pragma once
// The round screen's revive actions and the hand-over of a finished round to its result, in the
// form the revive popup needs: the four ways to revive (free, gold, crystal, video) with their
// boss price tables, opening and hiding the revive popup, and the end-of-round chain, which may
// show one purchase offer before the result opens.
//
// A revive is bought only from an open, undecided revive popup whose button for it shows: the
// price is taken from the profile first, then the resume dialog opens, and only its resume brings
// the ship back. A refused payment leaves the popup open and charges nothing.
#include <array>

#include "engine/Routine.h"

class GameManager;
class RoundResults;
class UIGameplay;
class UISaveMe;

class RevivePurchase {
public:
    // Result kinds of a finished round.
    static constexpr int kLose = 0, kWin = 1, kEndless = 2;
    static constexpr int kBossCount = 40;

    // Prices of the revive at a campaign boss, by boss number minus 1.
    static const std::array<int, kBossCount>& ReviveGoldBoss();
    static const std::array<int, kBossCount>& ReviveCrystalBoss();
    // By boss number 1..40; numbers outside the table take its nearest end (logged).
    static int BossGoldPrice(int bossNumber);
    static int BossCrystalPrice(int bossNumber);

    // The crystal price of the next crystal revive.
    static int CrystalPrice(int countRelife, int vip, int level, int dieByBossCampaign);
    // The same for the live round.
    static int GetCrystalRelife();

    // Opens the revive popup; false (logged) when it cannot be made.
    static bool ShowSaveMe();
    // Closes the revive popup without deciding the round (its end comes another way).
    static void HideSaveMe();

    static void ClickRelifeFree();
    static void ClickRelifeGold();
    static void ClickRelifeCrystal();
    static void ClickRelifeVideo();

    // The end of a finished round: when the show-order pattern offers one (and the end-of-round
    // rate draws it), a purchase offer first, then the result of `kind` (lose, win or endless
    // end) once the offer closes; otherwise the result at once.
    static void ShowInappPopup(int kind);
    // Chooses and shows one offer (starter pack, sale or best sale, subscription, random sale
    // pack), then the result; an offer skipped (cool-down, nothing to advertise, a pack shown
    // unsold too often) opens the result at once.
    static void CheckShowInapp(int kind);
    // 0 ShowLose, 1 ShowWin, 2 ShowEndLess; any other kind does nothing.
    static void CheckShowPopupAfterSale(int kind);
    // The round's result component: on the round controller's object, else the live one, else
    // one made on the controller's object.
    static RoundResults* Results(GameManager& gm);

    // The round screen of the live round, or null.
    static UIGameplay* Hud();

private:
    static UISaveMe* OfferingPopup();
    static void CommonOpening();
    // `paid`: a gold, crystal or video revive (an endless run may then be continued later).
    static void CommonCompletion(GameManager& gm, bool paid);
    static engine::Routine RelifeDone();
};
