/*
 * Drives two mission popups: a drone mission with three modes and a ship mission with two pages.
 * Showing one fills its texts, pictures and locks from stored progress, and the click handlers
 * then change the chosen mode, page or items. Start either sends the player to unlock what is
 * missing or writes the mission into ItemManager's static fields, which is how the choice outlives
 * the popup, and hands LoadRound to Hide. The templates at the end build the widgets and tie the
 * buttons to the handlers.
 */
#include "hangar/MissionPopups.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/HangarPopups.h"
#include "hangar/HangarUi.h"
#include "hangar/UICustomItem.h"
#include "hangar/ShipRules.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/endscreens/MissionRewards.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// The special bombs and shields the item picker offers.
constexpr int kBombKinds = 2, kShieldKinds = 3;

// An unset label is skipped, so the rest of the popup still gets filled.
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}
// The "x" marks a count and is dropped for large sums: 1000 still carries it, 1001 does not.
std::string RewardText(int amount) { return amount <= 1000 ? "x" + screenkit::Thousands(amount) : screenkit::Thousands(amount); }
// The picture of a mission reward's kind, as the reward popup shows the same goods.
const char* KindPicture(mission_rewards::Kind kind) {
    // Gold leaves the switch for the return below it, which also serves a value outside the enum,
    // so the result is never null.
    switch (kind) {
        case mission_rewards::Kind::Crystal: return "IconCrystal";
        case mission_rewards::Kind::NormalChest: return "IconLucky1";
        case mission_rewards::Kind::EpicChest: return "IconLucky3";
        case mission_rewards::Kind::Gold: break;
    }
    return "IconGold";
}
void SetPicture(const engine::Ref<engine::Image>& image, const char* sprite) {
    if (engine::Image* i = image.get()) i->SetSprite(sprite);
}
bool SkinOwned(int ship, int skin) {
    // The key joins ship and skin without a separator: ship 2 with skin 1 ends in "21", ship 10
    // with skin 3 in "103". A key that was never stored reads 0, and only 1 counts as owned.
    return DecodeData::Get(stored_keys::SKIN + std::to_string(ship) + std::to_string(skin), 0) == 1;
}
// The mission popup: title and pages at the top, the reward in the middle, the five items and
// their kind panels under it, start at the bottom.
constexpr screenkit::Spot kShipMissionLayout[] = {
    {"Panel", 0, 60, 1060, 1700},
    {"BtnClose", 450, 830, 130, 130},
    {"TxtTitle", 0, 700, 700, 100},
    {"BtnBackQuest", -400, 700, 160, 110},
    {"BtnNextQuest", 400, 700, 160, 110},
    screenkit::Grid("RequireSkin{}", -300, 520, 260, 200, UILevelSpecial::kRequiredSkins,
                    UILevelSpecial::kRequiredSkins, 300, 0, 1),
    {"TxtItem", 0, 360, 600, 80},
    {"TxtItem/Icon", -130, 0, 80, 80},
    {"BtnBullet", -400, 130, 180, 180},
    {"BtnSuper", -200, 130, 180, 180},
    {"BtnHealth", 0, 130, 180, 180},
    {"BtnBomb", 200, 130, 180, 180},
    {"BtnShield", 400, 130, 180, 180},
    {"BtnBullet/Count", 0, -50, 160, 70},
    {"BtnBullet/Name", 0, 40, 170, 60},
    {"BtnSuper/Count", 0, -50, 160, 70},
    {"BtnSuper/Name", 0, 40, 170, 60},
    {"BtnHealth/Count", 0, -50, 160, 70},
    {"BtnHealth/Name", 0, 40, 170, 60},
    {"BtnBomb/Count", 0, -50, 160, 70},
    {"BtnBomb/Name", 0, 40, 170, 60},
    {"BtnShield/Count", 0, -50, 160, 70},
    {"BtnShield/Name", 0, 40, 170, 60},
    {"PanelBomb", 0, -80, 700, 140},
    screenkit::Grid("PanelBomb/Kind{}", -160, 0, 260, 110, kBombKinds, kBombKinds, 320, 0),
    {"PanelShield", 0, -80, 960, 140},
    screenkit::Grid("PanelShield/Kind{}", -320, 0, 260, 110, kShieldKinds, kShieldKinds, 320, 0),
    {"DisableShip", 0, 520, 900, 220},
    {"BtnStart", 0, -700, 420, 160},
};

