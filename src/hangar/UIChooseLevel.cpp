#include "hangar/UIChooseLevel.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/sound/SoundManager.h"
#include "framework/startup/GameContext.h"
#include "framework/time/NetworkReachability.h"
#include "hangar/HangarUi.h"
#include "hangar/UICustomItem.h"
#include "liveops/DailyQuestManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "services/CrossAdsManager.h"
#include "services/FBManager.h"

namespace {
int Level(int fallback) { return DecodeData::Get(GAMESTATE::LEVEL, fallback); }
void Wire(const engine::Ref<engine::Button>& b, UIChooseLevel* self, void (UIChooseLevel::*fn)()) {
    if (!b) return;
    engine::Ref<UIChooseLevel> ref(self);
    b->onClick.AddListener([ref, fn] { if (auto* s = ref.get()) (s->*fn)(); });
}
}  // namespace

bool LevelItem::IsLocked() const { return level > Level(1); }

int LevelItem::Stars() const { return DecodeData::Get(GAMESTATE::PASS_CAMPAIGN + std::to_string(level), 0); }

void LevelItem::Refresh() {
    const bool locked = IsLocked();
    if (lockObj) lockObj->SetActive(locked);
    if (button) button->SetInteractable(!locked);
    const int s = locked ? 0 : Stars();
    for (int i = 0; i < 3; ++i) {
        if (auto* star = stars[static_cast<size_t>(i)].get()) star->SetActive(i < s);
    }
    if (txtLevel) txtLevel->SetText(std::to_string(level));
}

void LevelItem::ClickLevel() {
    if (IsLocked()) return;
    PlayClickSound();
    GameManager::levelScene = level;
    if (auto* loadout = UICustomItem::Instance()) loadout->Show(false);
}

void UIChooseLevel::Awake() {
    instance = this;
    maxLevel = static_cast<int>(listLevel.size());
    if (hand) hand->SetActive(false);
}

void UIChooseLevel::ShowHandTutorial() {
    if (hand) hand->SetActive(true);
    for (auto& b : disableButtonList) {
        if (b) b->onClick.RemoveAllListeners();
    }
}

void UIChooseLevel::Start() {
    if (auto* sound = SoundManager::instance.get()) sound->PlayMenuMusicBg();
    if (GameContext::Instance()->isTutorial) {
        ShowHandTutorial();
        return;
    }
    if (TournamentState) TournamentState->SetText(hangar::Localize("title_tournament"));
    ItemManager::levelSpecial = 0;
    ItemManager::isSpecialMode = false;
    ItemManager::isSpecialSkin = false;
    ItemManager::isSpecialDrone = false;
    VASKPlugins::CrossAdsManager::HideFloatAds();
    Wire(btnCampaign, this, &UIChooseLevel::ClickCampaign);
    Wire(btnEndless, this, &UIChooseLevel::ClickEndless);
    Wire(btnBoss, this, &UIChooseLevel::ClickBoss);
    Wire(btnTournament, this, &UIChooseLevel::ClickTournament);
    Wire(btnPlayEndless, this, &UIChooseLevel::ClickPlayEndless);
    if (Level(1) <= 9) {
        if (btnPlayEndless) btnPlayEndless->SetInteractable(false);
        if (txtRequireLevel10) txtRequireLevel10->SetActive(true);
        if (btnTournament) btnTournament->gameObject()->SetActive(false);
    }
    selectedTab = 0;
    if (Level(0) >= 11) {
        UpdateTime();
    } else if (questObject) {
        questObject->SetActive(false);
    }
    if (DailyQuestManager::isGoEndless) {
        DailyQuestManager::isGoEndless = false;
        ClickEndless();
    } else if (DailyQuestManager::isGoBoss) {
        DailyQuestManager::isGoBoss = false;
        ClickBoss();
    } else if (ItemManager::isBackBoss) {
        ItemManager::isBackBoss = false;
        ClickBoss();
    } else if (ItemManager::isPassCampaign) {
        StartCoroutine(WaitShowNextLv());
    }
}

void UIChooseLevel::ShowTab(int tab) {
    PlayClickSound();
    selectedTab = tab;
    if (groupCampaign) groupCampaign->SetActive(tab == 0);
    if (groupEndless) groupEndless->SetActive(tab == 1);
    if (groupBoss) groupBoss->SetActive(tab == 2);
}

void UIChooseLevel::ClickCampaign() { ShowTab(0); }
void UIChooseLevel::ClickEndless() {
    ItemManager::shipRecommend = 0;
    ShowTab(1);
}
void UIChooseLevel::ClickBoss() {
    ItemManager::shipRecommend = 0;
    ShowTab(2);
}

void UIChooseLevel::ClickPlayEndless() {
    PlayClickSound();
    if (Level(0) <= 9) {
        hangar::ShowMessage(hangar::Localize("msg_pass_level", "10"));
        return;
    }
    // The downloadable bundles never take over here (their question is not asked), so the
    // loadout opens at once.
    if (auto* loadout = UICustomItem::Instance()) loadout->Show(true);
}

void UIChooseLevel::ClickTournament() {
    ItemManager::isLoginFBInvite = false;
    if (Level(0) <= 10) {
        hangar::ShowMessage(hangar::Localize("msg_pass_x_lv_campaign_first", "10"));
        return;
    }
    if (!NetworkReachability::IsReachable()) {
        hangar::ShowMessage(hangar::Localize("msg_check_internet"));
        return;
    }
    if (FBManager::Instance()->isLogin) {
        WaitScene::Instance()->LoadScene("Tournament");
        return;
    }
    // TODO(login prompt): PopupLoginFB.Show with this entry as its action once it exists.
    FBManager::Instance()->OnLoginClick([](bool ok) {
        if (ok) WaitScene::Instance()->LoadScene("Tournament");
    });
}

void UIChooseLevel::UpdateTime() {
    DateTime now = ItemManager::Now();
    TimeSpan wait = ItemManager::ReadTimestamp("TimeWaittingQuest", now) - now;
    if (wait > TimeSpan{}) {
        if (rewardQuest) rewardQuest->SetActive(false);
        ItemManager::isQuestAvaiable = false;
    } else {
        ItemManager::isQuestAvaiable = true;
    }
}

engine::Routine UIChooseLevel::WaitShowNextLv() {
    co_await engine::WaitForSeconds{1.2f};
    ItemManager::isPassCampaign = false;
    if (DialogConfirm::Current()) co_return;
    const int index = Level(1) - 1;
    if (index >= 0 && index < static_cast<int>(listLevel.size())) {
        if (auto* item = listLevel[static_cast<size_t>(index)].get()) item->ClickLevel();
    }
}
