/*
 * Drives the frame of the upgrade scene: it switches between the ship and drone halves, moves the
 * drone selection, and refreshes stars, dots and the evolve panel from the stored profile. Start
 * reads the remote stone list and wires the buttons; a drone choice then goes through
 * ClickSelectMini, which sets currentIndexMini and has CheckBackNext refresh the arrows and the
 * UIMiniShip panel. The ship shown is not stored here: it comes in as an argument or from
 * IconPickUpgrade. Ships and drones count from 1 in the profile and from 0 in the arrays. Widget
 * references are tested before use, so a missing widget is skipped.
 */
#include "hangar/upgrade/UIUpgradeShip.h"

#include "hangar/HomeWidgets.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "backend/PeyroRequestBehaviour.h"
#include "hangar/hooks/ChatPanel.h"
#include "engine/SceneManager.h"
#include "framework/SceneNames.h"
#include "framework/dialogs/DialogConfirm.h"
#include "social/UIInputName.h"
#include "framework/sound/SoundManager.h"
#include "hangar/HangarUi.h"
#include "hangar/ShipRules.h"
#include "hangar/upgrade/IconPickUpgrade.h"
#include "hangar/upgrade/UIDialogFusion.h"
#include "hangar/upgrade/UIMiniShip.h"
#include "liveops/DailyQuestManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
// Turns a ship or drone number into an array index without a range check. Number 0 would wrap
// round to a huge size_t, so callers test the number or loop from 1 first.
size_t At(int n) { return static_cast<size_t>(n - 1); }
bool ValidShip(int ship) { return ship >= 1 && ship <= 10; }
// Switches the child named "Selected", which SelectableButton in the scene builder adds. A button
// without that child is left as it is.
void Mark(const engine::Ref<engine::Button>& b, bool selected) {
    if (!b) return;
    if (auto* sel = b->transform()->Find("Selected")) sel->gameObject()->SetActive(selected);
}

// Base quality stars by ship 1..10.
constexpr std::array<int, 10> kBaseStars = {1, 1, 1, 2, 2, 3, 4, 4, 5, 5};

// The first buyable skin of each ship and what makes it affordable (for the skin dot only).
using SkinOffer = UIUpgradeShip::SkinOffer;
// The fields are skin, paid in pieces, and price. Ship 1 is the one that offers skin 2, and ship
// 10 the one paid in pieces instead of crystals.
constexpr std::array<SkinOffer, 10> kSkinOffers = {{
    {2, false, 150}, {1, false, 100}, {1, false, 100}, {1, false, 120}, {1, false, 150},
    {1, false, 170}, {1, false, 200}, {1, false, 250}, {1, false, 500}, {1, true, 100},
}};

int PiecesHeld() { return ItemManager::GetPiece(); }

}  // namespace

void UIUpgradeShip::Awake() {
    // The name set below belongs to drone 1, in step with currentIndexMini starting at 0.
    instance = this;
    if (txtNameMini) txtNameMini->SetText(screenkit::Localize("txt_drone1"));
}

void UIUpgradeShip::Start() {
    // The remote list replaces as many entries as it holds; a bad entry keeps the built-in one.
    const std::string& text = ItemManager::require_evolve_stone;
    // Here i is the ship's place in the list and from is where its entry begins. An empty entry
    // still moves i on, so "250,,120" sets ships 1 and 3 and leaves ship 2 at its built-in 100.
    size_t i = 0, from = 0;
    // Allowing from to equal the length gives an empty text, or one ending in a comma, a last
    // empty entry that changes nothing. After the last entry from is length + 1, which ends the
    // loop.
    while (i < stoneRequire.size() && from <= text.size()) {
        size_t comma = text.find(',', from);
        if (comma == std::string::npos) comma = text.size();
        std::string_view part(text.data() + from, comma - from);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        int value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole entry has to be a number: from_chars reads 12 out of "12a" but stops before
        // the end, so the entry is refused. A number too big for int fails through ec. Zero passes
        // and means that the ship needs no stones.
        if (ec == std::errc() && end == part.data() + part.size() && value >= 0) stoneRequire[i] = value;
        else if (!part.empty()) engine::Log::Warning("UIUpgradeShip: require_evolve_stone entry refused: " + std::string(part));
        ++i;
        from = comma + 1;
    }
    engine::Ref<UIUpgradeShip> self(this);
    if (tabMainShip) tabMainShip->onClick.AddListener([self] { if (self) self->ClickTabMain(); });
    if (tabMiniShip) tabMiniShip->onClick.AddListener([self] { if (self) self->ClickTabMini(); });
    if (btnBack) btnBack->onClick.AddListener([self] { if (self) self->ClickBack(); });
    if (btnNext) btnNext->onClick.AddListener([self] { if (self) self->ClickNext(); });
    for (int d = 1; d <= kDrones; ++d) {
        // The loop value d is captured by copy, so each button keeps its own drone; it is turned
        // into an index here because ClickSelectMini counts from 0.
        if (auto& b = btnMiniShip[At(d)]) b->onClick.AddListener([self, d] { if (self) self->ClickSelectMini(d - 1); });
    }
    if (btnEvolve) btnEvolve->onClick.AddListener([self] { if (self) self->ClickEvolve(); });
    // Sets the arrows and the drone panel for the starting index, before any drone has been
    // chosen.
    CheckBackNext();
    if (txtPieceUnlock) txtPieceUnlock->SetText(std::to_string(PiecesHeld()));
    // A request left by the daily quests to open on the drones. It is cleared once used, or the
    // next visit would open there too.
    if (DailyQuestManager::isGoMiniship) {
        ClickTabMini();
        DailyQuestManager::isGoMiniship = false;
    }
}

