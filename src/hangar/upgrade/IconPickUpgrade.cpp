/*
 * Runs the ship carousel of the upgrade scene around one selected ship, `_index`. Start wires the
 * buttons, lights the dots and picks the opening ship; from then on a tile, an arrow or a try-out
 * goes through HandClickSpaceship, which redraws the name, panels, strip, rent badge and arrows
 * and marks the ship's notices as seen. Ownership, wallets and pending try-outs live in
 * ItemManager, GoldInapp and DecodeData, so they outlast the scene. An open skin panel blocks
 * selection, and Update hides or restores the controls to match.
 */
#include "hangar/upgrade/IconPickUpgrade.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/tween/Shortcuts.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/SceneNames.h"
#include "framework/sound/SoundManager.h"
#include "hangar/HangarUi.h"
#include "hangar/ShipRules.h"
#include "hangar/UpgradeWP.h"
#include "hangar/upgrade/UIUpgradeShip.h"
#include "round/items/DialogItemManager.h"
#include "liveops/Rentmanager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// The carousel's dot tables. They differ from the purchase rules on purpose: they only light
// dots. Levels must be strictly above the condition here.
constexpr std::array<int, 10> kLevelUnlock = {0, 0, 0, 4, 12, 20, 28, 35, 47, 60};
// Ships 4 to 7 are priced in gold, 8 and 9 in crystal; CarouselUnlockDot picks the wallet to
// match.
constexpr std::array<int, 10> kCostUnlock = {0, 0, 0, 10000, 20000, 40000, 60000, 180, 320, 50};
// Power steps 1..7 (index = current power); ship 10 in pieces, the others gold.
constexpr std::array<std::array<int, 7>, 10> kCostPower = {{
    {1000, 2000, 4000, 6000, 8000, 10000, 12000},
    {2000, 3000, 5000, 7000, 9000, 11000, 13000},
    {3000, 4000, 6000, 8000, 10000, 12000, 14000},
    {4000, 6000, 9000, 12000, 15000, 18000, 21000},
    {5000, 8000, 12000, 16000, 20000, 24000, 28000},
    {6000, 10000, 15000, 20000, 25000, 30000, 35000},
    {7000, 12000, 18000, 24000, 30000, 36000, 42000},
    {8000, 14000, 21000, 28000, 35000, 42000, 49000},
    {10000, 20000, 30000, 40000, 60000, 80000, 100000},
    {2, 4, 6, 8, 10, 12, 15},
}};
// Campaign level for each power step, one row per ship and indexed by current power. The test is
// strict: ship 4 at power 2 reads 13, so its dot needs level 14.
constexpr std::array<std::array<int, 7>, 10> kConditionPower = {{
    {0, 3, 6, 9, 12, 15, 18},
    {1, 4, 7, 10, 13, 16, 19},
    {2, 5, 8, 11, 14, 17, 21},
    {5, 9, 13, 17, 21, 25, 29},
    {13, 17, 21, 25, 29, 33, 37},
    {22, 27, 32, 37, 42, 47, 52},
    {29, 34, 39, 44, 49, 54, 59},
    {36, 41, 46, 51, 56, 61, 66},
    {43, 48, 53, 58, 63, 68, 73},
    {53, 58, 63, 68, 73, 78, 83},
}};
// Price of the next limit step, indexed by the current limit: ship 2 at limit 1 needs 10000 gold.
// Ship 10's row is in pieces.
constexpr std::array<std::array<int, 4>, 10> kCostLimit = {{
    {1000, 20000, 50000, 50},
    {2000, 10000, 30000, 60000},
    {3000, 15000, 35000, 70000},
    {4000, 20000, 40000, 80000},
    {5000, 25000, 50000, 100000},
    {6000, 30000, 60000, 120000},
    {7000, 40000, 80000, 160000},
    {10000, 50000, 100000, 200000},
    {20000, 60000, 150000, 100},
    {5, 10, 20, 40},
}};
// Same layout as kCostLimit, so one pair of indexes reads both. Ship 5 at limit 1 reads 19 and
// lights from level 20.
constexpr std::array<std::array<int, 4>, 10> kConditionLimit = {{
    {1, 6, 16, 36},
    {2, 7, 14, 28},
    {3, 8, 15, 29},
    {5, 10, 20, 40},
    {14, 19, 29, 49},
    {23, 29, 41, 65},
    {30, 37, 51, 79},
    {38, 46, 62, 94},
    {48, 58, 78, 118},
    {65, 80, 105, 150},
}};