void LoadRound() {
    // The counter is static and would carry over from the round before, so it is zeroed ahead of
    // the scene change. Both popups start their rounds through here.
    GameManager::relifeInlevel = 0;
    WaitScene::Instance()->LoadScene(scene_names::kLoading);
}

}  // namespace

// The index counts from 0, unlike the mission number. The content is filled in before the base
// class shows the popup.
void UIPopupSpecialDrone::Show(int index) {
    SetInfo(index);
    BasePopup::Show(nullptr, true, nullptr);
}

void UIPopupSpecialDrone::SetInfo(int index) {
    // An index outside 0..7 falls back to the first mission; index 7 is mission 8.
    if (index < 0 || index > 7) index = 0;
    // Raised here and lowered in OnDestroy, so hiding alone does not clear it in this class.
    ItemManager::isShowUIDronePopup = true;
    // Everything below reads selectLevel, so it has to be set first.
    selectLevel = index + 1;
    SetText(txtNameMission, screenkit::Localize("txt_mission", "D" + std::to_string(selectLevel)));
    SetText(txtNameDrone, screenkit::Localize("txt_drone" + std::to_string(selectLevel)));
    if (engine::Image* drone = imgDrone.get()) drone->SetSprite(DronePicture(selectLevel));
    for (int m = 0; m < 3; ++m) {
        engine::Image* ship = imgShip[static_cast<size_t>(m)].get();
        if (!ship) continue;
        ship->SetSprite(ModePicture(selectLevel, m));
        // Mission 8's crazy mode is not playable yet: its ship is drawn black.
        ship->SetColor(selectLevel == 8 && m == 2 ? engine::Color::black() : engine::Color::white());
    }
    // The cover is more than a picture: ClickStart reads whether it is active to decide if the
    // drone is missing.
    if (disableDrone) disableDrone->SetActive(ItemManager::GetMiniShip(selectLevel) == 0);
    const int progress = ItemManager::GetPassDroneSpecial(selectLevel);
    // Progress counts the modes won, which makes it the index of the next one: 0 picks medium, 1
    // hard, 2 crazy. With all three won the choice starts at medium again.
    currentMode = progress >= 3 ? 0 : progress;
    static constexpr float kProgressFill[] = {0.0f, 0.33f, 0.67f, 1.0f};
    // The index is clamped to 0..3 to stay inside the table; two modes won fill the bar to 0.67.
    if (engine::Image* bar = imgProgress.get()) bar->SetFillAmount(kProgressFill[progress < 0 ? 0 : progress > 3 ? 3 : progress]);
    // Until all three are won the next unwon mode is the only choice: the buttons take no press.
    for (auto& b : btnMode) {
        if (engine::Button* button = b.get()) button->SetInteractable(progress >= 3);
    }
    // Comes last because the marker and the rewards depend on currentMode, chosen above.
    SetCost(index);
}

// Redraws whatever depends on the chosen mode: the marker, the tickets and the reward. It takes
// the index from 0, so callers holding selectLevel pass one less.
void UIPopupSpecialDrone::SetCost(int index) {
    const int n = index + 1;
    const bool allWon = ItemManager::GetPassDroneSpecial(n) >= 3;
    for (size_t m = 0; m < selectState.size(); ++m) {
        if (engine::GameObject* marker = selectState[m].get()) marker->SetActive(static_cast<int>(m) == currentMode);
    }
    SetText(txtTicket, "x" + std::to_string(mission_rewards::DroneTickets(n, currentMode)));
    // With all modes won a replay pays gold only, so the ticket award is hidden; before that the
    // first-win reward brings its own kind and picture.
    if (allWon) {
        SetText(txtCoin, screenkit::Thousands(mission_rewards::DroneReplayGold(n, currentMode)));
        SetPicture(imgCoin, "IconGold");
        if (awardTicket) awardTicket->SetActive(false);
    } else {
        const mission_rewards::Reward first = mission_rewards::DroneFirst(n, currentMode);
        SetText(txtCoin, RewardText(first.amount));
        SetPicture(imgCoin, KindPicture(first.kind));
    }
}

