/*
 * Takes a tapped bet through to a match request. A click handler runs the start checks and packs
 * the choice into a Launch; Settle then checks the balance, hides the popup and calls Start from
 * the hide callback. Start either creates a coded room at once or waits for GetQuickRoomFilter to
 * deliver a filter before it asks for a quick match. The popups and the rest of the game share
 * state through the stored PVP1_PLAYED flag and the static fields of ItemManager. The templates at
 * the end build the popups and bind their buttons to these handlers.
 */
#include "pvp/UIQuickPlay.h"

#include <optional>
#include <string>

#include "backend/RequestMananger.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/time/NetworkReachability.h"
#include "liveops/DialogInapp.h"
#include "profile/DecodeData.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "pvp/PVPRandomModeController.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/RoomCodes.h"
#include "pvp/RoomManager.h"
#include "pvp/UserShipRoster.h"
#include "round/GameManager.h"
#include "round/actions/ButtonActions.h"
#include "services/AnalysticManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

constexpr int kFourPlayerCP = 70000;

using screenkit::Localize;

void Message(const std::string& text) { DialogConfirm::Instance()->Show(text); }

bool RandomWindowOpen() { return PVPRandomModeController::Instance()->IsRandomShipOpening(); }

// What a bet starts once its popup has closed.
struct Launch {
    PvPGameConfig config;
    // True creates a coded room, false looks for a quick match.
    bool create = false;
    // Read only on the quick-match path, where it decides whether PVP1_PLAYED is set; creating a
    // room sets that flag in any case.
    bool oneVsOne = false;
    // Left empty, the start is not reported to analytics.
    std::optional<ModePlay> analytics;
};

// Takes the plan by value because it writes the password and the filters into the configuration
// before handing it on.
void Start(Launch plan) {
    if (plan.create) {
        engine::Prefs::SetInt(stored_keys::PVP1_PLAYED, 1);
        // The password is derived from the bet, so the configuration must already hold its final
        // bet here.
        plan.config.password = std::to_string(RoomCodeFactory::CoinToRoomCode(plan.config.bet));
        plan.config.roomFilters = UIQuickPlay1vs1::GetCreateRoomFilter();
        PvPGameFlowHandler::Instance()->CreateRoomWithCode(plan.config);
    } else {
        const bool oneVsOne = plan.oneVsOne;
        // The match is requested inside the callback, so when no filter arrives nothing starts and
        // PVP1_PLAYED stays as it was. The lambda is mutable because it completes its own copy of
        // the configuration, which outlives this call.
        UIQuickPlay1vs1::GetQuickRoomFilter(plan.config, ItemManager::combatPower, [config = plan.config, oneVsOne](std::vector<int32_t> filters) mutable {
            config.roomFilters = std::move(filters);
            ItemManager::ParsePvPRandomConfig(config);
            if (oneVsOne) engine::Prefs::SetInt(stored_keys::PVP1_PLAYED, 1);
            PvPGameFlowHandler::Instance()->QuickPlay(config);
        });
    }
    // On the quick-match path this can run while the filter request is still pending.
    if (plan.analytics) AnalysticManager::Instance()->PlayMode(*plan.analytics);
}

// The common end of every bet: a short balance closes the popup for the shop's offer; a
// sufficient one closes it and then starts the match. `further` runs the checks that apply only
// when the balance suffices (the popup stays when one fails).
template <class Popup>
void Settle(Popup& popup, const Launch& plan, std::function<bool()> further = nullptr) {
    const int bet = plan.config.bet;
    const bool gold = plan.config.betType == BetType::Gold;
    // The bet type picks the balance to test, and both branches take the same bet number: 20000 is
    // compared as gold, 7 as crystals.
    if (!(gold ? GoldInapp::CheckGold(bet) : GoldInapp::CheckCrystal(bet))) {
        // The offer opens from the hide callback, so it comes up after the popup has closed.
        popup.Hide([gold, bet] {
            if (gold) UIDialogBuyItem::Instance()->CallShowGoldEnough(bet);
            else UIQuickPlay1vs1::ShowNotEnoughCrystal();
        });
        return;
    }
    // Runs after the balance check, so a player who lacks both the crystals and the combat power
    // gets the shop's offer and not the combat power message.
    if (further && !further()) return;
    // These settings change only when every check has passed, and before the hide callback starts
    // the match. The currency is tested as well as the amount, so only a crystal stake of 7 gets
    // here.
    if (!gold && bet == UIQuickPlay1vs1::PVP_CRAZY_CRYSTAL) {
        ItemManager::isPvpFullSkill = true;
        ItemManager::DisableSkinSuperLeague();
    }
    GameManager::difficultLevelCampaign = 0;
    // The plan is copied into the callback because the reference points to an object of the click
    // handler, which may be gone when the popup finishes closing.
    popup.Hide([plan] { Start(plan); });
}

