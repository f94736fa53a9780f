#pragma once
// The quest pickup (pool "BonusQuest"): one item of the running weekly quest. Its picture is the
// week's (or the event's) and is chosen once, at its first start, when it also pops; a reused
// copy keeps that picture and falls without a pop.
#include <vector>

#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "round/pickups/PickupItem.h"

namespace engine {
class SpriteRenderer;
}

class ItemQuestController : public PickupItem {
public:
    engine::Ref<engine::SpriteRenderer> sprQuest;
    std::vector<engine::SpriteRef> listSprQuest;  // by week, from week 1
    engine::SpriteRef sprHalloween;

    void Start() override;

protected:
    void Collect() override;
};
