#include "hangar/HangarScenes.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/BossPicker.h"
#include "hangar/CampaignMap.h"
#include "hangar/HangarPrompts.h"
#include "hangar/HomeController.h"
#include "hangar/UIChooseSpaceship.h"
#include "hangar/UIChooseLevel.h"
#include "hangar/UICustomItem.h"
#include "hangar/upgrade/CheckNotiUpgrade.h"
#include "liveops/DailyTaskManager.h"
#include "liveops/SpinController.h"
#include "profile/GoldInapp.h"
#include "profile/SyncDataUtil.h"

namespace hangar {

using VASKPlugins::AddButton;
using VASKPlugins::AddText;
using VASKPlugins::AddUiChild;

namespace {

constexpr float kLevelSpacing = 150.0f;

template <class T>
engine::Ref<engine::Button> Btn(engine::GameObject& parent, const char* name, T* self, void (T::*fn)()) {
    engine::Ref<T> ref(self);
    return AddButton(parent, name, [ref, fn] { if (auto* s = ref.get()) (s->*fn)(); });
}

}  // namespace

void UICustomItemTemplate(engine::GameObject& root, UICustomItem& p) {
    p.btnClose = Btn(root, "BtnClose", &p, &UICustomItem::ClickClose);
    p.btnBullet = Btn(root, "BtnBullet", &p, &UICustomItem::ClickBullet);
    p.btnSuper = Btn(root, "BtnSuper", &p, &UICustomItem::ClickSuper);
    p.btnHealth = Btn(root, "BtnHealth", &p, &UICustomItem::ClickHealth);
    p.btnBomb = Btn(root, "BtnBomb", &p, &UICustomItem::ClickBomb);
    p.btnShield = Btn(root, "BtnShield", &p, &UICustomItem::ClickShield);
    p.btnSpaceship = Btn(root, "BtnSpaceship", &p, &UICustomItem::ClickSpaceShip);
    p.btnBack = Btn(root, "BtnBack", &p, &UICustomItem::ClickBackMode);
    p.btnNext = Btn(root, "BtnNext", &p, &UICustomItem::ClickNextMode);
    p.btnStart = AddButton(root, "BtnStart", nullptr);
    p.txtBullet = AddText(*p.btnBullet->gameObject(), "Count");
    p.txtSuper = AddText(*p.btnSuper->gameObject(), "Count");
    p.txtHealth = AddText(*p.btnHealth->gameObject(), "Count");
    p.txtBomb = AddText(*p.btnBomb->gameObject(), "Count");
    p.txtShield = AddText(*p.btnShield->gameObject(), "Count");
    engine::Ref<UICustomItem> self(&p);
    auto* bombPanel = AddUiChild(root, "PanelBomb");
    for (int k = 0; k < 2; ++k) {
        AddButton(*bombPanel, "Kind" + std::to_string(k), [self, k] { if (self) self->SelectUniqueBomb(k); });
    }
    bombPanel->SetActive(false);
    p.panelUniqueItemBomb = bombPanel;
    auto* shieldPanel = AddUiChild(root, "PanelShield");
    for (int k = 0; k < 3; ++k) {
        AddButton(*shieldPanel, "Kind" + std::to_string(k), [self, k] { if (self) self->SelectUniqueShield(k); });
    }
    shieldPanel->SetActive(false);
    p.panelUniqueItemShield = shieldPanel;
    p.botContentCampaign = AddUiChild(root, "BotCampaign");
    p.botContentEndless = AddUiChild(root, "BotEndless");
    p.titleCampaign = AddUiChild(root, "TitleCampaign");
    p.txtLevelCampaign = AddText(*p.titleCampaign, "TxtLevel");
    for (int i = 0; i < 3; ++i) p.txtMode[static_cast<size_t>(i)] = AddUiChild(root, "Mode" + std::to_string(i));
    p.txtGoldAward = AddText(*p.botContentCampaign, "TxtGold");
    p.goldBonusSub = AddUiChild(*p.botContentCampaign, "GoldBonus");
    p.txtGoldAwardBonus = AddText(*p.goldBonusSub, "TxtBonus");
    p.starRequire = AddUiChild(*p.botContentCampaign, "StarRequire");
    p.txtRequire = AddText(*p.starRequire, "TxtRequire");
    p.lockQuest = AddUiChild(root, "LockQuest");
    auto* quest = AddUiChild(root, "Quest");
    p.requireObj = AddUiChild(*quest, "Require");
    p.txtDesQuest = AddText(*p.requireObj, "TxtDes");
    p.questEnable = AddUiChild(*quest, "QuestEnable");
    p.txtQuestTarget = AddText(*quest, "TxtTarget");
    p.questDisable = AddUiChild(*quest, "QuestDisable");
    p.txtTimeNextQuest = AddText(*p.questDisable, "TxtTime");
    p.txtValueTicket = AddText(*quest, "TxtTicket");
    p.txtValueCoin = AddText(*quest, "TxtCoin");
    p.btnClaim = AddButton(*quest, "BtnClaim", nullptr);
    p.btnClaim->gameObject()->SetActive(false);
}

// The difficulty panel of the level in GameManager::levelScene, closed until something opens it.
static void BuildDifficultyPanel(engine::GameObject& parent) {
    auto* obj = AddUiChild(parent, "DifficultyPanel", {900, 500});
    obj->SetActive(false);
    auto* panel = obj->AddComponent<ConfigDifficulCampaign>();
    panel->next = AddButton(*obj, "BtnNext", nullptr);
    panel->back = AddButton(*obj, "BtnBack", nullptr);
    panel->startGame = AddButton(*obj, "BtnStart", nullptr);
    panel->awardGold = AddText(*obj, "TxtAwardGold");
    panel->starRequire = AddText(*obj, "TxtStarRequire");
}

engine::GameObject* BuildHomeScene() {
    auto* root = engine::GameObject::Create("Home");
    auto* home = root->AddComponent<HomeController>();
    auto btn = [root](const char* name) { return engine::Ref<engine::Button>(AddButton(*root, name, nullptr)); };
    home->addCrystal = btn("AddCrystal");
    home->btnSingleplayer = btn("BtnPlay");
    home->btnMultiplayer = btn("BtnMultiplayer");
    home->btnUpgrade = btn("BtnUpgrade");
    {
        // The hangar button's dots: something can be unlocked, or upgraded, right now.
        auto* notice = home->btnUpgrade->gameObject()->AddComponent<CheckNotiUpgrade>();
        notice->isHome = true;
        notice->notiUnlock = AddUiChild(*home->btnUpgrade->gameObject(), "NotiUnlock");
        notice->notiUnlock->SetActive(false);
        notice->notiUpgrade = AddUiChild(*home->btnUpgrade->gameObject(), "NotiUpgrade");
        notice->notiUpgrade->SetActive(false);
    }
    home->btnDailyTask = btn("BtnDailyTask");
    home->btnLeader = btn("BtnLeader");
    home->btnService = btn("BtnService");
    home->btnSpin = btn("BtnSpin");
    {
        auto* dot = home->btnSpin->gameObject()->AddComponent<TimeDelaySpin>();
        dot->noti = AddUiChild(*home->btnSpin->gameObject(), "Noti");
        dot->noti->SetActive(false);
    }
    home->btnClan = btn("BtnClan");
    home->btnFirsttime = btn("BtnFirsttime");
    home->btnFirsttime->gameObject()->SetActive(false);
    home->txtFirsttime = AddText(*home->btnFirsttime->gameObject(), "TxtFirsttime");
    home->iconShip = AddUiChild(*home->btnFirsttime->gameObject(), "IconShip");
    home->btnVip = btn("BtnVip");
    home->btnCard = btn("BtnCard");
    home->btnGrateful = btn("BtnGrateful");
    home->btnGrateful->gameObject()->SetActive(false);
    home->btnBestSale = btn("BtnBestSale");
    home->btnBestSale->gameObject()->SetActive(false);
    static constexpr const char* kBadges[HomeController::kBadges] = {"Crystal", "Terminator", "Epic", "Ball",
                                                                      "Gold", "Ticket", "Friday"};
    for (int i = 0; i < HomeController::kBadges; ++i) {
        auto* badge = AddUiChild(*home->btnBestSale->gameObject(), std::string("BestSale") + kBadges[i]);
        badge->SetActive(false);
        home->bestSaleBadges[static_cast<size_t>(i)] = badge;
    }
    home->btnAvatar = btn("BtnAvatar");
    home->avatarFrame = AddUiChild(*home->btnAvatar->gameObject(), "AvatarFrame");
    home->backObj = AddUiChild(*root, "Back");
    home->btnMail = AddUiChild(*root, "BtnMail");
    home->notiQuest = AddUiChild(*home->btnDailyTask->gameObject(), "NotiQuest");
    home->notiQuest->SetActive(false);
    {
        // The daily gold tasks' own dot beside the quests'.
        auto* dot = home->btnDailyTask->gameObject()->AddComponent<DailyTaskController>();
        dot->notification = AddUiChild(*home->btnDailyTask->gameObject(), "NotiGoldTask");
        dot->notification->SetActive(false);
    }
    home->txtLevelMax = AddText(*root, "TxtLevelMax");
    // The balances and the shop buttons across the top; gold opens the shop at its coin tab.
    engine::Instantiate(GoldInapp::kTopBarTemplate, root->transform());
    return root;
}

engine::GameObject* BuildChooseLevelScene() {
    // Built inactive so that the screen wakes with its map and tabs in place.
    auto* root = engine::GameObject::Create("ChooseLevel");
    root->SetActive(false);
    auto* screen = root->AddComponent<UIChooseLevel>();
    screen->btnCampaign = AddButton(*root, "BtnCampaign", nullptr);
    screen->btnEndless = AddButton(*root, "BtnEndless", nullptr);
    screen->btnBoss = AddButton(*root, "BtnBoss", nullptr);
    screen->btnTournament = AddButton(*root, "BtnTournament", nullptr);
    screen->TournamentState = AddText(*screen->btnTournament->gameObject(), "State");
    screen->TournamentClock = AddText(*screen->btnTournament->gameObject(), "Clock");
    screen->groupCampaign = AddUiChild(*root, "GroupCampaign");
    screen->groupEndless = AddUiChild(*root, "GroupEndless");
    screen->groupEndless->SetActive(false);
    screen->groupBoss = AddUiChild(*root, "GroupBoss");
    screen->groupBoss->SetActive(false);
    screen->btnPlayEndless = AddButton(*screen->groupEndless, "BtnPlayEndless", nullptr);
    screen->txtRequireLevel10 = AddUiChild(*screen->groupEndless, "TxtRequireLevel10");
    screen->txtRequireLevel10->SetActive(false);
    screen->questObject = AddUiChild(*root, "Quest");
    screen->txtQuest = AddText(*screen->questObject, "TxtQuest");
    screen->txtTimeQuest = AddText(*screen->questObject, "TxtTime");
    screen->questDisable = AddUiChild(*screen->questObject, "Disable");
    screen->questDisable->SetActive(false);
    screen->rewardQuest = AddUiChild(*screen->questObject, "Reward");
    screen->txtRewardTicket = AddText(*screen->rewardQuest, "TxtTicket");
    screen->txtRewardCoin = AddText(*screen->rewardQuest, "TxtCoin");
    screen->btnClaimQuest = AddButton(*screen->rewardQuest, "BtnClaim", nullptr);
    screen->hand = AddUiChild(*root, "Hand");
    screen->disableButtonList = {screen->btnCampaign, screen->btnEndless, screen->btnBoss, screen->btnTournament,
                                 screen->btnPlayEndless};
    auto* map = AddUiChild(*screen->groupCampaign, "Levels");
    screen->level = map;
    for (int level = 1; level <= SyncDataUtil::MAX_LEVEL; ++level) {
        auto* go = AddUiChild(*map, "Level" + std::to_string(level), {100, 100});
        // The map climbs: a level's height / -100 is the container height that shows it.
        go->transform()->SetLocalPosition({0.0f, kLevelSpacing * static_cast<float>(level - 1), 0.0f});
        auto* item = go->AddComponent<LevelItem>();
        item->level = level;
        engine::Ref<LevelItem> ref(item);
        item->button = AddButton(*go, "Btn", [ref] { if (ref) ref->ClickLevel(); });
        item->lockObj = AddUiChild(*go, "Lock");
        // The star row sits just under the level's button.
        auto* row = AddUiChild(*go, "StarOfLevel");
        row->transform()->SetLocalPosition({0.0f, -15.0f, 0.0f});
        auto* starRow = row->AddComponent<StarOfLevel>();
        for (int s = 0; s < 3; ++s) item->stars[static_cast<size_t>(s)] = AddUiChild(*row, "Star" + std::to_string(s));
        starRow->star1 = item->stars[0];
        starRow->star2 = item->stars[1];
        starRow->star3 = item->stars[2];
        item->starRow = starRow;
        screen->listLevel.push_back(ref);
    }
    auto* total = AddUiChild(*screen->groupCampaign, "NumStar");
    total->AddComponent<NumStarView>()->txtStar = AddText(*total, "TxtStar");
    BuildDifficultyPanel(*screen->groupCampaign);
    hangar::BuildBossPicker(*screen->groupBoss);
    root->SetActive(true);
    return root;
}


}  // namespace hangar

void UICustomItem::RegisterTemplate() { VASKPlugins::RegisterPopupTemplate<UICustomItem>(hangar::UICustomItemTemplate); }