void UIPopupSpecialDrone::ClickSelectMode(int mode) {
    // The next unwon mode is the only choice until all three are won.
    if (mode < 0 || mode > 2 || ItemManager::GetPassDroneSpecial(selectLevel) < 3) return;
    PlayClickSound();
    currentMode = mode;
    // Moves the marker and redraws the reward for the new mode; stored progress is not touched.
    SetCost(selectLevel - 1);
}

bool UIPopupSpecialDrone::CheckRequireShip() const { return hangar::ship::IsOwned(MissionShip(selectLevel)); }

bool UIPopupSpecialDrone::CheckRequireSkin() const {
    // This mode has no skin to ask for. Passing here lets ClickStart go on to its "coming soon"
    // message instead of the unlock dialog.
    if (selectLevel == 8 && currentMode == 2) return true;
    // The mode number doubles as the skin number: hard needs skin 1 of the mission's ship, crazy
    // needs skin 2.
    return SkinOwned(MissionShip(selectLevel), currentMode);
}

// Asks whether to go and unlock `what`. The answer arrives later, when the popup may be gone, so
// the lambda holds a Ref and copies of the numbers instead of using `this`.
void UIPopupSpecialDrone::AskUpgrade(const std::string& what, int ship, int skin, bool drone) {
    engine::Ref<UIPopupSpecialDrone> self(this);
    const int n = selectLevel;
    // The closing tag is added after the whole translated text, so words that follow the name in a
    // translation are yellow too.
    const std::string text = screenkit::Localize("txt_require_unlock", "\n<Color=yellow>" + screenkit::Localize(what)) + "</Color>";
    DialogConfirm::Instance()->Show(text, [self, n, ship, skin, drone] {
        auto go = [n, ship, skin, drone] {
            ItemManager::isBackSelectLV = true;
            // For a drone only the mission number is handed over; the ship and skin arguments are
            // ignored and their fields keep what they held.
            if (drone) {
                ItemManager::miniShipTryNow = n;
            } else {
                ItemManager::shipTryNow = ship;
                ItemManager::skinTryNow = skin;
            }
            WaitScene::Instance()->LoadScene(scene_names::kUpgrade);
        };
        // If the popup is still there it hides first and the scene change is its callback; if not,
        // the change runs directly so that the player's answer is not lost.
        if (self) self->Hide(go);
        else go();
    }, nullptr, "");
}

// Checks run from the drone to the ship: a missing drone is asked for first, then the skin for
// modes 1 and 2, or the ship itself for mode 0. The first one missing opens the dialog and ends
// the press.
void UIPopupSpecialDrone::ClickStart() {
    PlayClickSound();
    const int n = selectLevel;
    const int ship = MissionShip(n);
    // Reads the cover as SetInfo left it, not the stored drone, so ownership is as fresh as the
    // last SetInfo.
    if (disableDrone && disableDrone->activeSelf()) {
        return AskUpgrade("txt_drone" + std::to_string(n), ship, 0, true);
    }
    // Names the ship together with its skin, for example "txt_ship3_skin2" for ship 3 in crazy
    // mode.
    const std::string shipName = "txt_ship" + std::to_string(ship) + "_skin" + std::to_string(currentMode);
    if (currentMode >= 1) {
        if (!CheckRequireSkin()) return AskUpgrade(shipName, ship, currentMode, false);
        // Has to stay between the skin check, which lets this mode through, and Launch, which
        // would start it.
        if (n == 8 && currentMode == 2) return hangar::ShowMessage(screenkit::Localize("msg_coming_soon"));
        return Launch();
    }
    if (!CheckRequireShip()) return AskUpgrade(shipName, ship, 0, false);
    Launch();
}