// The ship a running sale points the first visit at: {"ItemSale" value, ship}.
struct SaleShip {
    // Compared with the stored ITEM_SALE value; a value of 6, for example, opens the scene on ship
    // 5.
    int itemSale;
    int ship;
};
constexpr SaleShip kSaleShips[] = {{16, 9}, {5, 4}, {6, 5}, {7, 6}, {8, 7}, {13, 8}};

// Scene references may be empty, so showing or hiding one that is not set does nothing.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
bool ActiveSelf(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
int CampaignLevel(int fallback) { return DecodeData::Get(GAMESTATE::LEVEL, fallback); }
bool ValidShip(int ship) { return ship >= 1 && ship <= 10; }
// Turns a number counted from 1 into an array index. It has no range check: a 0 would wrap to a
// huge index, so callers validate or loop within bounds first.
size_t At(int ship) { return static_cast<size_t>(ship - 1); }

}  // namespace

// True when either the next limit step or the next power step is affordable and its level passed.
// Ship 4 at limit 4 and power 2 with 9000 gold: the limit is past its last step, so power decides,
// and level 14 beats 13 while 9000 covers 9000, so the dot lights. At level 13 it stays dark.
bool IconPickUpgrade::CarouselUpgradeDot(int ship, int limit, int power, int level) {
    if (!ValidShip(ship)) return false;
    const bool pieces = ship == 10;
    const int wallet = pieces ? ItemManager::GetPiece() : GoldInapp::gold;
    // Last limit value still tested for a dot; beyond it only the power step can light one.
    const int lastLimit = pieces ? 2 : 3;
    if (limit >= 0 && limit <= lastLimit && level > kConditionLimit[At(ship)][static_cast<size_t>(limit)] &&
        wallet >= kCostLimit[At(ship)][static_cast<size_t>(limit)]) {
        return true;
    }
    return power >= 0 && power <= 6 && level > kConditionPower[At(ship)][static_cast<size_t>(power)] &&
           wallet >= kCostPower[At(ship)][static_cast<size_t>(power)];
}

// Ship 8 at level 36 with 180 crystal lights; at level 35 it does not, since the level must exceed
// the table's. Ships 1 to 3 have no unlock dot, and ship 10 is measured in pieces against the
// purchase rules' own price.
bool IconPickUpgrade::CarouselUnlockDot(int ship, int level) {
    if (ship < 4 || ship > 10 || level <= kLevelUnlock[At(ship)]) return false;
    if (ship == 10) return ItemManager::GetPiece() >= hangar::ship::kPiecesUnlockShip10;
    const int wallet = ship >= 8 ? GoldInapp::crystal : GoldInapp::gold;
    return wallet >= kCostUnlock[At(ship)];
}

void IconPickUpgrade::Awake() {
    instance = this;
    controls_ = gameObject()->GetComponent<engine::CanvasGroup>();
    // RefreshControls needs a group to fade, so one is added when the object has none.
    if (!controls_) controls_ = gameObject()->AddComponent<engine::CanvasGroup>();
}

bool IconPickUpgrade::ControlsShown() const {
    // With no screen attached, the ship half is assumed and the skin panels alone decide.
    const UIUpgradeShip* screen = uiUpgrade.get();
    return !(screen && screen->droneHalf()) && !CheckSkinShow();
}

