/*
 * Shows a level's stars and the player's total, runs the difficulty panel and labels a round with
 * its mode. The stars stored for a level decide which difficulty the panel opens on, which ones
 * may start and how much gold is shown. The panel works on GameManager::levelScene, so that must
 * be set before the panel is enabled. Refresh writes the browsed difficulty to
 * GameManager::difficultLevelCampaign, which ModeCampaign reads to label the round.
 */
#include "hangar/CampaignMap.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "hangar/HangarUi.h"
#include "round/items/DialogItemManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

int LevelStars(int level) { return DecodeData::Get(GAMESTATE::PASS_CAMPAIGN + std::to_string(level), 1); }

void Place(const engine::Ref<engine::GameObject>& star, float x) {
    if (!star) return;
    star->SetActive(true);
    star->transform()->SetLocalPosition({x, 0.0f, 0.0f});
}

// The names of the campaign difficulties and the colour each is labelled in.
struct Difficulty {
    const char* key;
    bool recolour;
    engine::Color colour;
};
// Indexed by GameManager::difficultLevelCampaign, 0 to 2. Medium's white is never applied, because
// its recolour is false and the label keeps its own colour.
const Difficulty kCampaignDifficulties[] = {
    {"btn_medium", false, engine::Color::white()},
    {"btn_hard", true, engine::Color::yellow()},
    {"title_crazy_mode", true, engine::Color::red()},
};
constexpr const char* kBossDifficulties[] = {"btn_easy", "btn_medium", "btn_hard"};

}  // namespace

// All three stars are hidden first, so a row shown again with a lower count keeps no star from
// before. A count outside 1 to 3 leaves the row empty.
void StarOfLevel::Show(int star) {
    for (auto* s : {star1.get(), star2.get(), star3.get()}) {
        if (s) s->SetActive(false);
    }
    switch (star) {
        case 3: Place(star1, 0.0f); Place(star2, -40.0f); Place(star3, 40.0f); break;
        case 2: Place(star1, 20.0f); Place(star2, -20.0f); break;
        case 1: Place(star1, 0.0f); break;
        default: break;
    }
}

void NumStarView::Start() {
    if (txtStar) txtStar->SetText(std::to_string(ItemManager::GetAllCurrentStar()));
}

// --- difficulty panel ---

int ConfigDifficulCampaign::GoldShown(int level, int difficulty, int storedStars) {
    // Level 10 at difficulty 1 gives 1900 * 1.25 = 2375. With two stars stored that difficulty
    // counts as beaten (1 < 2), and the integer division shows 237.
    const float g = static_cast<float>(level * 100 + 900) * (1.0f + 0.25f * static_cast<float>(difficulty));
    const int gold = static_cast<int>(std::trunc(g));
    return difficulty < storedStars ? gold / 10 : gold;
}

int ConfigDifficulCampaign::StarsRequired(int level, int difficulty) {
    if (difficulty == 0) return 0;
    // Integer division raises the need in steps of ten stars, one step per 6 levels at difficulty
    // 1 and per 4 at difficulty 2. Level 20 needs (3 + 0) * 10 + 10 = 40 and (5 + 1) * 10 + 10 =
    // 70.
    return (level / (8 - 2 * difficulty) + difficulty / 2) * 10 + 10;
}

int ConfigDifficulCampaign::StoredStars() { return LevelStars(GameManager::levelScene); }

void ConfigDifficulCampaign::OnEnable() {
    // The star total is counted before the first refresh, so the requirement line is right on
    // the panel's very first showing too.
    coutStar = 0;
    const int reached = DecodeData::Get(GAMESTATE::LEVEL, 1);
    for (int level = 1; level <= reached; ++level) coutStar += LevelStars(level);
    const int s = StoredStars();
    // The stored stars count the difficulties beaten, so the panel opens on the next one: one star
    // opens difficulty 1, and three are capped to 2, the last.
    index = s > 2 ? 2 : s;
    Refresh();
}

