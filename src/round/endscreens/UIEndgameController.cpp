/*
 * Runs the campaign's win and lose panels, with isWin telling which one it is. Enabling a panel
 * fills in the figures, reports the gold quest and asks for a ship to recommend, while Start
 * handles the music, the victory quest and the analytics events. The content itself appears 0.4
 * seconds later through WaitShowUI, which also settles ship unlocks and opens the doubling offer
 * and the back key. ItemManager::shipRecommend carries the chosen ship from OnEnable to that
 * delayed step, and OnDisable resets the panel.
 */
#include "round/endscreens/UIEndgameController.h"
#include "round/endscreens/UIRecommendInGame.h"

#include <array>
#include <utility>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/GameContext.h"
#include "profile/ShipKeys.h"
#include "player/PlayerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/TimeController.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/RoundScreens.h"
#include "round/hooks/RoundProgress.h"
#include "round/results/UIDoubleGold.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/GameObject.h"
#include "round/results/GoldDoubleView.h"
#include "services/AnalysticManager.h"
#include "services/CrossAdsManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

void SetActive(const engine::Ref<engine::GameObject>& obj, bool active) {
    if (engine::GameObject* g = obj.get()) g->SetActive(active);
}

using screenkit::Localize;

// The back handler of the scene, never one made just for this (a new one would act as a
// home screen's).
void AllowBackKeyOut() {
    if (EventBackButton* back = EventBackButton::Existing()) back->endGameSuccess = true;
}

int CurrentWave() {
    LevelManager* lm = LevelManager::Existing();
    return lm ? lm->GetWave() : 0;
}

// typeBull counts from 0 and ship numbers from 1, so typeBull 3 is reported as ship 4. Without a
// player it reports ship 1.
int ShipInPlay() { return PlayerController::Instance ? PlayerController::Instance->typeBull + 1 : 1; }

bool HasX2Gold() { return engine::Prefs::GetInt(stored_keys::X2_GOLD, 0) == 1; }

}  // namespace

// Maps a level to the ship it unlocks, for example level 17 to ship 5. A result of 0 means that
// the level unlocks none.
int UIEndgameController::UnlockShipOfLevel(int level) {
    static constexpr std::array<std::pair<int, int>, 7> kUnlocks{
        {{9, 4}, {17, 5}, {25, 6}, {33, 7}, {41, 8}, {57, 9}, {70, 10}}};
    for (const auto& [lv, ship] : kUnlocks) {
        if (lv == level) return ship;
    }
    return 0;
}

void UIEndgameController::OnEnable() {
    UIGameplay* screen = UIGameplay::instance.get();
    if (screen) SetActive(screen->bgDark, true);
    // An unknown difficulty leaves the mode text as it is.
    switch (GameManager::difficultLevelCampaign) {
        case 0: SetText(txtMode, Localize(LocalizationKey::btn_medium)); break;
        case 1: SetText(txtMode, Localize(LocalizationKey::btn_hard)); break;
        case 2: SetText(txtMode, Localize(LocalizationKey::title_crazy_mode)); break;
        default: break;
    }
    SetText(txtLevel, Localize(LocalizationKey::title_level) + " " + std::to_string(GameManager::levelScene));
    ShowTime();
    const bool tutorial = GameContext::Instance()->isTutorial;
    // A tutorial round does not count toward the gold quest, and it leaves this method before
    // recommendations, ads and sharing.
    if (!tutorial) round_progress::quest(GameManager::goldMake, round_progress::QuestSlot::Campaign, 1);
    ShowGold();
    ShowGoldBossKill();
    ShowGoldTotal();
    StartCoroutine(WaitShowUI());
    if (tutorial) return;

    // The recommendation is an optional hook. Any negative answer means no ship, and so does an
    // unset hook.
    const int ship = recommendShip ? recommendShip(GameManager::levelScene, GameManager::difficultLevelCampaign,
                                                   ItemManager::startShip, isWin)
                                   : -1;
    if (ship < 0) {
        // Players below stored level 4 get neither ads nor a change to the share button.
        if (DecodeData::Get(GAMESTATE::LEVEL, 0) < 4) return;
        VASKPlugins::CrossAdsManager::Instance()->ShowFloatAds();
        // Offers sharing after a defeat and hides it after a win; Start shows it again for a first
        // win over a boss level.
        ShowShare(!isWin);
        return;
    }
    // A recommendation takes the place of the floating ads. If the panel has no UIRecommendInGame
    // component, the panel is simply switched on.
    VASKPlugins::CrossAdsManager::HideFloatAds();
    if (UIRecommendInGame* hint = screen && screen->uiRecommend ? screen->uiRecommend->GetComponent<UIRecommendInGame>() : nullptr) {
        hint->ShowRecommend(ship);
    } else if (screen) {
        SetActive(screen->uiRecommend, true);
    }
    // Kept for WaitShowUI, which reads it after its delay and may replace or clear it.
    ItemManager::shipRecommend = ship;
}