// Gives the filter to use when the balance request answers -1. Types without a case of their own,
// such as PVPArena, share 1015.
int FallbackFilter(PVPType type) {
    switch (type) {
        case PVPType::PvP1vs1: return 1011;
        case PVPType::PvP1vs3: return 1012;
        case PVPType::PvP2vs2: return 1013;
        default: return 1015;
    }
}

}  // namespace

// --- the shared start logic ---

bool UIQuickPlay1vs1::CheckPlayCondition(int minLevel, int minCP, bool mode1vs1) {
    // The level bound is inclusive: with a minimum of 8, level 7 gets the message and level 8 goes
    // on.
    if (DecodeData::Get(stored_keys::LEVEL, 0) < minLevel) {
        Message(Localize("msg_pass_x_lv_campaign_first", std::to_string(minLevel)));
        return false;
    }
    if (!RoomManager::CheckConnection()) return false;
    // Start sets this flag when a one-against-one room is created or a one-against-one quick match
    // gets its filter. Until then the four-player popups stop here.
    if (!mode1vs1 && engine::Prefs::GetInt(stored_keys::PVP1_PLAYED, 0) == 0) {
        Message(Localize("text_noti_play_pvp1_first"));
        return false;
    }
    // A minimum of 0 switches the combat power check off. The crystal bets of the four-player
    // popups use that and check combat power later, in Settle.
    if (minCP == 0 || ItemManager::combatPower >= minCP) return true;
    Message(Localize("txt_cp_at_least_x", std::to_string(minCP)));
    return false;
}

bool UIQuickPlay1vs1::CheckCPCrazyMode(int crystal, int cp) {
    // Any other stake returns false without a message, so callers test for the 7-crystal stake
    // before calling.
    if (crystal != PVP_CRAZY_CRYSTAL) return false;
    if (ItemManager::combatPower >= cp) return true;
    Message(Localize("txt_cp_at_least_x", std::to_string(kCrazyCP)));
    return false;
}

// Needs both an open random-ship window and a match type that allows it. The five types listed
// here keep their normal room search even while the window is open.
bool UIQuickPlay1vs1::IsCanPlayPVPRandomShip(const PvPGameConfig& config) {
    if (!RandomWindowOpen()) return false;
    switch (config.pvpType) {
        case PVPType::PvP1vs1Super: case PVPType::PvP1vs3Super: case PVPType::PvP2vs2: case PVPType::PvP2vs2Super:
        case PVPType::PVPArena: return false;
        default: return true;
    }
}

