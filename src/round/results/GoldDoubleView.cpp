/*
 * Animates the gold label from an amount to twice that amount; it changes no balance. RunDouble
 * and AutoRunDouble set the starting amount and hand over to X2Gold, which starts the clock that
 * Update runs on.
 */
#include "round/results/GoldDoubleView.h"

#include "engine/Prefs.h"
#include "engine/Time.h"
#include "profile/GoldInapp.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"

namespace {
void SetGoldText(const engine::Ref<engine::Text>& text, int value) {
    if (engine::Text* t = text.get()) t->SetText(GoldInapp::FormatBalance(value));
}
}  // namespace

void GoldDoubleView::OnEnable() {
    if (engine::Prefs::GetInt(stored_keys::X2_GOLD, 0) == 1) {
        // For owners of the purchase goldMake already holds the doubled gold, so half of it is the
        // amount to start from.
        goldTmp = GameManager::goldMake / 2;
        gold = static_cast<float>(goldTmp);
    } else {
        gold = static_cast<float>(GameManager::goldMake);
    }
    if (isEndless) SetGoldText(txtGold, static_cast<int>(gold));
}

void GoldDoubleView::RunDouble() {
    goldTmp = GameManager::goldMake;
    gold = static_cast<float>(goldTmp);
    X2Gold();
}

void GoldDoubleView::AutoRunDouble() {
    // Halved because goldMake is doubled already, so the count ends on goldMake; RunDouble instead
    // ends on twice goldMake.
    goldTmp = GameManager::goldMake / 2;
    gold = static_cast<float>(goldTmp);
    X2Gold();
}

void GoldDoubleView::X2Gold() {
    if (engine::GameObject* fx = effX2Gold.get()) fx->SetActive(true);
    sec = 0.0f;
    run = true;
}

void GoldDoubleView::Update() {
    if (!run) return;
    const float dt = engine::Time::deltaTime();
    sec += dt;
    // Adds goldTmp spread evenly over the 1.5 s: from 1,000 the label reads 1,500 after 0.75 s.
    // The last frame overshoots a little, so the exact double is written at the end.
    gold += dt * static_cast<float>(goldTmp) / kCountSeconds;
    SetGoldText(txtGold, static_cast<int>(gold));
    if (sec >= kCountSeconds) {
        goldTmp *= 2;
        SetGoldText(txtGold, goldTmp);
        run = false;
    }
}