void UIEndgameController::Start() {
    const bool tutorial = GameContext::Instance()->isTutorial;
    const int level = GameManager::levelScene;
    if (isWin) {
        GameManager* gm = GameManager::Instance.get();
        if (gm && gm->firstWinLevelBoss) {
            VASKPlugins::CrossAdsManager::HideFloatAds();
            ShowShare(true);
            // The flag keeps a second listener off the button, which would share twice on one
            // click.
            if (engine::Button* share = btnShare.get(); share && !shareBound_) {
                shareBound_ = true;
                engine::Ref<UIEndgameController> self(this);
                share->onClick.AddListener([self] {
                    if (UIEndgameController* c = self.get()) c->ShareAction();
                });
            }
        }
        SoundManager::Instance()->PlayMusic(GAMESTATE::MUSIC_VICTORY2, false);
        if (tutorial) {
            // The tutorial leads only home: Home takes Next's place.
            if (UIGameplay* screen = UIGameplay::instance.get()) {
                engine::Button* home = screen->btnHomeWin.get();
                engine::Button* next = screen->btnNext.get();
                if (home && next) {
                    // Next's position is copied to Home before Next is hidden. With either button
                    // missing, Home stays where it is.
                    engine::RectTransform::Of(home->gameObject())
                        ->SetAnchoredPosition(engine::RectTransform::Of(next->gameObject())->anchoredPosition());
                }
                if (next) next->gameObject()->SetActive(false);
                if (engine::Button* replay = screen->btnReplayWin.get()) replay->gameObject()->SetActive(false);
            }
        } else {
            round_progress::quest(1, round_progress::QuestSlot::Campaign, 2);
            round_progress::feat(round_progress::Feat::CampaignVictory);
        }
        if (GameManager::goldMake > 0) {
            round_progress::showGold(GameManager::goldMake, true);
        }
        // The stored flag makes this event go out once per profile, however often level 3 is won.
        if (level == 3 && engine::Prefs::GetInt(stored_keys::TRACK_LEVEL_WIN3, 0) == 0) {
            AnalysticManager::Instance()->LogEvent("Level_Win3");
            engine::Prefs::SetInt(stored_keys::TRACK_LEVEL_WIN3, 1);
        }
        AnalysticManager::Instance()->LogEvent("SpaceshipWinCampaign", {{"Level", std::to_string(level)},
                                                                           {"TypeShip", std::to_string(ShipInPlay())}});
    } else {
        SoundManager::Instance()->PlayMusic(GAMESTATE::MUSIC_DEFEAT, false);
        AnalysticManager::Instance()->LogEvent("SpaceshipLoseCampaign", {{"Level", std::to_string(level)},
                                                                            {"TypeShip", std::to_string(ShipInPlay())}});
        // Optional hook, called after defeats only.
        if (requestWalkthroughs) requestWalkthroughs();
    }
    // Both outcomes report the wave reached.
    round_progress::quest(CurrentWave(), round_progress::QuestSlot::Campaign, 3);
}

void UIEndgameController::OnDisable() {
    DeactiveAll();
    VASKPlugins::CrossAdsManager::HideFloatAds();
}

void UIEndgameController::ShowTime() {
    const TimeController* clock = time.get();
    SetText(txtTime, std::to_string(clock ? clock->timebonus : 0));
}

// Wave gold is what remains after the boss share: 800 in total with 200 from bosses shows 600. If
// the boss share is not smaller than the total, the total is shown unchanged.
void UIEndgameController::ShowGold() {
    const int total = GameManager::goldMake;
    const int boss = GameManager::goldBossMake;
    SetText(txtGold, GoldInapp::FormatBalance(boss < total ? total - boss : total));
}

void UIEndgameController::ShowGoldBossKill() {
    SetText(txtGoldBoss, GoldInapp::FormatBalance(GameManager::goldBossMake));
}

