/*
 * Runs three small round displays. Score keeps a running total in memory and rewrites its text
 * after each change. The level label picks a caption and a number, then refreshes itself once a
 * second, and in survival rounds the same tick also drives the game manager's progress. The
 * crystal badge counts its showings and fires an animation trigger.
 */
#include "round/RoundWidgets.h"

#include <algorithm>

#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/pool/PoolManager.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Text.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/utils/PoolUtils.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/RoundScreens.h"
#include "engine/GameObject.h"

void Score::Start() {
    // Points added before Start runs are dropped here.
    point = 0;
    if (txtScore) txtScore->SetText(screenkit::Localize(std::string_view("title_score")) + ":");
    UpdateScore();
}

void Score::UpdateScore() {
    if (mesh) mesh->SetText(std::to_string(point));
}

void LevelChontroller::Start() {
    if (GameManager::levelScene == 0) {
        // A round without a level number shows no label at all.
        gameObject()->SetActive(false);
        // Returning before InvokeRepeating means the hidden label never starts its one-second
        // refresh.
        return;
    }
    if (ItemManager::isSpecialMode) {
        if (engine::Text* t = mesh.get()) t->SetColor(engine::Color::red());
    }
    UpdateText();
    InvokeRepeating("UpdateText", 1.0f, 1.0f, [this] { UpdateText(); });
}

std::string LevelChontroller::ValueText() const {
    if (endless || ItemManager::isSpecialMode) {
        const int w = LevelManager::Instance()->GetWave();
        return w <= 9 ? "0" + std::to_string(w) : std::to_string(w);
    }
    const GameManager* gm = GameManager::Instance.get();
    // Integer division: in a boss campaign levelScene 12 shows as 3, and 13 would as well. Without
    // a GameManager the plain level number is used.
    const int v = gm && gm->bossCampaign ? GameManager::levelScene / 4 : GameManager::levelScene;
    return std::to_string(v);
}

void LevelChontroller::UpdateText() {
    // Which caption is the round screen's choice (an endless screen reads waves), whatever
    // number this label was set up to show.
    const UIGameplay* hud = UIGameplay::instance.get();
    const bool waveForm = (hud && hud->endless) || ItemManager::isSpecialMode;
    const std::string key = waveForm ? "txt_wave_x" : "txt_level_x";
    shownText = screenkit::Localize(std::string_view(key), ValueText(), "");
    if (mesh) mesh->SetText(shownText);
    if (waveForm) {
        // Progress is updated only on the wave form, at the pace of this label's refresh.
        if (GameManager* gm = GameManager::Instance.get(); gm && gm->isSurvival) gm->UpdateProgress();
    }
}

void DropCrystalView::Show() {
    // Counted even when there is no Animator to play the badge.
    ++shows;
    if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger("Run");
}