void IconPickUpgrade::RefreshControls() {
    engine::CanvasGroup* group = controls_.get();
    if (!group) return;
    const bool shown = ControlsShown();
    // All three are set together: alpha alone would leave invisible buttons that still take
    // touches.
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
}

void IconPickUpgrade::Start() {
    SoundManager::Instance()->PlayMenuMusicBg();
    if (txtNameShip) txtNameShip->SetText(screenkit::Localize("txt_ship1_skin0"));
    ItemManager::isInUpgrade = true;
    for (int ship = 1; ship <= 10; ++ship) {
        if (auto& b = spaceship[At(ship)]) {
            engine::Ref<IconPickUpgrade> self(this);
            // Old listeners are dropped first, so one tap selects the ship once.
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener([self, ship] { if (self) self->HandClickSpaceship(ship); });
        }
    }
    engine::Ref<IconPickUpgrade> self(this);
    if (back) back->onClick.AddListener([self] { if (self) self->HandlerClickBack(); });
    if (next) next->onClick.AddListener([self] { if (self) self->HandlerClickNext(); });
    if (btnSkin) btnSkin->onClick.AddListener([self] { if (self) self->ClickSkin(); });
    if (tryNow) tryNow->onClick.AddListener([self] { if (self) self->TryNow(); });
    // Wing 1 is listed without an ownership check, so the cycle always has an entry.
    listWings = {1};
    for (int wing = 2; wing <= static_cast<int>(wingSkin.size()); ++wing) {
        if (ItemManager::GetSuperWing(wing) == 1) listWings.push_back(wing);
    }
    if (btnWing) btnWing->gameObject()->SetActive(false);
    if (ItemManager::GetMaxWing() > 1) {
        if (btnWing) {
            btnWing->gameObject()->SetActive(true);
            btnWing->onClick.AddListener([self] { if (self) self->ClickWing(); });
        }
        const int using_ = ItemManager::GetSuperWingUsing();
        for (int wing = 1; wing <= static_cast<int>(wingSkin.size()); ++wing) SetActive(wingSkin[At(wing)], wing == using_);
    }
    // The selection starts at ship 1, where there is nothing to go back to; UpdateNextBack takes
    // over after the first selection.
    if (back) back->gameObject()->SetActive(false);
    UpdateCP();
    if (txtCombatPower) txtCombatPower->SetText(screenkit::Localize("msg_combat_power") + ":");
    UIUpgradeShip* screen = uiUpgrade.get();
    if (screen) screen->UpdateStar(1);
    SetNotiSpaceship();
    if (screen) screen->CheckNotiUnlockMini();

    // The opening choice goes by priority: a ship try-out, then a drone try-out, then a skin
    // try-out, and only then a recommendation.
    if (ItemManager::shipTryNow != 0 && ItemManager::skinTryNow == 0) {
        SetTrynowShip(ItemManager::shipTryNow);
    } else if (ItemManager::miniShipTryNow != 0) {
        if (screen) {
            screen->ClickTabMini();
            // Drones are stored from 1 with 0 meaning none, while the screen counts them from 0.
            screen->ClickSelectMini(ItemManager::miniShipTryNow - 1);
        }
        ItemManager::miniShipTryNow = 0;
    } else if (ItemManager::skinTryNow != 0) {
        // The ship must be selected before the skin view opens: ClickSkin shows the panel of
        // `_index`, and an open panel would refuse the selection.
        SetTrynowShip(ItemManager::shipTryNow);
        ClickSkin();
    } else {
        // A state of 1 means the noticed ship has yet to be used; moving to 2 makes the next visit
        // fall back to the other rules.
        if (ItemManager::clickUpgradeHome == 1) {
            ItemManager::shipRecommend = ItemManager::shipNotiRequire;
            ItemManager::clickUpgradeHome = 2;
        }
        if (ItemManager::clickUpgradeGame == 1) {
            ItemManager::shipRecommend = ItemManager::shipNotiRequire;
            ItemManager::clickUpgradeGame = 2;
        }
        // Zero means no recommendation is pending, so the highest-numbered owned ship opens:
        // owning 1, 2, 3 and 5 gives 5.
        if (ItemManager::shipRecommend == 0) {
            int best = 1;
            for (int ship = 1; ship <= 10; ++ship) {
                if (hangar::ship::IsOwned(ship)) best = ship;
            }
            // Ships 1 to 3 are everyone's; the first of them is the better opening.
            ItemManager::shipRecommend = best == 3 ? 1 : best;
        }
        // A sale overrides the recommendation found above, but needs a day's play count of at
        // least 2. isGoShipSale then stops it from taking over later visits.
        if (!ItemManager::isGoShipSale && ItemManager::GetDayTotalPlay() >= 2) {
            const int sale = engine::Prefs::GetInt(stored_keys::ITEM_SALE, 0);
            // This pack outranks the stored sale: once it gives ship 9, the table is no longer
            // consulted.
            int onSale = ItemManager::packBestSaling == 4 ? 9 : 0;
            for (const SaleShip& s : kSaleShips) {
                if (onSale == 0 && s.itemSale == sale) onSale = s.ship;
            }
            if (onSale != 0) {
                ItemManager::shipRecommend = onSale;
                ItemManager::isGoShipSale = true;
            }
        }
        // Selecting sets `_index`, which the skin notice below reads, so the order matters.
        SetRecommendSpaceship(ItemManager::shipRecommend);
        if (screen && screen->notiSkin) screen->notiSkin->SetActive(UIUpgradeShip::CheckNotiUnlockSkin(_index));
    }
}

