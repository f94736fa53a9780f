// The clan home's three tabs (the own clan or the no-clan view, suggested clans, the search),
// its clan features popup with the tournament's count-down, and the two panels that say what
// clan points and clan gold are.
#include <cstdio>
#include <string>

#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanActivityScreens.h"
#include "clans/ClanHomeManager.h"
#include "clans/ClanOperations.h"
#include "clans/ClanUi.h"
#include "clans/duels/PopupPvPClan.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/UIDialogBuyItem.h"
#include "liveops/DialogInapp.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"

namespace {
constexpr int kShopCrystalPage = 3;
}  // namespace

// True only when both amounts are covered; an amount of 0 or less is not checked. Gold comes
// first, so a player short of both sees just the gold offer. Nothing is charged here: the caller
// pays after a true.
bool clan_ui::CanPayOrOffer(int gold, int crystals, bool shopOverlay) {
    if (gold > 0 && !GoldInapp::CheckGold(gold)) {
        if (auto* offer = UIDialogBuyItem::Instance()) offer->CallShowGoldEnough(gold);
        return false;
    }
    if (crystals > 0 && !GoldInapp::CheckCrystal(crystals)) {
        // The offer names only the shortfall: a price of 10 with 4 held gives 6.
        const int missing = crystals - DecodeData::Get(GAMESTATE::CRYSTAl, 0);
        if (auto* offer = UIDialogBuyItem::Instance()) {
            offer->ShowEnough(TypeEnough::CRYSTAL, missing, 0, [shopOverlay] {
                // Runs later, from the offer, so the shop is looked up at that moment and
                // shopOverlay is captured by value.
                if (auto* shop = DialogInapp::Instance()) shop->Show(kShopCrystalPage, shopOverlay);
            });
        }
        return false;
    }
    return true;
}

using clan_ui::Localize;
using clan_ui::SetActive;
using clan_ui::SetText;

// --- tabs ---

void ClanHomeManager::ControllerActiveObject(ClanState state) {
    // Index i stands for the ClanState of value i + 1, so Clans (2) is index 1. The first entry is
    // null because the own-clan tab has two views instead of one panel. ClanState::None matches no
    // index and hides both panels.
    const std::array<engine::GameObject*, 3> panels{nullptr, clansPanel, searchPanel};
    for (size_t i = 0; i < panels.size(); ++i) {
        const bool shown = static_cast<int>(i) + 1 == static_cast<int>(state);
        SetActive(panels[i], shown);
        if (engine::GameObject* button = listBtnMain[i]) {
            if (auto* image = button->GetComponent<engine::Image>()) {
                image->SetColor(shown ? engine::Color{1, 1, 1, 1} : engine::Color{0.45f, 0.45f, 0.52f, 1});
            }
            // The open tab wears its plate and takes no tap: choosing it again would change nothing.
            if (auto* press = button->GetComponent<engine::Button>()) press->SetInteractable(!shown);
            if (engine::Transform* plate = button->transform()->Find("Chosen")) plate->gameObject()->SetActive(shown);
        }
    }
    // The own-clan tab is either view: the tab's own operation picks which.
    if (state != ClanState::MyClan) {
        SetActive(myClan, false);
        SetActive(noClan, false);
    }
}

void ClanHomeManager::ButtonMyClan() {
    clan_ui::Click();
    if (clanState == ClanState::MyClan) return;
    clanState = ClanState::MyClan;
    ControllerActiveObject(clanState);
    const bool inClan = GAMESTATE::clanInfo.clanId != 0;
    SetActive(myClan, inClan);
    SetActive(noClan, !inClan);
    // Everything below needs a clan; without one the tab is done once the no-clan view shows.
    if (!inClan) return;
    UpdateClanInfo();
    // The clan-point help goes once the month is past its 27th day.
    if (GAMESTATE::inFirst27Day) SetActive(btnDetailClanPoint, false);
    SetActive(ojNotiClanPoint, isShowNotiClanPoint);
    isShowNotiClanPoint = false;
    const bool leader = PeyroRequestBehaviour::CheckLeaderClan();
    // These marks are set on the popup while it may still be closed, so they are in place when
    // ShowClanFeature opens it. Despite the names, passing true makes the entry usable.
    if (popupClanFeature) {
        popupClanFeature->InActiveExpand(leader);
        popupClanFeature->InActiveEdit(leader);
        popupClanFeature->InActiveDonate(isDonate);
    }
    SetActive(btnShowListAskJoinClan, leader);
    CheckAttend();
    // A running match with turns left brings the duel popup up by itself.
    if (PopupPvPClan::OpensByItself()) {
        if (PopupPvPClan* duels = PopupPvPClan::Current()) duels->Show(GAMESTATE::clanPvPMatch);
    }
    // Reached only with a clan, so opening this tab without one does not store the mark.
    engine::Prefs::SetInt(kFirstTimeOpenClan, 1);
}

void ClanHomeManager::ButtonClans() {
    clan_ui::Click();
    if (clanState == ClanState::Clans) return;
    clanState = ClanState::Clans;
    ControllerActiveObject(clanState);
    FetchRamdomClan();
}

void ClanHomeManager::ButtonSearch() {
    clan_ui::Click();
    if (clanState == ClanState::Search) return;
    clanState = ClanState::Search;
    ControllerActiveObject(clanState);
    SetActive(noSearch, false);
    // Empties the field without raising its change event. The rows of an earlier search are not
    // touched here.
    if (nameSearch) nameSearch->SetTextWithoutNotify("");
}

