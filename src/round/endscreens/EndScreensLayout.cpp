/*
 * Builds the round's result screens in code and adapts them to the other modes. BuildEndScreens
 * must come first: it creates the win and lose panels with a UIEndgameController each, and stores
 * them in UIGameplay. The Use... functions then take such a panel, hand its texts and content to
 * the mode's own screen component, and destroy the controller. Children are found by name or path,
 * so the names given at creation, in the layout tables and in the lookups have to agree. The
 * endless and tournament builders stand apart and fill a panel under a parent or one passed in.
 */
#include "round/endscreens/EndScreensLayout.h"

#include <initializer_list>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizedText.h"
#include "framework/popups/PopupTemplates.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "round/endscreens/DialogBossCampaign.h"
#include "round/endscreens/DialogEventGAme.h"
#include "engine/Transform.h"
#include "round/endscreens/UIEndgameController.h"
#include "round/endscreens/UIRecommendInGame.h"
#include "round/endscreens/UIEndlessWin.h"
#include "round/endscreens/ModeEndDialogs.h"
#include "round/endscreens/RollNumber.h"
#include "round/hooks/HangarViews.h"
#include "round/hooks/WorldBossRound.h"
#include "round/results/GoldDoubleView.h"
#include "round/results/RoundResults.h"
#include "round/results/UIDoubleGold.h"
#include "framework/screenkit/ScreenKit.h"
#include "services/VideoStateAutoCheck.h"

