#pragma once
// The round screen's revive actions and the hand-over of a finished round to its result, in the
// form the revive popup needs: the four ways to revive (free, gold, crystal, video) with their
// boss price tables, opening and hiding the revive popup, and the entry of the end-of-round
// chain. Purchase offers before the result are not part of this build: the chain opens the
// result at once.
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

    // The end of a finished round: opens the result of `kind` (lose, win or endless end).
    static void ShowInappPopup(int kind);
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
