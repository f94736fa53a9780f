/*
 * Carries out the whole end of a won endless stage when its object is enabled: it looks up the
 * milestone reward, shows it with the stage's gold, reports quest progress, pays the reward and
 * opens the doubling offer. Grant pays from the same rewardInfo that filled the widgets, so what
 * is shown is what is credited. Since payment hangs on enabling, one win must enable the object
 * just once. The claim button only leaves the screen and pays nothing.
 */
#include "round/endscreens/UIEndlessWin.h"

#include "engine/Prefs.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/sound/SoundManager.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "round/hooks/RoundProgress.h"
#include "round/results/UIDoubleGold.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/GameObject.h"
#include "round/results/GoldDoubleView.h"

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

void SetActive(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

}  // namespace

void UIEndlessWin::OnEnable() {
    SoundManager::Instance()->PlayMusic(GAMESTATE::MUSIC_VICTORY2, false);
    if (EventBackButton* back = EventBackButton::Existing()) back->endGameSuccess = true;
    if (GameManager* gm = GameManager::Instance.get()) gm->isWinEndless = true;
    // bound_ lets the listener be added once however often the screen is enabled; a second one
    // would run OnNextClick twice per click. The listener holds a reference and checks it, so a
    // click after the component is gone does nothing.
    if (engine::Button* claim = claimBtn.get(); claim && !bound_) {
        bound_ = true;
        engine::Ref<UIEndlessWin> self(this);
        claim->onClick.AddListener([self] {
            if (UIEndlessWin* w = self.get()) w->OnNextClick();
        });
    }
    // The milestone was advanced when the stage was won: the one just passed is two back.
    rewardInfo = EndlessLevelGenerator::Instance()->GetRewardInfo(EndlessLevelGenerator::GetSaveMileStone() - 2);
    // With milestone 4 saved after the win, reward 2 was fetched, the one the progress panel
    // offered while 3 was saved. Pictures and amounts are hidden here, then the one matching the
    // kind is shown.
    for (size_t i = 0; i < rewardQualityTexts.size(); ++i) {
        if (engine::Text* t = rewardQualityTexts[i].get()) {
            t->gameObject()->SetActive(false);
            t->SetText("x" + GoldInapp::FormatBalance(rewardInfo.quality));
        }
        SetActive(groupReward[i].get(), false);
    }
    const auto type = static_cast<size_t>(rewardInfo.type);
    if (type < groupReward.size()) {
        SetActive(groupReward[type].get(), true);
        if (engine::Text* t = rewardQualityTexts[type].get()) t->gameObject()->SetActive(true);
    }
    // goldMake includes the boss gold, so the wave line is the difference: 500 in total with 120
    // from the boss reads 380 and 120.
    SetText(goldWave, GoldInapp::FormatBalance(GameManager::goldMake - GameManager::goldBossMake));
    SetText(goldBoss, GoldInapp::FormatBalance(GameManager::goldBossMake));
    // The first report carries the stage's whole gold, boss gold included, the second a count of
    // one for this win.
    round_progress::quest(GameManager::goldMake, round_progress::QuestSlot::Endless, 15);
    round_progress::quest(1, round_progress::QuestSlot::Endless, 16);
    Grant();
    if (UIGameplay* screen = UIGameplay::instance.get()) {
        if (UIDoubleGold* doubling = screen->uiDoubleGold.get()) doubling->Show();
    }
    ShowGoldTotal();
}

// The stage's own gold was credited by the round controller; only the milestone reward is
// granted here.
void UIEndlessWin::Grant() const {
    // The quantity means coins, crystals or chests depending on the kind. Zero or less pays
    // nothing, as does a kind outside the four cases.
    const int amount = rewardInfo.quality;
    if (amount <= 0) return;
    switch (rewardInfo.type) {
        case EndlessRewardType::Gold: GoldInapp::UpdateGold(amount, CollectGold::Endless); break;
        case EndlessRewardType::Crystal: GoldInapp::UpdateCrystal(amount, CollectCrystal::Endless); break;
        case EndlessRewardType::Normal: ItemManager::AddNormalChest(amount, "Endless"); break;
        case EndlessRewardType::Epic: ItemManager::AddEpicChest(amount, "Endless"); break;
    }
}

// Clears the key also when the screen goes away without a click on the claim button; writing 0 a
// second time after OnNextClick changes nothing.
void UIEndlessWin::OnDisable() { engine::Prefs::SetInt(stored_keys::SAVE_GAME_NEW, 0); }

void UIEndlessWin::OnNextClick() {
    engine::Prefs::SetInt(stored_keys::SAVE_GAME_NEW, 0);
    round_progress::chooseEndlessNext();
    WaitScene::Instance()->LoadScene(scene_names::kChoseLevel);
}

void UIEndlessWin::ShowGoldTotal() {
    // With the key at 1 the total opens at half of goldMake, 600 reading as 300, and the doubling
    // view is started two seconds later. Otherwise the full figure stands from the start.
    if (engine::Prefs::GetInt(stored_keys::X2_GOLD, 0) == 1) {
        SetText(txtTotalGold, GoldInapp::FormatBalance(GameManager::goldMake / 2));
        Invoke("AutoDoubleGold", 2.0f, [this] { AutoDoubleGold(); });
    } else {
        SetText(txtTotalGold, GoldInapp::FormatBalance(GameManager::goldMake));
    }
}

void UIEndlessWin::AutoDoubleGold() {
    // A view below this object is preferred over one found elsewhere; with neither, nothing runs.
    GoldDoubleView* view = GetComponentInChildren<GoldDoubleView>();
    if (!view) view = GoldDoubleView::Existing();
    if (view) view->AutoRunDouble();
}