void UIUpgradeShip::Update() {
    // A held press is enough wherever the pointer is, so the how-to needs no close button of its
    // own.
    if (howToUse && howToUse->activeSelf() && engine::Input::GetMouseButton(0)) howToUse->SetActive(false);
}

// Each half has a group, a UI object and a selector; both tab methods set all six, so one half
// shows and the other does not. The droneHalf_ flag changes before RefreshControls is called, so
// code run from there already finds the new half through droneHalf().
void UIUpgradeShip::ClickTabMain() {
    PlayClickSound();
    droneHalf_ = false;
    Mark(tabMainShip, true);
    Mark(tabMiniShip, false);
    SetActive(groupMain, true);
    SetActive(uiMain, true);
    SetActive(groupMini, false);
    SetActive(uiMini, false);
    SetActive(selectMain, true);
    SetActive(selectMini, false);
    if (IconPickUpgrade* pick = IconPickUpgrade::instance.get()) pick->RefreshControls();
    if (txtPieceLock) txtPieceLock->SetText(std::to_string(PiecesHeld()) + "/" + std::to_string(hangar::ship::kPiecesUnlockShip10));
    if (txtPieceUnlock) txtPieceUnlock->SetText(std::to_string(PiecesHeld()));
}

// Opens on the highest-numbered drone owned, not on the one last viewed. With drones 1, 2 and 5
// owned, highest ends as 5 and index 4 is selected; with none owned the method returns before any
// selection.
void UIUpgradeShip::ClickTabMini() {
    PlayClickSound();
    droneHalf_ = true;
    Mark(tabMainShip, false);
    Mark(tabMiniShip, true);
    SetActive(groupMain, false);
    SetActive(uiMain, false);
    SetActive(groupMini, true);
    SetActive(uiMini, true);
    SetActive(selectMain, false);
    SetActive(selectMini, true);
    // Opening the half puts out the tab's dot; CheckNotiUnlockMini can light it again.
    SetActive(notiMiniTab, false);
    if (IconPickUpgrade* pick = IconPickUpgrade::instance.get()) pick->RefreshControls();
    int highest = 0;
    for (int d = 1; d <= kDrones; ++d) {
        if (ItemManager::GetMiniShip(d) == 1) highest = d;
    }
    if (highest == 0) {
        // Nothing owned selects nothing, but the name and panel already speak of the drone shown;
        // its picture shows with them.
        if (currentIndexMini >= 0 && currentIndexMini < kDrones) SetActive(listMiniShip[static_cast<size_t>(currentIndexMini)], true);
        return;
    }
    ClickSelectMini(highest - 1);
    // The strip sits at a fixed place for the later drones, however often the tab is opened.
    if (rectTabMini) rectTabMini->transform()->SetLocalPosition({highest >= 6 ? -440.0f : 0.0f, 0.0f, 0.0f});
}