// Spreads ten ships over the strip's 0 to 1 range: ship 1 gives 0, ship 4 gives 0.333 and ship 10
// gives 0.999. Numbers out of range are clamped to the ends.
float IconPickUpgrade::ShipMenuPosition(int ship) { return static_cast<float>(std::clamp(ship, 1, 10) - 1) * 0.111f; }

void IconPickUpgrade::SetShipMenuIndex(int ship) {
    // The previous slide is stopped first, or quick taps would leave two tweens pulling the strip
    // to different places.
    twnShipMenu.Kill();
    engine::ScrollRect* strip = srShipMenu.get();
    if (!strip) return;
    engine::Ref<engine::ScrollRect> ref(strip);
    twnShipMenu = engine::tween::To([ref] { return ref ? ref->horizontalNormalizedPosition() : 0.0f; },
                                      [ref](float v) { if (ref) ref->SetHorizontalNormalizedPosition(v); },
                                      ShipMenuPosition(ship), 0.3f)
                      .SetTarget(strip);
}

void IconPickUpgrade::SetTrynowShip(int ship) {
    // An invalid number opens ship 1. The request is cleared afterwards so that it is used only
    // once.
    HandClickSpaceship(ValidShip(ship) ? ship : 1);
    ItemManager::shipTryNow = 0;
}

void IconPickUpgrade::SetRecommendSpaceship(int ship) {
    // Clearing the recommendation makes the next visit work out a new one instead of reusing this
    // ship.
    HandClickSpaceship(ValidShip(ship) ? ship : 1);
    ItemManager::shipRecommend = 0;
}

