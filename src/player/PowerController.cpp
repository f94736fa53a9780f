/*
 * Keeps the HUD's power pips and label in step with the PlayerController's level. UpdateText calls
 * GetPower, which redraws the pips and the super object as a side effect, and hands the returned
 * label to UpdateLevelText. After the polling set up in Start ends, a level change shows only when
 * something calls for an update.
 */
#include "player/PowerController.h"

#include <algorithm>

#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/PlayerTables.h"
#include "profile/ItemManager.h"

void PowerController::Awake() { playerCtrl = PlayerController::Instance; }

// The first frames set the level up (cards, boosters), so the label follows them for 2 s.
void PowerController::Start() {
    UpdateText();
    InvokeRepeating("UpdateText", 0.0f, 0.1f, [this] { UpdateText(); });
    Invoke("CancelUpdateText", 2.0f, [this] { CancelUpdateText(); });
}

PowerController* PowerController::Find() {
    if (PowerController* p = _instance.get()) return p;
    _instance = PowerController::Existing();
    return _instance.get();
}

void PowerController::UpdateText() { UpdateLevelText(GetPower()); }

std::string PowerController::GetPower() {
    // The reference taken in Awake may be empty, so it is fetched again; with no controller the
    // pips stay untouched and the label is empty.
    if (!playerCtrl) playerCtrl = PlayerController::Instance;
    const PlayerController* pc = playerCtrl.get();
    if (!pc) return "";
    levelPower = pc->levelBull;
    // Clearing every pip first lets the display shrink when the level drops.
    for (auto& pip : powerIndex) {
        if (pip) pip->SetActive(false);
    }
    // Levels count from 0, so level 4 lights pips 0 to 4, five in all.
    const int shown = std::clamp(levelPower, 0, static_cast<int>(powerIndex.size()) - 1);
    for (int i = 0; i <= shown; ++i) {
        if (powerIndex[static_cast<size_t>(i)]) powerIndex[static_cast<size_t>(i)]->SetActive(true);
    }
    if (pc->super) {
        if (superObj) superObj->SetActive(true);
        for (auto& pip : powerIndex) {
            if (pip) pip->SetActive(true);
        }
        return "S";
    }
    if (superObj) superObj->SetActive(false);
    const int type = Player::Instance ? Player::Instance->GetTypeShip() : pc->typeBull;
    // With a stored limit of 0 the cap is 9: level 9 shows "M" and level 8 shows "9". Under
    // isPvpFullSkill level 13 shows "M" whatever the cap.
    if (pc->levelBull == PlayerTables::Cap(type) || (ItemManager::isPvpFullSkill && pc->levelBull == 13)) return "M";
    return std::to_string(pc->levelBull + 1);
}

void PowerController::UpdateLevelText(const std::string& value) {
    if (auto* t = mesh.get()) t->SetText(value);
}