// No waiting popup: the list fills in when it comes, and a failed read says nothing (the tab
// stays empty until the next visit asks again).
void ClanHomeManager::FetchRamdomClan() {
    // An empty kept list counts as not read yet, so a visit after an empty or failed answer can
    // ask again. fetchingRandom stops a second request when the player leaves the tab and returns
    // while the first one is still out.
    if (!listClanFethRandom.empty()) return ShowClanList(listClanFethRandom);
    auto& random = PeyroRequestBehaviour::mFetchRandomClan;
    if (!random || fetchingRandom) return;
    fetchingRandom = true;
    // The answer may come after the screen is gone, so the callbacks hold a Ref and test it before
    // touching the manager.
    engine::Ref<ClanHomeManager> self(this);
    random->Request(
        GoldInapp::gold, DecodeData::Get(GAMESTATE::LEVEL, 1),
        [self](bool) {
            if (self) self->fetchingRandom = false;
        },
        [](const std::string&) {},
        [self](const std::vector<Clan::ClanInfo>& clans) {
            if (!self) return;
            self->fetchingRandom = false;
            self->ShowClanList(clans);
        });
}

// The two member pointers choose which list and which rows the tap belongs to, so one body serves
// several card lists. Both must describe the same cards in the same order, as `row` indexes each
// of them.
void ClanHomeManager::JoinOrLeaveClan(std::vector<Clan::ClanInfo> ClanHomeManager::*list,
                                      std::vector<engine::GameObject*> ClanHomeManager::*rows, int row) {
    const std::vector<Clan::ClanInfo>& clans = this->*list;
    if (row < 0 || row >= static_cast<int>(clans.size())) return;
    const int32_t clanId = clans[static_cast<size_t>(row)].clanId;
    // The test against 0 keeps a player without a clan from matching an entry whose id is 0. The
    // own card stays in place, since leaving is still to be confirmed.
    if (GAMESTATE::clanInfo.clanId != 0 && clanId == GAMESTATE::clanInfo.clanId) return ClickLeave();
    // ClickJoin gets only a row number, so the list that number refers to has to be stored first.
    listed = clans;
    ClickJoin(row);
    // The card goes at once, whatever the answer: the clan was asked (or the gold offered).
    if (row < static_cast<int>((this->*rows).size())) {
        engine::GameObject* card = (this->*rows)[static_cast<size_t>(row)];
        // The card is hidden and not erased, so the row numbers of the other cards still match the
        // list. FitRows comes after it, to work with the card already off.
        card->SetActive(false);
        if (card->transform()->parent()) clan_ui::FitRows(card->transform()->parent()->gameObject(), true);
    }
}

// --- the features popup and the two help panels ---

void ClanHomeManager::ShowClanFeature() {
    clan_ui::Click();
    if (popupClanFeature) Open(popupClanFeature->gameObject());
}

void ClanHomeManager::ShowWhatIsclanPoint() {
    clan_ui::Click();
    Open(popupWhatIsClanPoint);
}

void ClanHomeManager::ShowWhatIsclanGold() {
    clan_ui::Click();
    Open(popupWhatIsClanGold);
}

// `active` means the entry can be used: true hides the mark and lets the button take taps, false
// does the reverse.
void PopupClanFeature::Mark(engine::Button* button, engine::GameObject* mark, bool active) {
    SetActive(mark, !active);
    if (button) button->SetInteractable(active);
}

void PopupClanFeature::InActiveDonate(bool active) { Mark(btnDonate, inActiveDonate, active); }
void PopupClanFeature::InActiveEdit(bool active) { Mark(btnEditClan, inActiveEdit, active); }
void PopupClanFeature::InActiveExpand(bool active) { Mark(btnExpandClan, inActiveExpand, active); }

void PopupClanFeature::OnEnable() {
    // Stops a count-down left from an earlier opening; without this, Update would write over the
    // empty time of a "coming soon" popup.
    startCountTime = false;
    const Clan::ReadClanTourConfigResponse& tour = GAMESTATE::clanTourConfig;
    if (!tour.enable) {
        SetText(txtTitle, Localize("msg_coming_soon"));
        SetText(txtTime, "");
        return;
    }
    // Time is a fixed moment, the end of a running tournament or else the start of the next.
    // Update subtracts the clock from it afresh, so slow frames or a closed popup add no drift.
    Time = ItemManager::ConvertTimestampToUTCtime(tour.ontime ? tour.tillEndMs : tour.tillNextMs);
    SetText(txtTitle, Localize(tour.ontime ? "title_ongoing" : "txt_next_tour"));
    startCountTime = true;
    // Fills the text at once, so the popup does not open with the previous one; a moment already
    // past clears it here.
    Update();
}

void PopupClanFeature::Update() {
    if (!startCountTime) return;
    countTime = Time - clan_ui::TrustedNow();
    // Exactly zero still shows 00:00:00; only a negative rest clears the text and stops the count.
    // The title stays until the popup is enabled again.
    if (countTime.TotalSeconds() < 0) {
        SetText(txtTime, "");
        startCountTime = false;
        return;
    }
    SetText(txtTime, CountDownText(countTime));
}

// The clock holds only what is left over after whole days: 90061 seconds give 1 day and
// "01:01:01", while 3661 seconds give just "01:01:01".
std::string PopupClanFeature::CountDownText(const TimeSpan& left) {
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", left.Hours(), left.Minutes(), left.Seconds());
    if (left.Days() < 1) return clock;
    return std::to_string(left.Days()) + " " + Localize("title_day") + " " + clock;
}

// Looks at neither the tournament's config nor the count-down, so this method passes the tap on
// while "coming soon" shows as well.
void PopupClanFeature::ClickClanTour() { OpenClanTour(); }

void PopupClanFeature::ClickClanBoss() { OpenClanBoss(); }