void UIQuickPlay1vs1::GetQuickRoomFilter(PvPGameConfig config, int cp, std::function<void(std::vector<int32_t>)> callback) {
    RequestMananger* requests = RequestMananger::Instance();
    // The random-ship search comes first and replaces the other routes completely, so a type it
    // accepts never reaches the fixed filters or the balance request below.
    if (IsCanPlayPVPRandomShip(config)) {
        // One roster serves both the request and the local fallback, so a ship drawn locally comes
        // from the same set the server was asked about.
        UserShip roster = user_ship::CreateData();
        WaitScene::Instance()->ShowLoading();
        requests->PvPRandomTrafficBehaviour->Request(roster, [roster, callback](int idx, int ship) {
            WaitScene::Instance()->HideLoading();
            // On -1 a ship is drawn from the roster and its number doubles as the filter. Drawing
            // ship 4 passes filter 4 to the caller and stores 3 in pvpRandomShip.
            if (idx == -1) {
                ship = user_ship::getRandomShip(roster);
                idx = ship;
            }
            if (callback) callback({idx});
            // Recorded after the caller has run, as the waiting room reads it later.
            ItemManager::pvpRandomShip = ship - 1;
        });
        return;
    }
    ItemManager::CheckResetPVPRandomShip();
    switch (config.pvpType) {
        // This type and the three super types have fixed filters. They answer before the function
        // returns, with no request and no loading screen, so callers must cope with a callback
        // that runs at once.
        case PVPType::PvP1vs1Chat: if (callback) callback({100}); return;
        case PVPType::PvP1vs1Super: if (callback) callback({PvPConst::SUPER_LEAGUE_ROOM_CODE_1vs1}); return;
        case PVPType::PvP1vs3Super: if (callback) callback({PvPConst::SUPER_LEAGUE_ROOM_CODE_1vs3}); return;
        case PVPType::PvP2vs2Super: if (callback) callback({PvPConst::SUPER_LEAGUE_ROOM_CODE_2vs2}); return;
        default: break;
    }
    ::PvPBalanceTrafficBehaviour* balance = config.pvpType == PVPType::PvP1vs3   ? requests->PvPBalanceTrafficBehaviour1Vs3
                                            : config.pvpType == PVPType::PvP2vs2 ? requests->PvPBalanceTrafficBehaviour2Vs2
                                                                                 : requests->PvPBalanceTrafficBehaviour1Vs1;
    WaitScene::Instance()->ShowLoading();
    const PVPType type = config.pvpType;
    // Only the type is captured for the answer, because the fallback filter depends on nothing
    // else in the configuration.
    balance->Request(cp, static_cast<int>(type), config.bet, config.betType, config.maxPlayer, "",
                     [callback, type](int idx, const std::string& msg, const std::string& msgCode, const std::string& actionLink) {
                         // Comes before the message test, so the loading screen goes away on both
                         // outcomes.
                         WaitScene::Instance()->HideLoading();
                         // A message code wins over the plain message. Only when both are empty is
                         // the index used.
                         const std::string text = msgCode.empty() ? msg : Localize(msgCode);
                         if (!text.empty()) {
                             HandlerMessage(text, actionLink);
                             return;
                         }
                         if (callback) callback({idx == -1 ? FallbackFilter(type) : idx});
                     });
}

std::vector<int32_t> UIQuickPlay1vs1::GetCreateRoomFilter() {
    // The filters for a created room come from the player's own combat power range. The list is
    // copied element by element because the configuration holds int32_t values.
    const std::vector<int> chain = RoomManager::CalcDevideCPRange(true, RoomManager::CalcCPRange());
    return std::vector<int32_t>(chain.begin(), chain.end());
}

void UIQuickPlay1vs1::ShowNotEnoughCrystal() {
    DialogConfirm::Instance()->Show(Localize("msg_not_enough_crystal"), [] { DialogInapp::Instance()->Show(3, true); });
}

void UIQuickPlay1vs1::HandlerMessage(const std::string& msg, const std::string& actionLink) {
    // Without a message nothing is shown, even when a link came with it.
    if (msg.empty()) return;
    if (actionLink.empty()) {
        DialogConfirm::Instance()->Show(msg);
        return;
    }
    DialogConfirm::Instance()->Show(msg, [actionLink] { ButtonActions::OpenUrl(actionLink); });
}

// --- the one-against-one popup ---

void UIQuickPlay1vs1::Show(bool create) {
    // Stored before the popup shows, because the bet buttons read it when tapped and the template
    // is bound only once for both uses.
    isCreate = create;
    // The comparison is strict, so 69,999 still has the first layout and 70,000 has the second.
    showsGroup2 = ItemManager::combatPower > kGroup2CP;
    if (txtTittle) txtTittle->SetText(Localize(create ? "btn_create_room" : "btn_quick_play"));
    BasePopup::Show(nullptr, true, nullptr);
}

void UIQuickPlay1vs1::ClickClose() {
    PlayClickSound();
    Hide();
}

void UIQuickPlay1vs1::ClickHelpPvPCrazy() {
    // The help panel and the bet buttons swap places, so no bet can be tapped while the help is
    // open. OnClickHelpOK swaps them back.
    PlayClickSound();
    if (groupHelp) groupHelp->SetActive(true);
    if (groupButton) groupButton->SetActive(false);
}

void UIQuickPlay1vs1::OnClickHelpOK() {
    PlayClickSound();
    if (groupHelp) groupHelp->SetActive(false);
    if (groupButton) groupButton->SetActive(true);
}