// Writes the choice where it survives the scene change. Both kind flags are set because a ship
// mission started earlier leaves isSpecialDrone false and may leave isSpecialSkin true.
void UIPopupSpecialDrone::Launch() {
    ItemManager::isSpecialMode = true;
    ItemManager::isSpecialDrone = true;
    ItemManager::isSpecialSkin = false;
    ItemManager::droneSpecialMode = currentMode;
    ItemManager::levelDroneSpecial = selectLevel;
    // The mode's skin, for this round only (the end screen puts the stored choice back).
    ItemManager::indexSkinSpaceship1 = currentMode;
    // From mission 2 on the mission ship's own skin slot is set as well, through the reference
    // this call returns.
    if (selectLevel >= 2) ItemManager::IndexSkinSpaceship(MissionShip(selectLevel)) = currentMode;
    Hide(LoadRound);
}

void UIPopupSpecialDrone::HidePopup() {
    PlayClickSound();
    // A live GameManager is taken to mean a round is running. It is sampled before Hide, so the
    // callback acts on the state at the press: in a round it goes to the level choice, elsewhere
    // the popup just closes.
    const bool inRound = GameManager::Instance.get() != nullptr;
    Hide([inRound] {
        if (inRound) WaitScene::Instance()->LoadScene(scene_names::kChoseLevel);
    });
}

void UIPopupSpecialDrone::OnDestroy() {
    // The counterpart of the flag raised in SetInfo; it covers each way the popup can end, not
    // just the close button.
    ItemManager::isShowUIDronePopup = false;
    VASKPlugins::SingletonPopup<UIPopupSpecialDrone>::OnDestroy();
}

// Hands the picker this popup's own texts and panels. It must run before UpdateValueItem or an
// item press uses the picker, which is why Show calls it early.
void UILevelSpecial::BindPicker() {
    picker_.owner = this;
    picker_.labels = {txtBullet, txtSuper, txtHealth, txtBomb, txtShield};
    picker_.panelBomb = panelUniqueItem;
    picker_.panelShield = panelUniqueItemShield;
}

void UILevelSpecial::Show(int level) {
    // Missions count from 1 here; a number outside 1..10 opens mission 1.
    if (level < 1 || level > 10) level = 1;
    currentLevel = level;
    ItemManager::isShowUIShipPopup = true;
    // Must precede CheckRewardLevel, which picks the reward by page.
    skinPage = false;
    BindPicker();
    // A ship mission needs the ship with its own number: mission 4 needs ship 4.
    if (disableShip) disableShip->SetActive(!hangar::ship::IsOwned(level));
    // The hint stays until the shield button has been pressed once; ClickShield stores the 1 that
    // keeps it hidden afterwards.
    if (shieldHint) shieldHint->SetActive(engine::Prefs::GetInt(UICustomItem::HintKey(UICustomItem::ItemShield), 0) == 0);
    SetText(txtTitle, screenkit::Localize("txt_mission", "S" + std::to_string(level)));
    CheckRewardLevel(level);
    ItemManager::isSpecialSkin = false;
    CheckSkinShip();
    UpdateValueItem();
    // The two marks belong to the panel's second and third shield kinds and show while the player
    // has none of that kind in stock.
    if (shieldItemNoti[0]) shieldItemNoti[0]->SetActive(DecodeData::Get(GAMESTATE::ITEM_SHIELD_ICE, 0) == 0);
    if (shieldItemNoti[1]) shieldItemNoti[1]->SetActive(DecodeData::Get(GAMESTATE::ITEM_SHIELD_FIRE, 0) == 0);
    BasePopup::Show(nullptr, true, nullptr);
    // A mission whose first page is won opens on the skin page. This comes last because it
    // replaces the title, reward and lock set above for the first page. It also plays the click
    // sound and may change the worn skin.
    if (ItemManager::GetPassLevelSpecial(level) == 1) ClickNextQuest();
}

// Mission 1 shows three skins, mission 10 one and the others two; CheckSkinShip hides the boxes
// beyond that number.
int UILevelSpecial::SkinsShown(int mission) { return mission == 1 ? 3 : mission == 10 ? 1 : 2; }

void UILevelSpecial::CheckSkinShip() {
    const int shown = SkinsShown(currentLevel);
    for (int i = 0; i < 3; ++i) {
        if (objRequireSkin[static_cast<size_t>(i)]) objRequireSkin[static_cast<size_t>(i)]->SetActive(i < shown);
    }
}

