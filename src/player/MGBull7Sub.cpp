/*
 * Colours an effect when it awakes and, through RefreshAll, recolours the first effect and those
 * on its list. The effect held in instance is the one that writes the trail colour and owns the
 * list.
 */
#include "player/MGBull7Sub.h"

#include "engine/render/ParticleSystem.h"
#include "profile/ItemManager.h"
#include "round/hooks/DeveloperPanel.h"

void MGBull7Sub::Awake() {
    if (!instance) instance = this;
    SetSkin(ItemManager::indexSkinSpaceship7, true);
    if (developer_panel::open() && instance.get() != this) instance->b7subs.emplace_back(this);
}

void MGBull7Sub::SetSkin(int index, bool forced) {
    if (index == skinIndex && !forced) return;
    skinIndex = index;
    // A skin without a colour of its own keeps the effect as it is.
    if (index < 0) return;
    // The two colour lists are checked separately, so a skin may have a ball colour without a
    // trail colour.
    const size_t i = static_cast<size_t>(index);
    if (instance.get() == this && trailMat && i < trailColors.size()) trailMat->SetColor("_TintColor", trailColors[i]);
    if (ball && i < mainColors.size()) ball->main.startColor = mainColors[i];
}

void MGBull7Sub::RefreshAll() {
    MGBull7Sub* first = instance.get();
    if (!first) return;
    first->SetSkin(ItemManager::indexSkinSpaceship7, true);
    for (const auto& sub : first->b7subs) {
        // Entries whose effect no longer exists give null and are passed over.
        if (MGBull7Sub* s = sub.get()) s->SetSkin(ItemManager::indexSkinSpaceship7, true);
    }
}