// The strip buttons, the arrows and the tab all change drone through here. HideAllMini has to run
// before the new view and mark go on, or it would hide them too, and CheckBackNext reads the index
// set above it.
void UIUpgradeShip::ClickSelectMini(int index) {
    if (index < 0 || index >= kDrones) return;
    PlayClickSound();
    currentIndexMini = index;
    // The profile counts drones from 1. Choosing a drone records it as seen whether or not it is
    // owned, and its dot goes out with that.
    ItemManager::SetSeenNewMini(index + 1);
    SetActive(notiUnlockMini[static_cast<size_t>(index)], false);
    HideAllMini();
    Mark(btnMiniShip[static_cast<size_t>(index)], true);
    SetActive(listMiniShip[static_cast<size_t>(index)], true);
    if (txtNameMini) txtNameMini->SetText(screenkit::Localize("txt_drone" + std::to_string(index + 1)));
    CheckBackNext();
}

void UIUpgradeShip::ClickBack() {
    if (currentIndexMini > 0) ClickSelectMini(currentIndexMini - 1);
    CheckBackNext();
}

void UIUpgradeShip::ClickNext() {
    if (currentIndexMini < kDrones - 1) ClickSelectMini(currentIndexMini + 1);
    CheckBackNext();
}

// Hides the arrow that would leave the range: back at index 0, next at index 7. It also makes the
// panel read its data again, so a caller that changes the drone need not call SetInfo itself.
void UIUpgradeShip::CheckBackNext() {
    if (btnBack) btnBack->gameObject()->SetActive(currentIndexMini > 0);
    if (btnNext) btnNext->gameObject()->SetActive(currentIndexMini < kDrones - 1);
    if (UIMiniShip* panel = uiMiniShip.get()) panel->SetInfo();
}

void UIUpgradeShip::HideAllMini() {
    for (int d = 1; d <= kDrones; ++d) {
        SetActive(listMiniShip[At(d)], false);
        Mark(btnMiniShip[At(d)], false);
    }
}

// Takes an index from 0, as ShowMainLock does, unlike the methods here that take a ship number.
// The container has to be on as well, because the ship panels are its children.
void UIUpgradeShip::ShowMainUnlock(int index) {
    HideAllMain();
    SetActive(uiMainUnlocked, true);
    if (index >= 0 && index < 10) SetActive(listMainUnlock[static_cast<size_t>(index)], true);
}

void UIUpgradeShip::ShowMainLock(int index) {
    HideAllMain();
    if (index >= 0 && index < 10) SetActive(listMainLock[static_cast<size_t>(index)], true);
}

void UIUpgradeShip::HideAllMain() {
    for (size_t i = 0; i < 10; ++i) {
        SetActive(listMainUnlock[i], false);
        // Ships 1 to 3 are always owned, so clearing the lock panels starts at index 3, which is
        // ship 4.
        if (i >= 3) SetActive(listMainLock[i], false);
    }
}

void UIUpgradeShip::HideUiMainSkin() {
    for (auto& p : mainSkin) SetActive(p, false);
    SetActive(uiMainSkin, false);
    SetActive(groupMain, true);
}

int UIUpgradeShip::GetSkinShipUsing(int ship) { return ValidShip(ship) ? ItemManager::IndexSkinSpaceship(ship) : 0; }

// Skin 2 adds one star and skin 3 adds two, but just when the sum fits the five star images;
// otherwise nothing is added. Ship 4 goes from 2 to 4 in skin 3, while ship 7 stays at 4 in skin 3
// and reaches 5 in skin 2.
int UIUpgradeShip::StarCount(int ship, int skin) {
    int count = ValidShip(ship) ? kBaseStars[At(ship)] : 0;
    if (skin == 2 && count <= 4) count += 1;
    else if (skin == 3 && count <= 3) count += 2;
    return count;
}

void UIUpgradeShip::UpdateStar(int ship) {
    const int count = StarCount(ship, GetSkinShipUsing(ship));
    const bool evolved = ValidShip(ship) && ItemManager::GetShipUnlockEvolve(ship) == 1;
    for (int i = 0; i < 5; ++i) {
        if (engine::Image* star = starMain[static_cast<size_t>(i)].get()) {
            // Evolving changes the look of the lit stars, not their number.
            star->SetSprite(i < count ? (evolved ? "StarEvolve" : "StarActive") : "StarDeactive");
        }
    }
}