void IconPickUpgrade::HandClickSpaceship(int ship) {
    if (!ValidShip(ship)) return;
    CheckNameShip(ship);
    if (CheckSkinShow()) return;
    if (UIUpgradeShip* screen = uiUpgrade.get()) {
        // Ships 1 to 3 count as unlocked without asking. The screen counts from 0, so ship 5 is
        // passed as 4.
        if (ship <= 3 || hangar::ship::IsOwned(ship)) screen->ShowMainUnlock(ship - 1);
        else screen->ShowMainLock(ship - 1);
    }
    PlayClickSound();
    // Must be set before UpdateNextBack, which reads it for the arrows, panels, stars and evolve
    // details.
    _index = ship;
    // The chosen ship's tile slides into view, whichever way it was chosen.
    SetShipMenuIndex(ship);
    CheckRentShip(ship);
    for (int s = 1; s <= 10; ++s) {
        if (auto& b = spaceship[At(s)]) {
            if (auto* sel = b->transform()->Find("Selected")) sel->gameObject()->SetActive(s == ship);
        }
        SetActive(groupSpaceship[At(s)], s == ship);
    }
    UpdateNextBack();
    // Selecting a ship counts as having looked at it, so its upgrade dot and new-ship mark go out
    // here.
    CheckSeenNotiShip(ship);
}

void IconPickUpgrade::ClickWing() {
    PlayClickSound();
    ChangeWingSkin();
}

// Steps to the next owned wing and wraps at the end: with {1, 3, 5}, wing 3 leads to 5 and 5 leads
// back to 1. A wing in use that is not in the list leads to the first entry.
void IconPickUpgrade::ChangeWingSkin() {
    // Hiding them all first leaves at most one wing on the preview, whichever was shown before.
    for (auto& wing : wingSkin) SetActive(wing, false);
    const int using_ = ItemManager::GetSuperWingUsing();
    engine::Log::Info("Using:" + std::to_string(using_));
    if (listWings.empty()) listWings = {1};
    size_t after = 0;
    for (size_t i = 0; i < listWings.size(); ++i) {
        if (listWings[i] == using_) {
            after = (i + 1) % listWings.size();
            break;
        }
    }
    const int wing = listWings[after];
    if (wing >= 1 && wing <= static_cast<int>(wingSkin.size())) SetActive(wingSkin[At(wing)], true);
    ItemManager::SetSuperWingUsing(wing);
}

void IconPickUpgrade::CheckRentShip(int ship) {
    SetActive(uiRentGun, Rentmanager::is_count_time && Rentmanager::current_minirent.index == ship);
    // No real second equals -1, so the clock is rewritten on the next Update even when the time
    // has not moved.
    shownRentSecond_ = -1;
}

// Pads each part to two digits: 3 hours, 5 minutes and 9 seconds read "03:05:09".
std::string IconPickUpgrade::RentClock(const TimeSpan& left) {
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(left.Hours()) + ":" + two(left.Minutes()) + ":" + two(left.Seconds());
}

void IconPickUpgrade::ShowTimeRentShip() {
    if (!uiRentGun || !uiRentGun->activeSelf()) return;
    // The text changes once a second; rebuilding it every frame would allocate each frame.
    const long long second = static_cast<long long>(Rentmanager::time_remaining.TotalSeconds());
    if (second == shownRentSecond_) return;
    shownRentSecond_ = second;
    if (txtTimeRent) txtTimeRent->SetText(RentClock(Rentmanager::time_remaining));
}

void IconPickUpgrade::Update() {
    // A skin view closes from its own button, the back key or a try-out: follow it here.
    RefreshControls();
    if (Rentmanager::is_count_time) ShowTimeRentShip();
}

void IconPickUpgrade::HandlerClickBack() {
    if (CheckSkinShow()) return;
    if (_index > 1) HandClickSpaceship(_index - 1);
    UpdateNextBack();
}

void IconPickUpgrade::HandlerClickNext() {
    if (CheckSkinShow()) return;
    if (_index < 10) HandClickSpaceship(_index + 1);
    UpdateNextBack();
}

void IconPickUpgrade::UpdateNextBack() {
    // The arrows vanish at the ends, back at ship 1 and next at ship 10, so a step cannot leave
    // the range.
    if (back) back->gameObject()->SetActive(_index > 1);
    if (next) next->gameObject()->SetActive(_index < 10);
    CheckUIMain(_index);
    if (UIUpgradeShip* screen = uiUpgrade.get()) {
        if (screen->notiSkin) screen->notiSkin->SetActive(UIUpgradeShip::CheckNotiUnlockSkin(_index));
        screen->UpdateStar(_index);
        // The evolve panel follows the selected ship (it would otherwise keep the last ship's state).
        screen->SetInfoEvolveShip(_index);
    }
}