namespace game_round {

namespace {

using VASKPlugins::AddButton;
using VASKPlugins::AddText;
using VASKPlugins::AddUiChild;

// Removes the named children of a result panel (ways on that a mode does not offer).
void DestroyChildren(engine::GameObject& panel, std::initializer_list<const char*> names) {
    // A name that is not there is skipped, so one list serves both panels although BtnNext exists
    // only on the win panel and BtnUpgrade and BtnHelp only on the lose panel. The child is gone
    // when the call returns, so later lookups by name cannot find it.
    for (const char* name : names) {
        if (engine::Transform* t = panel.transform()->Find(name)) engine::DestroyImmediate(t->gameObject());
    }
}

// The object is switched off before the caller adds components to it. Screens such as
// DialogBossCampaign do their accounting in OnEnable, and their fields are assigned only after
// AddComponent, so a panel has to stay off until it is completely wired.
engine::GameObject* Hidden(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* obj = AddUiChild(parent, name, {1080, 1920});
    obj->SetActive(false);
    return obj;
}

// A figure of a result panel: its value, and beside it a caption saying what it counts (hidden
// with the value when a mode has no use for it).
engine::Text* Figure(engine::GameObject& content, const std::string& name, const char* captionKey) {
    // The caption is a child of the value, so hiding or moving the value takes the caption along.
    // The value is aligned left and the caption right so that the two meet: in kResultLayout the
    // value spans 20 to 420 and the caption -440 to 0, which leaves a gap of 20 units.
    engine::Text* value = AddText(content, name);
    value->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Text* caption = AddText(*value->gameObject(), "Caption");
    caption->SetAlignment(engine::TextAnchor::MiddleRight);
    auto* localized = caption->gameObject()->AddComponent<Localization::LocalizedText>();
    localized->text = caption;
    localized->key = captionKey;
    return value;
}

// Another mode's meaning for a figure: a caption of its own, or none (null).
void Recaption(engine::GameObject& panel, const char* figure, const char* captionKey) {
    // The path expects the figure directly under Content, as Figure creates it there. A null key
    // removes only the caption; the value text stays, since a screen may still hold a reference to
    // it.
    engine::Transform* t = panel.transform()->Find(std::string("Content/") + figure + "/Caption");
    if (!t) return;
    if (!captionKey) {
        engine::DestroyImmediate(t->gameObject());
        return;
    }
    if (auto* localized = t->gameObject()->GetComponent<Localization::LocalizedText>()) localized->key = captionKey;
}

// The texts, content and buttons shared by the win and the lose panel.
UIEndgameController* BuildResultPanel(engine::GameObject& root, const std::string& name, bool isWin,
                                      GameManager& gm) {
    // Both panels get the same child names, which lets kResultLayout and the mode conversions
    // treat them alike. The buttons for leaving the panel differ between the two and are added by
    // BuildEndScreens.
    engine::GameObject* panel = Hidden(root, name);
    auto* screen = panel->AddComponent<UIEndgameController>();
    screen->isWin = isWin;
    screen->time = gm.timeController;
    // Won or lost, said first and largest.
    screenkit::CentreText(screenkit::AddCaption(*panel, "TxtTitle", isWin ? "popup_victory" : "popup_defeat", {800, 120}, 72));
    screen->txtLevel = AddText(*panel, "TxtLevel");
    screen->txtLevel->SetAlignment(engine::TextAnchor::MiddleCenter);
    screen->txtMode = AddText(*panel, "TxtMode");
    screen->txtMode->SetAlignment(engine::TextAnchor::MiddleCenter);
    engine::GameObject* content = AddUiChild(*panel, "Content", {1000, 900});
    // The content starts hidden separately from the panel, so showing the panel does not yet show
    // the figures. Whichever screen component ends up on the panel has to switch it on, or a
    // conversion has to do so for it.
    content->SetActive(false);
    screen->ui = content;
    screen->txtTime = Figure(*content, "TxtTime", "txt_result_time");
    screen->txtGold = Figure(*content, "TxtGold", "txt_result_gold");
    screen->txtGoldBoss = Figure(*content, "TxtGoldBoss", "txt_result_gold_boss");
    engine::Text* total = Figure(*content, "TxtTotalGold", "txt_result_total");
    screen->txtTotalGold = total;
    // The doubling view sits on the total's own object and not on the panel, so it remains when a
    // mode conversion destroys the UIEndgameController.
    total->gameObject()->AddComponent<GoldDoubleView>()->txtGold = total;
    engine::Button* share = AddButton(*panel, "BtnShare", nullptr);
    share->gameObject()->SetActive(false);
    screen->btnShare = share;
    return screen;
}

// The offers hang on the root and not on a result panel, so one set serves both the win and the
// lose screen. The container is active from the start while its two buttons are hidden, so nothing
// is offered until a button is switched on.
void BuildDoubleGold(engine::GameObject& root, UIGameplay& ui) {
    engine::GameObject* obj = AddUiChild(root, "DoubleGold", {1000, 200});
    auto* doubling = obj->AddComponent<UIDoubleGold>();
    engine::Button* btnDouble = AddButton(*obj, "BtnDouble", nullptr);
    doubling->txtDoubleGold = AddText(*btnDouble->gameObject(), "TxtDoubleGold");
    VideoStateAutoCheck::AddTo(*btnDouble, VideoPlace::XDoubleGold);
    btnDouble->gameObject()->SetActive(false);
    engine::Button* btnBonus = AddButton(*obj, "BtnBonus", nullptr);
    doubling->objGold = AddUiChild(*btnBonus->gameObject(), "ObjGold");
    doubling->objCrystal = AddUiChild(*btnBonus->gameObject(), "ObjCrystal");
    doubling->txtBonusGold = AddText(*btnBonus->gameObject(), "TxtBonusGold");
    VideoStateAutoCheck::AddTo(*btnBonus, VideoPlace::BonusGold);
    btnBonus->gameObject()->SetActive(false);
    doubling->btnDouble = btnDouble;
    doubling->btnBonus = btnBonus;
    ui.uiDoubleGold = doubling;
}

// Screen can be a type that has these nine members under these names; the compiler checks that
// where the template is used. The typed pointer is returned so that a caller can fill in further
// members, as BuildSpecialPanels does with the drone's ticket award.
template <class Screen>
Screen* SpecialPanel(engine::GameObject& root, const std::string& name) {
    engine::GameObject* panel = Hidden(root, name);
    auto* screen = panel->AddComponent<Screen>();
    screen->txtTitle = AddText(*panel, "TxtTitle");
    screen->txtMission = AddText(*panel, "TxtMission");
    screen->txtTime = AddText(*panel, "TxtTime");
    screen->txtAward = AddText(*panel, "TxtAward");
    screen->btnHome = AddButton(*panel, "BtnHome", nullptr);
    screen->btnNext = AddButton(*panel, "BtnNext", nullptr);
    screen->btnReplay = AddButton(*panel, "BtnReplay", nullptr);
    screen->lightDead = Hidden(*panel, "LightDead");
    screen->lightStar = Hidden(*panel, "LightStar");
    return screen;
}

// The result panels of ship, skin and drone missions.
void BuildSpecialPanels(engine::GameObject& root, UIGameplay& ui) {
    ui.dialogSpecialResult = SpecialPanel<UIEndSpecialMode>(root, "DialogSpecialResult")->gameObject();
    auto* drone = SpecialPanel<UIEndDroneSpecial>(root, "DialogSpecialDroneResult");
    drone->awardTicket = AddUiChild(*drone->gameObject(), "AwardTicket");
    drone->txtAwardTicket = AddText(*drone->awardTicket, "TxtAwardTicket");
    ui.dialogSpecialDroneResult = drone->gameObject();
}

// The result panels: level and mode at the top, the round's figures in the middle, the doubling
// offers under them and the ways on along the bottom.
constexpr screenkit::Spot kResultLayout[] = {
    // Under the top bar, which slides down over the result.
    {"TxtTitle", 0, 630, 800, 120},
    {"TxtLevel", 0, 530, 800, 100},
    {"TxtMode", 0, 450, 800, 80},
    {"Content", 0, 100, 1000, 700},
    {"Content/TxtTime", 220, 200, 400, 80},
    {"Content/TxtTime/Caption", -440, 0, 440, 80},
    {"Content/TxtGold", 220, 100, 400, 80},
    {"Content/TxtGold/Caption", -440, 0, 440, 80},
    {"Content/TxtGoldBoss", 220, 0, 400, 80},
    {"Content/TxtGoldBoss/Caption", -440, 0, 440, 80},
    {"Content/TxtTotalGold", 220, -120, 400, 100},
    {"Content/TxtTotalGold/Caption", -440, 0, 440, 100},
    {"BtnShare", 420, 820, 160, 110},
};
// Three buttons 300 wide at a spacing of 340 leave gaps of 40 and reach from -490 to 490, inside
// the 1080 units of the panel. A wider button or a fourth in the row needs new positions.
constexpr screenkit::Spot kWinButtons[] = {
    {"BtnHome", -340, -700, 300, 150},
    {"BtnReplay", 0, -700, 300, 150},
    {"BtnNext", 340, -700, 300, 150},
};
// Upgrade takes the middle place here, so replay moves to the right, where the win panel has next.
// BtnHelp mirrors BtnShare: -420 against 420 at the same height.
constexpr screenkit::Spot kLoseButtons[] = {
    {"BtnHome", -340, -700, 300, 150},
    {"BtnUpgrade", 0, -700, 300, 150},
    {"BtnReplay", 340, -700, 300, 150},
    {"BtnHelp", -420, 820, 160, 110},
};
// One table for both mission panels, because SpecialPanel gives their children the same names.
constexpr screenkit::Spot kSpecialLayout[] = {
    {"TxtTitle", 0, 700, 800, 100},
    {"TxtMission", 0, 580, 800, 80},
    {"TxtTime", 0, 200, 800, 80},
    {"TxtAward", 0, 80, 800, 80},
    {"BtnHome", -340, -700, 300, 150},
    {"BtnReplay", 0, -700, 300, 150},
    {"BtnNext", 340, -700, 300, 150},
};
// The paths begin with the container's name, so this table is applied to the root and not to the
// container. The button positions are relative to DoubleGold.
constexpr screenkit::Spot kDoubleGoldLayout[] = {
    {"DoubleGold", 0, -420, 1000, 200},
    {"DoubleGold/BtnDouble", -250, 0, 440, 160},
    {"DoubleGold/BtnBonus", 250, 0, 440, 160},
};

}  // namespace

// Expects the round's time controller to be set in gm already, since each result panel takes its
// reference while it is being built.
void BuildEndScreens(UIGameplay& ui, GameManager& gm) {
    engine::GameObject* root = engine::GameObject::Create("EndScreens", ui.transform());
    // A canvas of its own over the whole window, in the reference units its panels are laid out
    // in: a bare canvas here measures in window pixels, and the result panels (the tutorial's way
    // out among them) land off the screen.
    VASKPlugins::AddScreenCanvas(*root, 20);

    // A dark layer that is already set is kept. Otherwise it is created here, ahead of the panels
    // it has to lie beneath.
    if (!ui.bgDark) {
        // The dark layer under the result panels: the round that goes on behind them (enemies
        // flying past) no longer crosses their figures. It only darkens; touches pass.
        ui.bgDark = Hidden(*root, "BgDark");
        auto* dark = ui.bgDark->AddComponent<engine::Image>();
        dark->SetColor({0.02f, 0.03f, 0.08f, 0.86f});
        dark->SetRaycastTarget(false);
    }
    ui.fxWin = Hidden(*root, "FxWin");
    ui.fxLose = Hidden(*root, "FxLose");

    UIEndgameController* win = BuildResultPanel(*root, "DialogWin", true, gm);
    engine::GameObject& winPanel = *win->gameObject();
    ui.btnHomeWin = AddButton(winPanel, "BtnHome", nullptr);
    ui.btnNext = AddButton(winPanel, "BtnNext", nullptr);
    ui.btnReplayWin = AddButton(winPanel, "BtnReplay", nullptr);
    ui.dialogWin = &winPanel;
    // Layout comes after the buttons have been added, because the tables address children by name
    // and a child created later would miss its place. The shared table goes first, then the one
    // with this panel's own buttons.
    screenkit::LayOut(winPanel, kResultLayout);
    screenkit::LayOut(winPanel, kWinButtons);

    UIEndgameController* lose = BuildResultPanel(*root, "DialogLose", false, gm);
    engine::GameObject& losePanel = *lose->gameObject();
    ui.btnHomeLose = AddButton(losePanel, "BtnHome", nullptr);
    ui.btnReplayLose = AddButton(losePanel, "BtnReplay", nullptr);
    // After a loss the way to the hangar, with the dots of what can be unlocked or upgraded now.
    ui.btnUpgrade = AddButton(losePanel, "BtnUpgrade", nullptr);
    hangar_views::addUpgradeNotice(*ui.btnUpgrade->gameObject());
    // The walkthrough of the level just lost, in the corner across from the share button; it
    // shows once the links have arrived.
    ui.btnHelp = AddButton(losePanel, "BtnHelp", nullptr);
    ui.btnHelp->gameObject()->SetActive(false);
    ui.dialogLose = &losePanel;
    screenkit::LayOut(losePanel, kResultLayout);
    screenkit::LayOut(losePanel, kLoseButtons);
    // Home and replay exist on both panels; next and upgrade are labelled separately below because
    // each is on one panel only.
    for (engine::GameObject* panel : {&winPanel, &losePanel}) {
        screenkit::AddLabel("btn_home", *panel, "BtnHome");
        screenkit::AddLabel("pvp_button_replay", *panel, "BtnReplay");
    }
    screenkit::AddLabel("btn_next", winPanel, "BtnNext");
    screenkit::AddLabel("title_upgrade", losePanel, "BtnUpgrade");

    BuildSpecialPanels(*root, ui);
    for (engine::GameObject* panel : {ui.dialogSpecialResult.get(), ui.dialogSpecialDroneResult.get()}) {
        if (panel) screenkit::LayOut(*panel, kSpecialLayout);
    }

    // A recommendation panel that is already set is left as it is, and its contents are not built
    // a second time.
    if (!ui.uiRecommend) {
        ui.uiRecommend = Hidden(*root, "Recommend");
        UIRecommendInGame::Build(*ui.uiRecommend);
    }
    BuildDoubleGold(*root, ui);
    screenkit::LayOut(*root, kDoubleGoldLayout);

    // The check keeps a single RoundResults on the manager, even when it was added before these
    // screens were built.
    if (!gm.GetComponent<RoundResults>()) gm.gameObject()->AddComponent<RoundResults>();
}

// Changes the panels of BuildEndScreens in place, so ui.dialogWin and ui.dialogLose stay valid and
// the campaign's buttons remain. Run a second time, it finds no UIEndgameController and skips both
// panels.
void UseBossCampaignResults(UIGameplay& ui, GameManager& gm) {
    for (engine::GameObject* panel : {ui.dialogWin.get(), ui.dialogLose.get()}) {
        UIEndgameController* campaign = panel ? panel->GetComponent<UIEndgameController>() : nullptr;
        if (!campaign) continue;
        // DialogBossCampaign writes only the time and the total. The captions of the two other
        // gold figures would stand beside values that it does not fill, so they are removed.
        Recaption(*panel, "TxtGold", nullptr);
        Recaption(*panel, "TxtGoldBoss", nullptr);
        auto* dialog = panel->AddComponent<DialogBossCampaign>();
        dialog->isWin = campaign->isWin;
        dialog->timeC = gm.timeController;
        dialog->time = campaign->txtTime;
        dialog->gold = campaign->txtTotalGold;
        // The content holds the time; the gold shows beside it.
        dialog->timeObj = campaign->ui;
        // timeObj and ui are the same object here, so OnDisable switches the content off twice,
        // which changes nothing. What OnEnable needs is timeObj: showing it is what brings up the
        // content, and with it the gold text inside.
        dialog->ui = campaign->ui;
        if (engine::Text* total = campaign->txtTotalGold.get()) dialog->goldObj = total->gameObject();
        // The controller goes last, because the new dialog's references are read from its fields.
        // It has to go, or two result screens would run on one panel and write the same texts.
        engine::DestroyImmediate(campaign);
    }
}

void UseEventResults(UIGameplay& ui, GameManager& gm) {
    // Next and replay lead into the campaign: an event level is started from the event's screen.
    ui.btnNext = nullptr;
    ui.btnReplayWin = nullptr;
    ui.btnReplayLose = nullptr;
    ui.btnUpgrade = nullptr;
    ui.btnHelp = nullptr;
    // The references in ui were cleared above, so code that tests them sees that the buttons no
    // longer exist. Home is the exception: its button and its references stay.
    for (engine::GameObject* panel : {ui.dialogWin.get(), ui.dialogLose.get()}) {
        UIEndgameController* campaign = panel ? panel->GetComponent<UIEndgameController>() : nullptr;
        if (!campaign) continue;
        DestroyChildren(*panel, {"BtnNext", "BtnReplay", "BtnUpgrade", "BtnShare", "BtnHelp"});
        if (engine::Transform* home = panel->transform()->Find("BtnHome")) {
            // Home is now alone in the bottom row, so it moves from -340 to the centre and grows
            // from 300 to 420 units wide.
            screenkit::Place(home->gameObject(), {0.0f, -700.0f}, {420.0f, 150.0f});
        }
        // The figures are reused with new meanings: gold becomes the event coins and boss gold the
        // bonus. Each caption has to match the field that receives the same text below.
        Recaption(*panel, "TxtGold", "txt_result_event_coin");
        Recaption(*panel, "TxtGoldBoss", "txt_result_bonus");
        auto* dialog = panel->AddComponent<DialogEventGAme>();
        dialog->isWin = campaign->isWin;
        dialog->timeC = gm.timeController;
        dialog->time = campaign->txtTime;
        dialog->eventCoin = campaign->txtGold;
        dialog->bonus = campaign->txtGoldBoss;
        dialog->total = campaign->txtTotalGold;
        dialog->ui = campaign->ui;
        // DialogEventGAme fills its texts but does not switch its content on, so that is done
        // here. The panel around it is still hidden, and nothing shows early.
        if (engine::GameObject* content = campaign->ui.get()) content->SetActive(true);
        engine::DestroyImmediate(campaign);
    }
}

namespace {

// A world-boss result over a campaign panel: its time, its gold text turned damage text, its
// content, and one way on (back to the lobby) in place of the campaign's buttons.
void UseWorldBossPanel(engine::GameObject* panel, bool win, GameManager& gm, MGBossController* boss) {
    // An absent panel and one already converted both end here, before anything is removed or
    // added.
    UIEndgameController* campaign = panel ? panel->GetComponent<UIEndgameController>() : nullptr;
    if (!campaign) return;
    DestroyChildren(*panel, {"BtnHome", "BtnNext", "BtnReplay", "BtnUpgrade", "BtnShare", "BtnHelp"});
    // These two figures are hidden together with their captions, unlike in the boss campaign,
    // where only the captions go. The total stays and carries the damage.
    if (engine::Transform* gold = panel->transform()->Find("Content/TxtGold")) gold->gameObject()->SetActive(false);
    if (engine::Transform* gold = panel->transform()->Find("Content/TxtGoldBoss")) gold->gameObject()->SetActive(false);
    Recaption(*panel, "TxtTotalGold", "txt_result_damage");
    // Home is replaced by a new button under another name instead of being reused. The campaign's
    // references to the old one are cleared in UseBossWorldResults, so the new button is reached
    // only through parts.home.
    engine::Button* lobby = AddButton(*panel, "BtnLobby", nullptr);
    screenkit::Place(lobby->gameObject(), {0.0f, -700.0f}, {420.0f, 150.0f});
    screenkit::AddLabel("btn_home", *panel, "BtnLobby");
    // The parts are gathered while the controller still exists; its fields cannot be read after
    // the DestroyImmediate at the end.
    world_boss_round::ResultParts parts;
    parts.txtTime = campaign->txtTime;
    parts.txtTotalDame = campaign->txtTotalGold;
    parts.content = campaign->ui;
    parts.home = lobby;
    parts.time = gm.timeController;
    parts.boss = boss;
    world_boss_round::addResultScreen(*panel, win, parts);
    engine::DestroyImmediate(campaign);
}

}  // namespace

// The win and lose panels are converted in place, so the out-of-time reference set at the end
// points to the lose panel itself. Both cases therefore open one screen and share its state.
void UseBossWorldResults(UIGameplay& ui, GameManager& gm, MGBossController* boss) {
    // The campaign's ways on are gone with their buttons.
    ui.btnHomeWin = nullptr;
    ui.btnNext = nullptr;
    ui.btnReplayWin = nullptr;
    ui.btnHomeLose = nullptr;
    ui.btnReplayLose = nullptr;
    ui.btnUpgrade = nullptr;
    ui.btnHelp = nullptr;
    UseWorldBossPanel(ui.dialogWin.get(), true, gm, boss);
    UseWorldBossPanel(ui.dialogLose.get(), false, gm, boss);
    // A turn that runs out of time ends as a lost turn: its damage still counts.
    ui.dialogOutOfTime = ui.dialogLose;
}

// Returns the panel hidden; showing it is left to the caller. It carries its own figures and claim
// button and does not use UIEndgameController.
engine::GameObject* BuildEndlessWinPanel(engine::GameObject& parent) {
    engine::GameObject* panel = Hidden(parent, "DialogEndlessWin");
    auto* screen = panel->AddComponent<UIEndlessWin>();
    static const char* const kKinds[] = {"Gold", "Crystal", "Normal", "Epic"};
    // The index ties three lists together: 1 creates "RewardCrystal" and "TxtRewardCrystal" and
    // stores them in slot 1 of both arrays. groupReward may have no more entries than kKinds has
    // names, and rewardQualityTexts no fewer than groupReward; a new kind has to be added to each.
    for (size_t i = 0; i < screen->groupReward.size(); ++i) {
        screen->groupReward[i] = AddUiChild(*panel, std::string("Reward") + kKinds[i]);
        screen->rewardQualityTexts[i] = AddText(*panel, std::string("TxtReward") + kKinds[i]);
    }
    screen->goldWave = AddText(*panel, "TxtGoldWave");
    screen->goldBoss = AddText(*panel, "TxtGoldBoss");
    engine::Text* total = AddText(*panel, "TxtTotalGold");
    screen->txtTotalGold = total;
    auto* view = total->gameObject()->AddComponent<GoldDoubleView>();
    view->txtGold = total;
    // Marks this total as the endless one; the totals of the other panels keep the view's default.
    view->isEndless = true;
    screen->claimBtn = AddButton(*panel, "BtnClaim", nullptr);
    static constexpr screenkit::Spot kLayout[] = {
        {"TxtGoldWave", 0, 300, 800, 80},
        {"TxtGoldBoss", 0, 200, 800, 80},
        {"TxtTotalGold", 0, 60, 800, 100},
        {"BtnClaim", 0, -700, 420, 160},
    };
    screenkit::LayOut(*panel, kLayout);
    return panel;
}

namespace {

// The wave line is centred across the content, and the figures below it use the same two columns
// as kResultLayout. Caption positions are relative to their value, so moving a row means changing
// only the value's line.
constexpr screenkit::Spot kEndlessGameOverLayout[] = {
    {"TxtTitle", 0, 630, 800, 120},
    {"Content", 0, 0, 1000, 700},
    {"Content/TxtWave", 0, 300, 800, 90},
    {"Content/TxtGold", 220, 180, 400, 80},
    {"Content/TxtGold/Caption", -440, 0, 440, 80},
    {"Content/TxtGoldBoss", 220, 80, 400, 80},
    {"Content/TxtGoldBoss/Caption", -440, 0, 440, 80},
    {"Content/TxtTotalGold", 220, -40, 400, 100},
    {"Content/TxtTotalGold/Caption", -440, 0, 440, 100},
};
// The tournament shows time and highest wave in place of gold, so it has two rows under the wave
// line and no total.
constexpr screenkit::Spot kTournamentGameOverLayout[] = {
    {"TxtTitle", 0, 630, 800, 120},
    {"Content", 0, 0, 1000, 700},
    {"Content/TxtWave", 0, 300, 800, 90},
    {"Content/TxtTime", 220, 180, 400, 80},
    {"Content/TxtTime/Caption", -440, 0, 440, 80},
    {"Content/TxtHighWave", 220, 80, 400, 80},
    {"Content/TxtHighWave/Caption", -440, 0, 440, 80},
};

// Adds the parts common to both game-over panels. The panel belongs to the caller and is not
// switched off here; only the content starts hidden, and each builder passes it to its dialog as
// ui.
engine::GameObject* GameOverContent(engine::GameObject& panel) {
    screenkit::CentreText(screenkit::AddCaption(panel, "TxtTitle", "popup_defeat", {800, 120}, 72));
    engine::GameObject* content = AddUiChild(panel, "Content", {1000, 700});
    content->SetActive(false);
    return content;
}

// A single centred text without a caption, unlike the rows made by Figure.
engine::Text* WaveLine(engine::GameObject& content) {
    engine::Text* wave = AddText(content, "TxtWave");
    wave->SetAlignment(engine::TextAnchor::MiddleCenter);
    return wave;
}

}  // namespace

// The manager is unnamed because nothing here needs it: this panel has no time figure. The
// parameter keeps the signature equal to BuildTournamentGameOver.
void BuildEndlessGameOver(engine::GameObject& panel, GameManager&) {
    engine::GameObject* content = GameOverContent(panel);
    auto* dialog = panel.AddComponent<DialogEndless>();
    dialog->ui = content;
    dialog->txtWave = WaveLine(*content);
    dialog->txtGold = Figure(*content, "TxtGold", "txt_result_gold");
    dialog->txtBossGold = Figure(*content, "TxtGoldBoss", "txt_result_gold_boss");
    engine::Text* total = Figure(*content, "TxtTotalGold", "txt_result_total");
    dialog->txtTotalGold = total;
    total->gameObject()->AddComponent<GoldDoubleView>()->txtGold = total;
    screenkit::LayOut(panel, kEndlessGameOverLayout);
}

void BuildTournamentGameOver(engine::GameObject& panel, GameManager& gm) {
    engine::GameObject* content = GameOverContent(panel);
    auto* dialog = panel.AddComponent<DialogEndTour>();
    dialog->ui = content;
    dialog->time = gm.timeController;
    dialog->txtWave = WaveLine(*content);
    dialog->txtTime = Figure(*content, "TxtTime", "txt_result_time");
    engine::Text* best = Figure(*content, "TxtHighWave", "msg_highest_wave");
    dialog->txtHighWave = best;
    // The caption is a child of this object, so switching obHighWave on or off affects the whole
    // row and not just the number.
    dialog->obHighWave = best->gameObject();
    // RollNumber sits on the text it drives, so its mesh points back to the same object.
    best->gameObject()->AddComponent<RollNumber>()->mesh = best;
    screenkit::LayOut(panel, kTournamentGameOverLayout);
}

}  // namespace game_round