void UIQuickPlay1vs1::ClickGoldQuickPlay(int gold, bool create) { Bet(gold, BetType::Gold, create); }
void UIQuickPlay1vs1::ClickOnlineCrystal(int crystal, bool create) { Bet(crystal, BetType::Crystal, create); }

void UIQuickPlay1vs1::Bet(int bet, BetType betType, bool create) {
    PlayClickSound();
    // Asks for level 4 only. The combat power check is off, and passing true skips the rule that a
    // one-against-one match must come first, since this popup is where that match is played.
    if (!CheckPlayCondition(4, 0, true)) return;
    const bool crazy = betType == BetType::Crystal && bet == PVP_CRAZY_CRYSTAL;
    // The 7-crystal stake is decided first, so it keeps its super type even while the random-ship
    // window is open.
    const PVPType type = crazy ? PVPType::PvP1vs1Super : RandomWindowOpen() ? PVPType::PVP1vs1Random : PVPType::PvP1vs1;
    Launch plan{PvPGameConfig::CreateGameConfig(2, bet, betType, "", type, 3), create, true, std::nullopt};
    // Every start but a crystal room creation counts as a one-against-one play.
    if (!(create && betType == BetType::Crystal)) plan.analytics = ModePlay::PvP2;
    // Other stakes pass an empty function, which Settle skips. The 7-crystal stake also needs
    // 200,000 combat power, for quick matches and created rooms alike.
    Settle(*this, plan, crazy ? std::function<bool()>([] { return CheckCPCrazyMode(PVP_CRAZY_CRYSTAL, kCrazyCP); }) : nullptr);
}

// --- the four-player popups ---

template <class Self, bool kTeam>
void UIQuickPlayFour<Self, kTeam>::Show() {
    if (txtTitle) txtTitle->SetText(Localize("btn_quick_play"));
    // The base class depends on Self, so its members have to be reached through this. Naming
    // BasePopup picks its Show, which the Show defined here would otherwise hide.
    this->VASKPlugins::BasePopup::Show(nullptr, true, nullptr);
}

template <class Self, bool kTeam>
void UIQuickPlayFour<Self, kTeam>::ClickClose() {
    PlayClickSound();
    this->Hide();
}

template <class Self, bool kTeam>
void UIQuickPlayFour<Self, kTeam>::ClickHelpPvPCrazy() {
    PlayClickSound();
    if (groupHelp) groupHelp->SetActive(true);
    if (groupButton) groupButton->SetActive(false);
}

template <class Self, bool kTeam>
void UIQuickPlayFour<Self, kTeam>::OnClickHelpOK() {
    PlayClickSound();
    if (groupHelp) groupHelp->SetActive(false);
    if (groupButton) groupButton->SetActive(true);
}

namespace {
// Builds the plan both four-player popups use. It never creates a room, and oneVsOne stays false,
// so these matches leave PVP1_PLAYED alone.
template <bool kTeam>
Launch FourPlayerPlan(int bet, BetType betType) {
    const bool crazy = betType == BetType::Crystal && bet == UIQuickPlay1vs1::PVP_CRAZY_CRYSTAL;
    PVPType type;
    // Team matches ignore the random-ship window; one against three switches to its random type
    // while the window is open, unless the stake is 7 crystals.
    if (kTeam) type = crazy ? PVPType::PvP2vs2Super : PVPType::PvP2vs2;
    else type = crazy ? PVPType::PvP1vs3Super : RandomWindowOpen() ? PVPType::PVP1vs3Random : PVPType::PvP1vs3;
    // The last argument is the room's count-down, 5 for teams and 3 for one against three.
    Launch plan{PvPGameConfig::CreateGameConfig(4, bet, betType, "", type, kTeam ? 5 : 3), false, false, std::nullopt};
    // Team matches are reported for both currencies, one against three only for crystals.
    if (kTeam) plan.analytics = ModePlay::PvPTeam;
    else if (betType == BetType::Crystal) plan.analytics = ModePlay::PvP4;
    return plan;
}
}  // namespace

template <class Self, bool kTeam>
void UIQuickPlayFour<Self, kTeam>::ClickGoldQuickPlay(int gold) {
    PlayClickSound();
    // Gold has a single combat power bound, so all conditions are tested here, before the balance.
    if (!UIQuickPlay1vs1::CheckPlayCondition(8, kFourPlayerCP, false)) return;
    Settle(*this, FourPlayerPlan<kTeam>(gold, BetType::Gold));
}