void UILevelSpecial::UpdateValueItem() { picker_.LabelAll(); }

void UILevelSpecial::ClickBullet() { picker_.Toggle(hangar::ConsumablePicker::Bullet, costBullet); }
void UILevelSpecial::ClickSuper() { picker_.Toggle(hangar::ConsumablePicker::Super, costSuper); }
void UILevelSpecial::ClickHealth() { picker_.Toggle(hangar::ConsumablePicker::Health, costHealth); }

void UILevelSpecial::ClickBomb() {
    // Until the thunder bomb is owned there is only one bomb to choose, so the press toggles it
    // directly; after that the picker's bomb kinds take over.
    if (!hangar::ConsumablePicker::ThunderBombOwned()) return picker_.Toggle(hangar::ConsumablePicker::Bomb, costBomb);
    picker_.ClickBombKinds();
}

void UILevelSpecial::ClickShield() {
    if (shieldHint) shieldHint->SetActive(false);
    picker_.ClickShield(costShield);
    // Written on each press, whatever the picker did with it, so the hint does not return at the
    // next Show.
    engine::Prefs::SetInt(UICustomItem::HintKey(UICustomItem::ItemShield), 1);
}

void UILevelSpecial::SelectUniqueBomb(int index) { picker_.SelectBombKind(index, costBomb); }

// A panel press while a shield is chosen only takes the shield off.
void UILevelSpecial::SelectUniqueShield(int index) { picker_.SelectShieldKind(index, costShield, true); }

// Shows what the current page pays. The page's own record decides: once it is won the replay gold
// counts, before that the first-win reward, so one mission can show a replay sum on one page and a
// first reward on the other.
void UILevelSpecial::CheckRewardLevel(int level) {
    const bool passed = skinPage ? ItemManager::GetPassSkinSpecial(level) == 1 : ItemManager::GetPassLevelSpecial(level) == 1;
    const int amount = passed ? mission_rewards::ShipReplayGold(level, skinPage) : mission_rewards::ShipFirst(level, skinPage).amount;
    const bool gold = passed || mission_rewards::ShipFirst(level, skinPage).kind == mission_rewards::Kind::Gold;
    // Gold is written as a plain grouped sum, other goods as a count: 3 chests read "x3".
    SetText(txtItem, gold ? screenkit::Thousands(amount) : "x" + std::to_string(amount));
    SetPicture(iconItem, gold ? "IconGold" : KindPicture(mission_rewards::ShipFirst(level, skinPage).kind));
}

// Turns to the skin page, where the lock means "no skin of this ship" instead of "no ship".
void UILevelSpecial::ClickNextQuest() {
    PlayClickSound();
    skinPage = true;
    SetText(txtTitle, screenkit::Localize("txt_mission", "SS" + std::to_string(currentLevel)));
    CheckRewardLevel(currentLevel);
    // The best owned skin of the mission's ship is worn at once (3 before 2 before 1).
    for (int skin = 3; skin >= 1; --skin) {
        if (SkinOwned(currentLevel, skin)) {
            // This is the stored choice, not a loan for one round: ClickBackQuest does not put the
            // earlier skin back. It is written before UpdateData is called.
            engine::Prefs::SetInt(stored_keys::SKIN_ACTIVE + std::to_string(currentLevel), skin);
            ItemManager::Instance()->UpdateData();
            if (disableShip) disableShip->SetActive(false);
            return;
        }
    }
    // Reached only when none of skins 1 to 3 is owned; the cover then makes ClickStart refuse.
    if (disableShip) disableShip->SetActive(true);
}

void UILevelSpecial::ClickBackQuest() {
    PlayClickSound();
    skinPage = false;
    // Both pages share one cover, so going back must work the lock out again from the ship.
    // Otherwise a player with the ship but no skin would stay locked out of the first page.
    if (disableShip) disableShip->SetActive(!hangar::ship::IsOwned(currentLevel));
    SetText(txtTitle, screenkit::Localize("txt_mission", "S" + std::to_string(currentLevel)));
    CheckRewardLevel(currentLevel);
}