void IconPickUpgrade::CheckUIMain(int idShip) {
    UIUpgradeShip* screen = uiUpgrade.get();
    if (!screen) return;
    SetActive(screen->uiMainUnlocked, idShip <= 3 || hangar::ship::IsOwned(idShip));
    // Ship 10 is the one paid for in pieces, so the piece panel shows for it alone.
    SetActive(screen->uiPiece, idShip == 10);
}

void IconPickUpgrade::CheckNameShip(int indexShip) {
    if (!ValidShip(indexShip)) return;
    if (imgPreview) imgPreview->SetSprite("UI/Ships/Ship" + std::to_string(indexShip));
    if (!txtNameShip) return;
    // The name depends on the worn skin: ship 4 with skin 2 looks up "txt_ship4_skin2".
    const int skin = ItemManager::IndexSkinSpaceship(indexShip);
    txtNameShip->SetText(screenkit::Localize("txt_ship" + std::to_string(indexShip) + "_skin" + std::to_string(skin)));
}

void IconPickUpgrade::UpdateCP() {
    // Recalculate first: the text below reads the stored combatPower, which would otherwise be the
    // old value.
    ItemManager::UpdateCP();
    if (txtCP) txtCP->SetText(screenkit::Thousands(ItemManager::combatPower));
}

void IconPickUpgrade::SetNotiSpaceship() {
    for (int ship = 1; ship <= 10; ++ship) {
        // An owned ship is tested for its next step, the others for their unlock, so each ship
        // gets one kind of check.
        if (hangar::ship::IsOwned(ship)) CheckNotiUpgrade(ship);
        else CheckNotiUnlock(ship);
    }
}

void IconPickUpgrade::CheckNotiUpgrade(int ship) {
    auto& dot = listNotiGun[At(ship)];
    const bool can = CarouselUpgradeDot(ship, DecodeData::Get(GAMESTATE::LIMIT_POWER + std::to_string(ship), 0),
                                        DecodeData::Get(GAMESTATE::POWER_UP_SHIP + std::to_string(ship), 0),
                                        CampaignLevel(1));
    // A dot the player has looked at stays as it is until the next click on that ship.
    if (!can) SetActive(dot, false);
    else if (ItemManager::GetButtonHaveNotice(ship) != 0) SetActive(dot, true);
}

void IconPickUpgrade::CheckNotiUnlock(int ship) {
    if (ship <= 3) return;
    const int level = CampaignLevel(1);
    // Below the required level all three marks are cleared, whatever the wallet holds.
    if (level <= kLevelUnlock[At(ship)]) {
        SetActive(listNotiUnlock[At(ship)], false);
        SetActive(listNotiGun[At(ship)], false);
        SetActive(listNotiNewGun[At(ship)], false);
        return;
    }
    const bool can = CarouselUnlockDot(ship, level);
    SetActive(listNotiUnlock[At(ship)], can);
    // The new-ship mark goes once the ship has been seen, while the unlock dot stays as long as
    // the ship is affordable.
    SetActive(listNotiNewGun[At(ship)], can && ItemManager::GetSeenNewShip(ship) == 0);
}

void IconPickUpgrade::SetLayoutUpgrade(int indexShip) {
    // Takes a zero-based index, unlike most methods here. An index out of range skips the buttons
    // but still refreshes the dots.
    if (indexShip >= 0 && indexShip < 10) {
        if (UpgradeWP* limit = upgradeLimit[static_cast<size_t>(indexShip)].get()) limit->UpdateTextCoin();
        if (UpgradeWP* power = upgradePower[static_cast<size_t>(indexShip)].get()) power->UpdateTextCoin();
    }
    // All ships are rechecked, not just this one, because they draw on shared wallets: spending
    // gold on one can put out another's dot.
    SetNotiSpaceship();
}