template <class Self, bool kTeam>
void UIQuickPlayFour<Self, kTeam>::ClickOnlineCrystal(int crystal) {
    PlayClickSound();
    // Combat power is left out here because the bound depends on the stake. The function given to
    // Settle tests it once the balance is known to suffice: 70,000 for 2 crystals, 200,000 for 7.
    if (!UIQuickPlay1vs1::CheckPlayCondition(8, 0, false)) return;
    Settle(*this, FourPlayerPlan<kTeam>(crystal, BetType::Crystal), [crystal] {
        if (crystal == UIQuickPlay1vs1::PVP_CRAZY_CRYSTAL) return UIQuickPlay1vs1::CheckCPCrazyMode(crystal, UIQuickPlay1vs1::kCrazyCP);
        if (ItemManager::combatPower >= kFourPlayerCP) return true;
        Message(Localize("txt_cp_at_least_x", std::to_string(kFourPlayerCP)));
        return false;
    });
}

// The member templates are defined in this source file, so both variants have to be instantiated
// here for other files to link against them. A new four-player popup needs its own line.
template class UIQuickPlayFour<UIQuickPlay1vs3, false>;
template class UIQuickPlayFour<UIQickPlay2vs2, true>;

// --- templates ---

namespace {
// "Choose your bet" over the bet buttons.
void AddBetCaption(engine::GameObject& groupButton) {
    screenkit::Caption(*VASKPlugins::AddText(groupButton, "txtBet"), "txt_choose_bet");
}

// The help panel of the full-skill bet: what it is and the button that closes it.
void AddHelpText(engine::GameObject& groupHelp) {
    engine::Text* text = VASKPlugins::AddText(groupHelp, "txtHelp");
    screenkit::Caption(*text, "txt_pvp_super_help");
    screenkit::Place(text->gameObject(), {0, 150}, {820, 420});
    // Find looks the button up by name and the result is used at once, so btnHelpOK must already
    // exist under groupHelp.
    screenkit::Place(groupHelp.transform()->Find("btnHelpOK")->gameObject(), {0, -200}, {360, 130});
    screenkit::AddLabel("txt_got_it", groupHelp, "btnHelpOK");
}

// Works for every popup here because they use the same names for these members and handlers.
template <class P>
void AddHelp(engine::GameObject& root, P& p, engine::Ref<P> self) {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddUiChild;
    p.groupButton = AddUiChild(root, "groupButton", {900, 900});
    p.groupHelp = AddUiChild(root, "groupHelp", {900, 900});
    // The popup starts on its bets, with the help hidden.
    p.groupHelp->SetActive(false);
    // The close button hangs on the root and not on either group, so it stays visible whichever
    // group is active.
    p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
    p.btnHelp = AddButton(*p.groupButton, "btnHelp", [self] { if (self) self->ClickHelpPvPCrazy(); });
    p.btnHelpOK = AddButton(*p.groupHelp, "btnHelpOK", [self] { if (self) self->OnClickHelpOK(); });
    // Has to follow the creation of btnHelpOK, which it places and labels.
    AddHelpText(*p.groupHelp);
}

template <class P>
void RegisterFour() {
    using VASKPlugins::AddButton;
    VASKPlugins::RegisterPopupTemplate<P>([](engine::GameObject& root, P& p) {
        engine::Ref<P> self(&p);
        AddHelp(root, p, self);
        p.txtTitle = VASKPlugins::AddText(root, "txtTitle");
        p.txtTitle->SetAlignment(engine::TextAnchor::MiddleCenter);
        // The amount in the handler is what is staked. The label gets its amount separately from
        // AddStake below, so the two must be changed together.
        p.btnGold20000 = AddButton(*p.groupButton, "btnGold20000", [self] { if (self) self->ClickGoldQuickPlay(20000); });
        p.btnCrystal2 = AddButton(*p.groupButton, "btnCrystal2", [self] { if (self) self->ClickOnlineCrystal(2); });
        p.btnCrystal7 = AddButton(*p.groupButton, "btnCrystal7", [self] { if (self) self->ClickOnlineCrystal(7); });
        // The full-skill bet's help sits at its right, clear of it.
        static constexpr screenkit::Spot kLayout[] = {
            {"btnClose", 440, 560, 120, 120}, {"txtTitle", 0, 560, 600, 100},
            {"groupButton/txtBet", 0, 380, 800, 80},
            {"groupButton/btnGold20000", 0, 230, 460, 140}, {"groupButton/btnCrystal2", 0, 50, 460, 140},
            {"groupButton/btnCrystal7", 0, -130, 460, 140}, {"groupButton/btnHelp", 320, -130, 100, 100},
        };
        // Comes before LayOut because the layout also places groupButton/txtBet.
        AddBetCaption(*p.groupButton);
        screenkit::LayOut(root, kLayout);
        screenkit::AddStake(*p.btnGold20000, true, 20000);
        screenkit::AddBackdrop(root, "Backdrop", {0, 200}, {1000, 860});
        screenkit::AddStake(*p.btnCrystal2, false, 2);
        screenkit::AddStake(*p.btnCrystal7, false, 7);
    });
}
}  // namespace