// Lights the dot of the first drone, in number order, that is not owned and can be paid for, then
// stops. Unaffordable drones passed on the way lose their dot; later ones are not looked at. The
// count c.unlock serves twice: as tickets with gold on top, or as pieces alone.
void UIUpgradeShip::CheckNotiUnlockMini() {
    const int tickets = ItemManager::GetTicketMiniship();
    const int pieces = PiecesHeld();
    const auto& costs = UIMiniShip::Costs();
    for (int d = 1; d <= kDrones; ++d) {
        if (ItemManager::GetMiniShip(d) == 1) continue;
        const auto& c = costs[At(d)];
        const bool can = (tickets >= c.unlock && GoldInapp::gold >= c.unlockGold) || pieces >= c.unlock;
        if (!can) {
            SetActive(notiUnlockMini[At(d)], false);
            continue;
        }
        SetActive(notiUnlockMini[At(d)], true);
        SetActive(notiMiniTab, true);
        return;
    }
}

UIUpgradeShip::SkinOffer UIUpgradeShip::SkinOfferOf(int ship) { return ValidShip(ship) ? kSkinOffers[At(ship)] : SkinOffer{}; }

bool UIUpgradeShip::CheckNotiUnlockSkin(int ship) {
    if (!ValidShip(ship) || !hangar::ship::IsOwned(ship) || ItemManager::GetClickSkin(ship) == 1) return false;
    const SkinOffer& offer = kSkinOffers[At(ship)];
    // The key is the prefix followed by ship and skin with nothing between them, so ship 2 and
    // skin 1 end in "21". Any stored value but 0 rules out the dot.
    if (DecodeData::Get(stored_keys::SKIN + std::to_string(ship) + std::to_string(offer.skin), 0) != 0) return false;
    return (offer.pieces ? PiecesHeld() : GoldInapp::crystal) >= offer.price;
}

// Ships 2, 3, 4 and 7 have a skill text. The others have an empty key, which clears the label so
// that the text of the ship shown before does not stay.
void UIUpgradeShip::SetInfoSkillShip(int ship) {
    static constexpr const char* kSkill[10] = {"", "txt_info_skill_23", "txt_info_skill_33", "txt_info_skill_43", "", "",
                                               "txt_info_skill_73", "", "", ""};
    if (!ValidShip(ship) || !txtContentSkill) return;
    const char* key = kSkill[At(ship)];
    txtContentSkill->SetText(*key ? screenkit::Localize(key) : "");
}

// Puts the evolve panel into one of four states: evolved, too few stones, enough stones without
// the full upgrade, or ready. With a need of 200, ship 1 holding 150 stones reads "150/200" and
// has no button; at 200 the button appears once power and limit are full.
void UIUpgradeShip::SetInfoEvolveShip(int ship) {
    if (!ValidShip(ship)) return;
    // This pass lights the stamps of evolved ships and clears none; the stamp of the ship shown is
    // cleared further down if it has not evolved.
    for (int s = 1; s <= 10; ++s) {
        if (ItemManager::GetShipUnlockEvolve(s) == 1) SetActive(evolveStamp[At(s)], true);
    }
    const bool evolveOpen = DecodeData::Get(GAMESTATE::LEVEL, 0) >= kLevelEvolveOpen;
    SetActive(stoneEvolve, evolveOpen);
    // The count shows with the stones' picture only.
    if (txtNumStone) txtNumStone->gameObject()->SetActive(evolveOpen);
    const int stones = ItemManager::GetEvolveStone(ship);
    if (ItemManager::GetShipUnlockEvolve(ship) == 1) {
        if (btnEvolve) btnEvolve->gameObject()->SetActive(false);
        SetActive(fxEvolved, true);
        SetActive(evolveStamp[At(ship)], true);
        SetActive(objEvolved, true);
        if (txtNumStone) txtNumStone->SetText("x" + std::to_string(stones));
        return;
    }
    SetActive(fxEvolved, false);
    SetActive(evolveStamp[At(ship)], false);
    SetActive(objEvolved, false);
    if (txtNumStone) txtNumStone->SetText(std::to_string(stones) + "/" + std::to_string(stoneRequire[At(ship)]));
    // Full means a stored limit of at least 4 and a stored power of at least 10. ClickEvolve tests
    // the same numbers, so the two places have to change together.
    const bool full = hangar::ship::StoredLimit(ship) > 3 && hangar::ship::StoredPower(ship) > 9;
    if (stones < stoneRequire[At(ship)]) {
        if (btnEvolve) btnEvolve->gameObject()->SetActive(false);
        SetActive(howToEvolve, false);
    } else if (full) {
        if (btnEvolve) btnEvolve->gameObject()->SetActive(true);
        SetActive(howToEvolve, false);
    } else {
        // Enough stones but not fully upgraded: the evolve button stays hidden until it is.
        if (btnEvolve) btnEvolve->gameObject()->SetActive(false);
        SetActive(howToEvolve, true);
    }
}

