/*
 * Writes the weekly quest's count into a text whenever the "UpdateText" handler registered in
 * Awake is called.
 */
#include "liveops/UIQuestProgress.h"

#include "engine/ui/Text.h"
#include "liveops/WeekyQuestManager.h"
#include "profile/ItemManager.h"

void UIQuestProgress::Awake() {
    if (!text) text = GetComponentInChildren<engine::Text>(true);
    RegisterHandler("UpdateText", [this] { UpdateText(); });
}

std::string UIQuestProgress::ProgressText(int collected, int quest) {
    const WeekyQuest* q = WeekyQuestManager::Quest(quest);
    // With 3 collected and a target of 20 this gives "3/20"; without a quest, "3/-".
    return std::to_string(collected) + "/" + (q ? std::to_string(q->target) : std::string("-"));
}

void UIQuestProgress::UpdateText() {
    if (engine::Text* t = text.get()) {
        t->SetText(ProgressText(ItemManager::GetItemWeekyQuest(), ItemManager::GetCurrentWeekyQuest()));
    }
}
