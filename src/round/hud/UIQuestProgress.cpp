/*
 * Fills the quest widget on the round screen: Start picks the picture once, while the text is
 * rewritten by UpdateText, both from Start and through the handler that Awake registers under that
 * name. The values are read from ItemManager at that moment, so a later change shows only after
 * another UpdateText.
 */
#include "round/hud/UIQuestProgress.h"

#include <algorithm>
#include <optional>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/ItemManager.h"
#include "round/hooks/RoundProgress.h"

void UIQuestProgress::Awake() {
    if (!text) text = GetComponentInChildren<engine::Text>(true);
    RegisterHandler("UpdateText", [this] { UpdateText(); });
}

void UIQuestProgress::Start() {
    if (engine::Image* img = imgQuest.get()) {
        engine::SpriteRef icon;
        if (ItemManager::isCurrentEvent) {
            icon = sprHalloween;
        } else {
            // Week 0 (no quest period yet) or a week past the list keeps the current picture.
            const int index = ItemManager::GetCurrentWeek() - 1;
            if (index >= 0 && index < static_cast<int>(listSprQuest.size())) {
                icon = listSprQuest[static_cast<size_t>(index)];
            }
        }
        if (icon) {
            img->SetSprite(icon);
            img->SetNativeSize();
        }
    }
    UpdateText();
}

// The count is capped for display only: 12 collected against a target of 10 reads "10/10", while a
// step without a target reads "12/-".
std::string UIQuestProgress::ProgressText(int collected, int quest) {
    const std::optional<int> target = round_progress::weeklyQuestTarget(quest);
    if (!target) return std::to_string(collected) + "/-";
    return std::to_string(std::min(collected, *target)) + "/" + std::to_string(*target);
}

void UIQuestProgress::UpdateText() {
    if (engine::Text* t = text.get()) {
        t->SetText(ProgressText(ItemManager::GetItemWeekyQuest(), ItemManager::GetCurrentWeekyQuest()));
    }
}