void UIUpgradeShip::ClickEvolve() {
    IconPickUpgrade* pick = IconPickUpgrade::Existing();
    // Without a picker in the scene, ship 1 is taken.
    const int ship = pick ? pick->index() : 1;
    if (!ValidShip(ship) || ItemManager::GetShipUnlockEvolve(ship) == 1) return;
    // The same rule that shows the button: a press never evolves without the stones and the
    // full upgrade, and never drives the stones below zero.
    const int need = stoneRequire[At(ship)];
    if (ItemManager::GetEvolveStone(ship) < need || hangar::ship::StoredLimit(ship) <= 3 ||
        hangar::ship::StoredPower(ship) <= 9) {
        return;
    }
    SoundManager::Instance()->PlaySoundFx(GAMESTATE::SOUND_TRANSFORM10);
    SetActive(fxEvolve, true);
    // The amount is a change and not a new total: -need takes the price off the stones held.
    ItemManager::SetEvolveStone(ship, -need);
    ItemManager::SetShipUnlockEvolve(ship, 1);
    // Reads back what was just stored, so it has to follow both writes; it then hides the button
    // and shows the evolved state.
    SetInfoEvolveShip(ship);
}

namespace {
// The frame the fusion's how-to was put up by a tap: a second tap in that same frame came before
// the player could see it, and is the same tap.
int howToShownAtFrame = -1;
}  // namespace

// The first press shows the how-to and records that in Prefs; later presses open the dialog for
// the picker's ship. Ship 10 gets the how-to whatever is recorded, and its press records nothing.
void UIUpgradeShip::ClickOpenFusion() {
    if (howToUse && howToUse->activeSelf() && howToShownAtFrame == engine::Time::frameCount()) return;
    IconPickUpgrade* pick = IconPickUpgrade::Existing();
    const int ship = pick ? pick->index() : 1;
    if (ship == 10) {
        SetActive(howToUse, true);
        return;
    }
    PlayClickSound();
    if (engine::Prefs::GetInt(stored_keys::CLICK_FUSION, 0) != 0) {
        if (UIDialogFusion* fusion = UIDialogFusion::Instance()) fusion->Show(ship);
    } else {
        SetActive(howToUse, true);
        // Without this frame number, a second call in the same frame would find CLICK_FUSION
        // already set and open the dialog over the how-to.
        howToShownAtFrame = engine::Time::frameCount();
        engine::Prefs::SetInt(stored_keys::CLICK_FUSION, 1);
    }
}

void UIUpgradeShip::ClickInfoCP() {
    PlayClickSound();
    if (PanelCPInfo* panel = PanelCPInfo::Instance()) panel->Show();
}

void UIUpgradeShip::ClickClan() { EnterClan(screenkit::Localize("txt_chat_clan")); }

// Three tests run in order and each ends the call when it fails: clans switched on, campaign
// level, server id. Level 19 gets the message that names 20; level 20 goes on.
void UIUpgradeShip::EnterClan(const std::string& title) {
    if (!GAMESTATE::isClan) {
        hangar::ShowMessage(screenkit::Localize("msg_coming_soon"));
        return;
    }
    if (DecodeData::Get(GAMESTATE::LEVEL, 0) <= 19) {
        if (auto* d = DialogConfirm::Instance()) {
            d->Show(screenkit::Localize("msg_pass_x_lv_campaign_first", "20"), nullptr, nullptr, title);
        }
        return;
    }
    const std::string id = engine::Prefs::GetString(stored_keys::CURRENT_ID, "");
    if (id.empty()) {
        if (auto* entry = UIInputName::Instance()) entry->Show(nullptr);
        return;
    }
    // The id and name are in GAMESTATE, and the chat is disconnected, before InitClan starts.
    GAMESTATE::user_id = id;
    GAMESTATE::name = engine::Prefs::GetString(stored_keys::NAME_USER, "");
    chat_panel::disconnect();
    PeyroRequestBehaviour::InitClan();
}

void UIUpgradeShip::ClickRequireVip() {
    PlayClickSound();
    engine::SceneManager::LoadScene(scene_names::kVip);
}