void UILevelSpecial::ClickStart() {
    PlayClickSound();
    const int n = currentLevel;
    // The cover stands for the missing ship on the first page and the missing skin on the second,
    // so this one test and one dialog serve both.
    if (disableShip && disableShip->activeSelf()) {
        engine::Ref<UILevelSpecial> self(this);
        DialogConfirm::Instance()->Show(screenkit::Localize("txt_must_have_ship"), [self, n] {
            // Set only once the player agrees, before the upgrade scene loads.
            ItemManager::shipRecommend = n;
            auto go = [] { WaitScene::Instance()->LoadScene(scene_names::kUpgrade); };
            if (self) self->Hide(go);
            else go();
        }, nullptr, "");
        // The dialog answers later; leaving here keeps the round's fields below from being written
        // for a locked mission.
        return;
    }
    // The page becomes isSpecialSkin, which tells the round which of the two missions is played.
    // Unlike ClickClose, nothing is handed back to the stock, since the chosen items go into the
    // round.
    ItemManager::isSpecialMode = true;
    ItemManager::isSpecialDrone = false;
    ItemManager::levelSpecial = n;
    ItemManager::isSpecialSkin = skinPage;
    Hide(LoadRound);
}

void UILevelSpecial::ClickClose() {
    PlayClickSound();
    // What was taken for the round goes back to the stock; in a round a shield of a special kind
    // is already up and stays.
    const bool inRound = GameManager::Instance.get() != nullptr;
    // Done before hiding, while the picker's owner still exists.
    picker_.HandBack(inRound);
    Hide([inRound] {
        if (inRound) WaitScene::Instance()->LoadScene(scene_names::kHome);
    });
}

void UILevelSpecial::OnDestroy() {
    ItemManager::isShowUIShipPopup = false;
    VASKPlugins::SingletonPopup<UILevelSpecial>::OnDestroy();
}

