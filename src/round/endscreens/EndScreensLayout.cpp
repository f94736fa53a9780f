#include "round/endscreens/EndScreensLayout.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/popups/PopupTemplates.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "round/endscreens/DialogBossCampaign.h"
#include "round/endscreens/UIEndgameController.h"
#include "round/endscreens/UIEndlessWin.h"
#include "round/results/GoldDoubleView.h"
#include "round/results/RoundResults.h"
#include "round/results/UIDoubleGold.h"

namespace game_round {

namespace {

using VASKPlugins::AddButton;
using VASKPlugins::AddText;
using VASKPlugins::AddUiChild;

engine::GameObject* Hidden(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* obj = AddUiChild(parent, name, {1080, 1920});
    obj->SetActive(false);
    return obj;
}

// The texts, content and buttons shared by the win and the lose panel.
UIEndgameController* BuildResultPanel(engine::GameObject& root, const std::string& name, bool isWin,
                                      GameManager& gm) {
    engine::GameObject* panel = Hidden(root, name);
    auto* screen = panel->AddComponent<UIEndgameController>();
    screen->isWin = isWin;
    screen->time = gm.timeController;
    screen->txtLevel = AddText(*panel, "TxtLevel");
    screen->txtMode = AddText(*panel, "TxtMode");
    engine::GameObject* content = AddUiChild(*panel, "Content", {1000, 900});
    content->SetActive(false);
    screen->ui = content;
    screen->txtTime = AddText(*content, "TxtTime");
    screen->txtGold = AddText(*content, "TxtGold");
    screen->txtGoldBoss = AddText(*content, "TxtGoldBoss");
    engine::Text* total = AddText(*content, "TxtTotalGold");
    screen->txtTotalGold = total;
    total->gameObject()->AddComponent<GoldDoubleView>()->txtGold = total;
    engine::Button* share = AddButton(*panel, "BtnShare", nullptr);
    share->gameObject()->SetActive(false);
    screen->btnShare = share;
    return screen;
}

void BuildDoubleGold(engine::GameObject& root, UIGameplay& ui) {
    engine::GameObject* obj = AddUiChild(root, "DoubleGold", {1000, 200});
    auto* doubling = obj->AddComponent<UIDoubleGold>();
    engine::Button* btnDouble = AddButton(*obj, "BtnDouble", nullptr);
    doubling->txtDoubleGold = AddText(*btnDouble->gameObject(), "TxtDoubleGold");
    btnDouble->gameObject()->SetActive(false);
    engine::Button* btnBonus = AddButton(*obj, "BtnBonus", nullptr);
    doubling->objGold = AddUiChild(*btnBonus->gameObject(), "ObjGold");
    doubling->objCrystal = AddUiChild(*btnBonus->gameObject(), "ObjCrystal");
    doubling->txtBonusGold = AddText(*btnBonus->gameObject(), "TxtBonusGold");
    btnBonus->gameObject()->SetActive(false);
    doubling->btnDouble = btnDouble;
    doubling->btnBonus = btnBonus;
    ui.uiDoubleGold = doubling;
}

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

}  // namespace

void BuildEndScreens(UIGameplay& ui, GameManager& gm) {
    engine::GameObject* root = engine::GameObject::Create("EndScreens", ui.transform());
    root->AddComponent<engine::Canvas>()->SetSortingOrder(20);
    auto* rect = engine::RectTransform::Of(root);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});

    if (!ui.bgDark) ui.bgDark = Hidden(*root, "BgDark");
    ui.fxWin = Hidden(*root, "FxWin");
    ui.fxLose = Hidden(*root, "FxLose");

    UIEndgameController* win = BuildResultPanel(*root, "DialogWin", true, gm);
    engine::GameObject& winPanel = *win->gameObject();
    ui.btnHomeWin = AddButton(winPanel, "BtnHome", nullptr);
    ui.btnNext = AddButton(winPanel, "BtnNext", nullptr);
    ui.btnReplayWin = AddButton(winPanel, "BtnReplay", nullptr);
    ui.dialogWin = &winPanel;

    UIEndgameController* lose = BuildResultPanel(*root, "DialogLose", false, gm);
    engine::GameObject& losePanel = *lose->gameObject();
    ui.btnHomeLose = AddButton(losePanel, "BtnHome", nullptr);
    ui.btnReplayLose = AddButton(losePanel, "BtnReplay", nullptr);
    ui.dialogLose = &losePanel;

    BuildSpecialPanels(*root, ui);

    if (!ui.uiRecommend) ui.uiRecommend = Hidden(*root, "Recommend");
    BuildDoubleGold(*root, ui);

    if (!gm.GetComponent<RoundResults>()) gm.gameObject()->AddComponent<RoundResults>();
}

void UseBossCampaignResults(UIGameplay& ui, GameManager& gm) {
    for (engine::GameObject* panel : {ui.dialogWin.get(), ui.dialogLose.get()}) {
        UIEndgameController* campaign = panel ? panel->GetComponent<UIEndgameController>() : nullptr;
        if (!campaign) continue;
        auto* dialog = panel->AddComponent<DialogBossCampaign>();
        dialog->isWin = campaign->isWin;
        dialog->timeC = gm.timeController;
        dialog->time = campaign->txtTime;
        dialog->gold = campaign->txtTotalGold;
        // The content holds the time; the gold shows beside it.
        dialog->timeObj = campaign->ui;
        dialog->ui = campaign->ui;
        if (engine::Text* total = campaign->txtTotalGold.get()) dialog->goldObj = total->gameObject();
        engine::DestroyImmediate(campaign);
    }
}

engine::GameObject* BuildEndlessWinPanel(engine::GameObject& parent) {
    engine::GameObject* panel = Hidden(parent, "DialogEndlessWin");
    auto* screen = panel->AddComponent<UIEndlessWin>();
    static const char* const kKinds[] = {"Gold", "Crystal", "Normal", "Epic"};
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
    view->isEndless = true;
    screen->claimBtn = AddButton(*panel, "BtnClaim", nullptr);
    return panel;
}

}  // namespace game_round