void IconPickUpgrade::CheckSeenNotiShip(int typeShip) {
    if (!ValidShip(typeShip)) return;
    // The seen state is written only when the dot was lit, so selecting a ship without a notice
    // changes nothing stored.
    if (ActiveSelf(listNotiGun[At(typeShip)])) {
        ItemManager::CheckButtonHaveNotice(typeShip, false);
        SetActive(listNotiGun[At(typeShip)], false);
    }
    if (typeShip >= 4 && ActiveSelf(listNotiNewGun[At(typeShip)])) {
        ItemManager::SetSeenNewShip(typeShip);
        SetActive(listNotiNewGun[At(typeShip)], false);
    }
}

engine::GameObject* IconPickUpgrade::SkinPanel(int ship) const {
    const engine::Ref<engine::GameObject>* panels[] = {&skin1, &skin2, &skin3, &skin4, &skin5,
                                                       &skin6, &skin7, &skin8, &skin9, &skin10};
    // The array follows ship order, so At gives the right panel; an invalid ship gives null, which
    // callers test.
    return ValidShip(ship) ? panels[At(ship)]->get() : nullptr;
}

// True while at least one of the ten panels is open. Selection, arrows and try-out all ask this
// before acting.
bool IconPickUpgrade::CheckSkinShow() const {
    for (int ship = 1; ship <= 10; ++ship) {
        if (engine::GameObject* p = SkinPanel(ship); p && p->activeSelf()) return true;
    }
    return false;
}

void IconPickUpgrade::ClickSkin() {
    PlayClickSound();
    UIUpgradeShip* screen = uiUpgrade.get();
    if (screen) {
        SetActive(screen->uiMainSkin, true);
        for (int s = 1; s <= 10; ++s) SetActive(screen->mainSkin[At(s)], s == _index);
        SetActive(screen->notiSkin, false);
        // No skin controllers in this build: the skin view takes the main group's place.
        SetActive(screen->groupMain, false);
    }
    ItemManager::SetClickSkin(_index, 1);
    if (engine::GameObject* p = SkinPanel(_index)) p->SetActive(true);
    // Has to follow the panel's activation, which ControlsShown looks for; the controls then hide
    // at once instead of at the next Update.
    RefreshControls();
}

void IconPickUpgrade::TryNow() {
    if (CheckSkinShow()) return;
    PlayClickSound();
    GameManager::levelScene = 0;
    // The two numbers differ by one: for ship 6, startShip is 5 and shipTryNow is 6. Start reads
    // shipTryNow on return and opens the scene on the same ship.
    ItemManager::startShip = _index - 1;
    ItemManager::shipTryNow = _index;
    DialogItemManager::check = true;
    WaitScene::Instance()->LoadScene(scene_names::kLoading);
}

void IconPickUpgrade::ShowFxUnlock() { StartCoroutine(FxFor(fxUnlock.get(), kUnlockEffectSeconds, false)); }

void IconPickUpgrade::ShowFxUpgrade() {
    // Raised before the coroutine starts, so a second step is held off from the moment of the
    // call.
    isUpgrade = true;
    StartCoroutine(FxFor(fxUpgrade.get(), kUpgradeEffectSeconds, true));
}

engine::Routine IconPickUpgrade::FxFor(engine::GameObject* fx, float seconds, bool upgrade) {
    // The raw pointer is wrapped before the wait, and the reference is tested again after it, as
    // the effect may be gone by then.
    engine::Ref<engine::GameObject> effect(fx);
    if (effect) effect->SetActive(true);
    co_await engine::WaitForSeconds{seconds};
    if (effect) effect->SetActive(false);
    // Released only after the full wait, 2 seconds for an upgrade, even when no effect object is
    // set. The unlock effect leaves the flag alone.
    if (upgrade) isUpgrade = false;
}