namespace hangar {

void RegisterSpecialModePopupTemplates() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    using VASKPlugins::RegisterPopupTemplate;
    RegisterPopupTemplate<UIPopupSpecialDrone>([](engine::GameObject& root, UIPopupSpecialDrone& p) {
        // The lambdas capture this Ref and test it at each press, so a press after the popup is
        // gone does nothing.
        engine::Ref<UIPopupSpecialDrone> self(&p);
        // Each mission popup has its own panel over the level map.
        screenkit::AddBackPanel(root);
        AddButton(root, "BtnClose", [self] { if (self) self->HidePopup(); });
        AddButton(root, "BtnStart", [self] { if (self) self->ClickStart(); });
        for (int m = 0; m < 3; ++m) {
            // The order is the mode number used throughout the class: 0 medium, 1 hard, 2 crazy.
            // Reordering the names would swap the rewards and skins behind the buttons.
            static constexpr const char* kModes[] = {"BtnMedium", "BtnHard", "BtnCrazy"};
            engine::Button* mode = AddButton(root, kModes[m], [self, m] { if (self) self->ClickSelectMode(m); });
            p.btnMode[static_cast<size_t>(m)] = mode;
            p.selectState[static_cast<size_t>(m)] = AddUiChild(*mode->gameObject(), "Select");
        }
        p.txtNameMission = AddText(root, "TxtNameMission");
        p.txtNameMission->SetAlignment(engine::TextAnchor::MiddleCenter);
        p.txtCoin = AddText(root, "TxtCoin");
        p.txtCoin->SetAlignment(engine::TextAnchor::MiddleCenter);
        p.imgCoin = screenkit::AddPicture(*p.txtCoin->gameObject(), "Icon", "IconGold", {70, 70});
        p.awardTicket = AddUiChild(root, "AwardTicket");
        p.txtTicket = AddText(*p.awardTicket, "TxtTicket");
        p.txtTicket->SetAlignment(engine::TextAnchor::MiddleCenter);
        screenkit::AddPicture(*p.awardTicket, "Icon", "IconTicket", {70, 70});
        // Each mode's ship over its button; the drone, its name and the bar of the modes won.
        for (int m = 0; m < 3; ++m) {
            p.imgShip[static_cast<size_t>(m)] = screenkit::AddPicture(root, "ImgShip" + std::to_string(m), "UI/Ships/Ship1", {80, 80});
        }
        p.imgDrone = screenkit::AddPicture(root, "ImgDrone", UIPopupSpecialDrone::DronePicture(1), {160, 160});
        p.txtNameDrone = AddText(root, "TxtNameDrone");
        p.txtNameDrone->SetAlignment(engine::TextAnchor::MiddleLeft);
        screenkit::AddPicture(root, "ProgressBack", "UI/Bars/BarBack", {500, 40});
        p.imgProgress = screenkit::AddPicture(root, "ImgProgress", "UI/Bars/BarFill", {500, 40});
        // The fill amount set in SetInfo only shows on a filled image; horizontal makes the bar
        // grow sideways over the equally large ProgressBack.
        p.imgProgress->SetType(engine::Image::Type::Filled);
        p.imgProgress->SetFillMethod(engine::Image::FillMethod::Horizontal);
        p.imgProgress->SetFillAmount(0.0f);
        p.disableDrone = AddUiChild(root, "DisableDrone");
        p.disableDrone->SetActive(false);
        // Close at the corner, the mission's name, the three difficulties, the rewards beside each
        // other and start at the bottom.
        static constexpr screenkit::Spot kLayout[] = {
            {"Panel", 0, 70, 1020, 1240},
            {"BtnClose", 420, 560, 120, 120},    {"TxtNameMission", 0, 440, 760, 90},
            {"ImgShip0", -290, 352, 80, 80},     {"ImgShip1", 0, 352, 80, 80},
            {"ImgShip2", 290, 352, 80, 80},      {"ImgDrone", -300, 60, 160, 160},
            {"TxtNameDrone", 80, 100, 500, 70},  {"ProgressBack", 80, 20, 500, 40},
            {"ImgProgress", 80, 20, 500, 40},
            {"BtnMedium", -290, 250, 260, 120},  {"BtnHard", 0, 250, 260, 120},
            {"BtnCrazy", 290, 250, 260, 120},    {"DisableDrone", 0, 60, 800, 200},
            {"BtnMedium/Select", 100, 40, 50, 50}, {"BtnHard/Select", 100, 40, 50, 50},
            {"BtnCrazy/Select", 100, 40, 50, 50},
            {"TxtCoin", -200, -150, 360, 70},    {"AwardTicket", 200, -150, 360, 70},
            {"AwardTicket/TxtTicket", 0, 0, 360, 70}, {"BtnStart", 0, -420, 460, 150},
            {"TxtCoin/Icon", -110, 0, 70, 70},    {"AwardTicket/Icon", -110, 0, 70, 70},
        };
        // The layout finds widgets by path, such as "TxtCoin/Icon", so it runs after they have
        // been created, and a renamed widget needs its row renamed too.
        screenkit::LayOut(root, kLayout);
        screenkit::AddLabel("btn_medium", root, "BtnMedium");
        screenkit::AddLabel("btn_hard", root, "BtnHard");
        screenkit::AddLabel("title_crazy_mode", root, "BtnCrazy");
        screenkit::AddLabel("btn_start", root, "BtnStart");
    });
    RegisterPopupTemplate<UILevelSpecial>([](engine::GameObject& root, UILevelSpecial& p) {
        engine::Ref<UILevelSpecial> self(&p);
        screenkit::AddBackPanel(root);
        AddButton(root, "BtnClose", [self] { if (self) self->ClickClose(); });
        AddButton(root, "BtnStart", [self] { if (self) self->ClickStart(); });
        AddButton(root, "BtnNextQuest", [self] { if (self) self->ClickNextQuest(); });
        AddButton(root, "BtnBackQuest", [self] { if (self) self->ClickBackQuest(); });
        p.txtTitle = AddText(root, "TxtTitle");
        p.txtItem = AddText(root, "TxtItem");
        p.iconItem = screenkit::AddPicture(*p.txtItem->gameObject(), "Icon", "IconGold", {80, 80});
        for (engine::Text* t : {p.txtTitle.get(), p.txtItem.get()}) t->SetAlignment(engine::TextAnchor::MiddleCenter);
        p.disableShip = AddUiChild(root, "DisableShip");
        p.disableShip->SetActive(false);
        for (size_t i = 0; i < p.objRequireSkin.size(); ++i) {
            // The names count from 1 while the array counts from 0: objRequireSkin[0] is
            // "RequireSkin1".
            p.objRequireSkin[i] = AddUiChild(root, "RequireSkin" + std::to_string(i + 1));
        }
        struct ItemButton { const char* button; const char* count; const char* name; void (UILevelSpecial::*click)(); };
        const ItemButton items[] = {
            {"BtnBullet", "Count", "txt_item_power", &UILevelSpecial::ClickBullet},
            {"BtnSuper", "Count", "txt_item_super", &UILevelSpecial::ClickSuper},
            {"BtnHealth", "Count", "txt_item_life", &UILevelSpecial::ClickHealth},
            {"BtnBomb", "Count", "txt_item_bomb", &UILevelSpecial::ClickBomb},
            {"BtnShield", "Count", "txt_item_shield", &UILevelSpecial::ClickShield},
        };
        // This array, the next one and items share one index and must keep the same order: index 3
        // gives "BtnBomb", btnBomb, txtBomb and ClickBomb.
        engine::Ref<engine::Button>* buttons[] = {&p.btnBullet, &p.btnSuper, &p.btnHealth, &p.btnBomb, &p.btnShield};
        engine::Ref<engine::Text>* counts[] = {&p.txtBullet, &p.txtSuper, &p.txtHealth, &p.txtBomb, &p.txtShield};
        for (size_t i = 0; i < 5; ++i) {
            // Copied out because items is local to this function; the lambda outlives it and must
            // not refer back to it.
            auto click = items[i].click;
            engine::Button* b = AddButton(root, items[i].button, [self, click] { if (self) (self.get()->*click)(); });
            *buttons[i] = b;
            *counts[i] = AddText(*b->gameObject(), items[i].count);
            (*counts[i])->SetAlignment(engine::TextAnchor::MiddleCenter);
            // What the item is, over its count.
            screenkit::AddCaption(*b->gameObject(), "Name", items[i].name);
        }
        {
            engine::Image* hint = screenkit::AddPicture(*p.btnShield->gameObject(), "Hint", "UI/Loadout/HintArrow", {70, 70});
            // The hint has no row in the layout table, so it is placed here, 95 above the button's
            // middle.
            screenkit::Place(hint->gameObject(), {0, 95}, {70, 70});
            p.shieldHint = hint->gameObject();
            p.shieldHint->SetActive(false);
        }
        p.panelUniqueItem = AddUiChild(root, "PanelBomb");
        for (int kind = 0; kind < kBombKinds; ++kind) {
            AddButton(*p.panelUniqueItem, "Kind" + std::to_string(kind), [self, kind] { if (self) self->SelectUniqueBomb(kind); });
        }
        p.panelUniqueItem->SetActive(false);
        p.panelUniqueItemShield = AddUiChild(root, "PanelShield");
        for (int kind = 0; kind < kShieldKinds; ++kind) {
            // The kind number is what the picker receives. Kind 0 has no "NotOwned" mark, so kinds
            // 1 and 2 use slots 0 and 1, which Show sets from the ice and fire shield stocks.
            engine::Button* b = AddButton(*p.panelUniqueItemShield, "Kind" + std::to_string(kind),
                                          [self, kind] { if (self) self->SelectUniqueShield(kind); });
            if (kind > 0) {
                p.shieldItemNoti[static_cast<size_t>(kind - 1)] = AddUiChild(*b->gameObject(), "NotOwned");
            }
        }
        p.panelUniqueItemShield->SetActive(false);
        screenkit::LayOut(root, kShipMissionLayout);
        screenkit::AddLabel("btn_start", root, "BtnStart");
        screenkit::AddLabel("btn_back", root, "BtnBackQuest");
        screenkit::AddLabel("btn_next_page", root, "BtnNextQuest");
    });
}

}  // namespace hangar