void UIEndgameController::ShowGoldTotal() {
    // For owners of permanent double gold goldMake already holds the doubled sum. The text starts
    // at half, 800 as 400, and the doubling view is started two seconds later.
    if (HasX2Gold()) {
        SetText(txtTotalGold, GoldInapp::FormatBalance(GameManager::goldMake / 2));
        Invoke("AutoDoubleGold", 2.0f, [this] { AutoDoubleGold(); });
    } else {
        SetText(txtTotalGold, GoldInapp::FormatBalance(GameManager::goldMake));
    }
}

void UIEndgameController::AutoDoubleGold() {
    // Prefers the view inside this panel over another one in the scene.
    GoldDoubleView* view = GetComponentInChildren<GoldDoubleView>();
    if (!view) view = GoldDoubleView::Existing();
    if (view) view->AutoRunDouble();
}

// Finishes the panel after a short wait. Level 0 keeps the content hidden, yet the doubling offer
// and the back key are still handled at the end.
engine::Routine UIEndgameController::WaitShowUI() {
    co_await engine::WaitForSeconds{0.4f};
    const int level = GameManager::levelScene;
    if (level != 0) {
        SetActive(ui, true);
        // A ship unlocked by this level replaces the one recommended in OnEnable.
        if (const int unlock = UnlockShipOfLevel(level); unlock != 0) ItemManager::shipRecommend = unlock;
        const int ship = ItemManager::shipRecommend;
        // Winning level 25 selects ship 6. If its shown key is unset and the player does not own
        // it, the unlock is announced, the key is stored and shipRecommend stays 6. A ship
        // announced before or already owned, or a defeat, sets shipRecommend back to 0, so the
        // same ship is not announced twice.
        if (isWin && ship != 0) {
            const std::string shownKey = stored_keys::SHIP_RECOMMEND_NEW + std::to_string(ship);
            if (engine::Prefs::GetInt(shownKey, 0) != 0) {
                ItemManager::shipRecommend = 0;
            } else {
                ItemManager::isRecommendShowFirst = true;
                if (DecodeData::Get(ship_keys::OwnedKey(ship), 0) != 0) {
                    ItemManager::shipRecommend = 0;
                } else {
                    if (showShipUnlocked) showShipUnlocked(ship);
                    else engine::Log::Info("UIEndgameController: ship " + std::to_string(ship) + " unlocked");
                    // Stored only when the unlock was announced; an owned ship leaves its key
                    // unset.
                    engine::Prefs::SetInt(shownKey, 1);
                }
            }
        } else {
            ItemManager::shipRecommend = 0;
        }
    } else {
        SetActive(ui, false);
    }
    // The offer needs stored level 4 or higher, or a difficulty above the lowest.
    if (DecodeData::Get(GAMESTATE::LEVEL, 0) > 3 || GameManager::difficultLevelCampaign != 0) {
        if (UIGameplay* screen = UIGameplay::instance.get()) {
            if (UIDoubleGold* doubling = screen->uiDoubleGold.get()) doubling->Show();
        }
    }
    // Comes after the wait, so this coroutine does not open the back key before the panel has had
    // time to appear.
    AllowBackKeyOut();
}

std::string UIEndgameController::ShareText() {
    return " Hey, This is my game progress in Voidrush \n" + shareLink;
}

void UIEndgameController::ShareAction() {
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_CLICK);
    const std::string text = ShareText();
    // Without a screenshot hook the text goes to the log only.
    if (shareScreenshot) shareScreenshot(text);
    else engine::Log::Info("UIEndgameController: share: " + text);
}

void UIEndgameController::ShowShare(bool visible) {
    if (engine::Button* share = btnShare.get()) share->gameObject()->SetActive(visible);
}

void UIEndgameController::DeactiveAll() {
    // Puts the figures back to 0 so that the panel holds no numbers from this result when it is
    // next enabled.
    SetText(txtTime, "0");
    SetText(txtGold, "0");
    SetText(txtGoldBoss, "0");
    SetText(txtTotalGold, "0");
    SetActive(ui, false);
    if (UIGameplay* screen = UIGameplay::instance.get()) {
        // The hint is told to hide before its panel is switched off.
        if (UIRecommendInGame* hint = screen->uiRecommend ? screen->uiRecommend->GetComponent<UIRecommendInGame>() : nullptr) {
            hint->Hide();
        }
        SetActive(screen->uiRecommend, false);
        SetActive(screen->bgDark, false);
    }
}