void ConfigDifficulCampaign::Start() {
    // A second pass would add the listeners again, and one press would then step twice.
    if (wired_) return;
    wired_ = true;
    engine::Ref<ConfigDifficulCampaign> self(this);
    auto wire = [&self](const engine::Ref<engine::Button>& b, void (ConfigDifficulCampaign::*fn)()) {
        if (b) b->onClick.AddListener([self, fn] { if (self) (self.get()->*fn)(); });
    };
    wire(next, &ConfigDifficulCampaign::ClickNext);
    wire(back, &ConfigDifficulCampaign::ClickBack);
    wire(startGame, &ConfigDifficulCampaign::ClickStartGame);
}

void ConfigDifficulCampaign::ClickNext() {
    if (index < 2) ++index;
    Refresh();
}

void ConfigDifficulCampaign::ClickBack() {
    if (index > 0) --index;
    Refresh();
}

void ConfigDifficulCampaign::Refresh() {
    if (next) next->gameObject()->SetActive(index != 2);
    if (back) back->gameObject()->SetActive(index != 0);
    picture = index;
    GameManager::difficultLevelCampaign = index;
    const int level = GameManager::levelScene;
    if (awardGold) awardGold->SetText(std::to_string(GoldShown(level, index, StoredStars())));
    const int r = StarsRequired(level, index);
    const bool short_ = index != 0 && coutStar < r;
    if (starRequire) {
        starRequire->gameObject()->SetActive(short_);
        if (short_) starRequire->SetText(std::to_string(r));
    }
}

void ConfigDifficulCampaign::ClickStartGame() {
    const int s = StoredStars();
    // The level's own stars are tested before the total: difficulty 2 needs two stars here,
    // difficulty 1 needs one, and then both need coutStar to reach StarsRequired.
    if (s <= 1 && index == 2) return hangar::ShowMessage(screenkit::Localize("msg_pass_hard_mode_first"));
    if (s < 1 && index == 1) return hangar::ShowMessage(screenkit::Localize("msg_pass_medium"));
    if (index != 0 && coutStar < StarsRequired(GameManager::levelScene, index)) {
        return hangar::ShowMessage(screenkit::Localize("msg_not_enough_star"));
    }
    DialogItemManager::check = true;
    WaitScene::Instance()->LoadScene(scene_names::kLoading);
}

// --- mode labels ---

void ModeCampaign::Start() {
    if (GameManager::levelScene == 0) {
        gameObject()->SetActive(false);
        return;
    }
    engine::Text* t = txtMode.get();
    if (!t) return;
    if (ItemManager::isSpecialMode) {
        // Special mode is tested before the campaign difficulty, and drone before skin: number 7
        // reads as D7, SS7 or S7.
        std::string name = ItemManager::isSpecialDrone ? "D" + std::to_string(ItemManager::levelDroneSpecial)
                           : ItemManager::isSpecialSkin ? "SS" + std::to_string(ItemManager::levelSpecial)
                                                        : "S" + std::to_string(ItemManager::levelSpecial);
        t->SetText(screenkit::Localize("title_mode", name));
        t->SetColor(engine::Color::red());
        return;
    }
    const int d = GameManager::difficultLevelCampaign;
    if (d < 0 || d > 2) return;
    const Difficulty& row = kCampaignDifficulties[d];
    t->SetText(screenkit::Localize("title_mode", screenkit::Localize(row.key)));
    if (row.recolour) t->SetColor(row.colour);
}

void ModeTxt::OnEnable() {
    const int d = GameManager::difficultLevelBoss;
    // Boss difficulties run from 1 to 3, hence the minus one below; other values leave the text
    // untouched.
    if (!txtMode || d < 1 || d > 3) return;
    txtMode->SetText(screenkit::Localize("title_mode", screenkit::Localize(kBossDifficulties[d - 1])));
}