void UIQuickPlay1vs1::RegisterTemplate() {
    using VASKPlugins::AddButton;
    VASKPlugins::RegisterPopupTemplate<UIQuickPlay1vs1>([](engine::GameObject& root, UIQuickPlay1vs1& p) {
        engine::Ref<UIQuickPlay1vs1> self(&p);
        AddHelp(root, p, self);
        p.txtTittle = VASKPlugins::AddText(root, "txtTittle");
        p.txtTittle->SetAlignment(engine::TextAnchor::MiddleCenter);
        // Ties a button's member to its name and stake, so one table drives the handlers and the
        // stake labels and the two cannot differ.
        struct BetButton {
            engine::Ref<engine::Button> UIQuickPlay1vs1::*field;
            const char* name;
            int bet;
            bool gold;
        };
        // The third gold button has always staked 10,000.
        static constexpr BetButton kBets[] = {
            {&UIQuickPlay1vs1::btnGold1000, "btnGold1000", 1000, true}, {&UIQuickPlay1vs1::btnGold3000, "btnGold3000", 3000, true},
            {&UIQuickPlay1vs1::btnGold5000, "btnGold5000", 10000, true}, {&UIQuickPlay1vs1::btnGold20k, "btnGold20k", 20000, true},
            {&UIQuickPlay1vs1::btnCrystal4, "btnCrystal4", 4, false},   {&UIQuickPlay1vs1::btnCrystal7, "btnCrystal7", 7, false},
        };
        for (const BetButton& b : kBets) {
            // The table entry is copied into the handler, while isCreate is read at the tap and so
            // follows the latest Show.
            p.*b.field = AddButton(*p.groupButton, b.name, [self, b] {
                if (!self) return;
                if (b.gold) self->ClickGoldQuickPlay(b.bet, self->isCreate);
                else self->ClickOnlineCrystal(b.bet, self->isCreate);
            });
        }
        // The full-skill bet (7 crystals) has its help just under it.
        static constexpr screenkit::Spot kLayout[] = {
            {"btnClose", 440, 620, 120, 120}, {"txtTittle", 0, 620, 600, 100},
            {"groupButton/txtBet", 0, 480, 800, 80},
            {"groupButton/btnGold1000", -230, 350, 420, 130}, {"groupButton/btnGold3000", 230, 350, 420, 130},
            {"groupButton/btnGold5000", -230, 180, 420, 130}, {"groupButton/btnGold20k", 230, 180, 420, 130},
            {"groupButton/btnCrystal4", -230, 10, 420, 130},  {"groupButton/btnCrystal7", 230, 10, 420, 130},
            {"groupButton/btnHelp", 230, -140, 100, 100},
        };
        AddBetCaption(*p.groupButton);
        screenkit::LayOut(root, kLayout);
        for (const BetButton& b : kBets) screenkit::AddStake(*(p.*b.field), b.gold, b.bet);
        screenkit::AddBackdrop(root, "Backdrop", {0, 250}, {1000, 900});
    });
}

void UIQuickPlay1vs3::RegisterTemplate() { RegisterFour<UIQuickPlay1vs3>(); }
void UIQickPlay2vs2::RegisterTemplate() { RegisterFour<UIQickPlay2vs2>(); }
