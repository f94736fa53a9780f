#pragma once
// The evolve pickup (pool "BonusEvolve"): one evolve stone for the ship being flown when it is
// first started; the round remembers that ship (GameManager::typeEvolveDrop, 1..10).
#include <vector>

#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "round/pickups/PickupItem.h"

namespace engine {
class SpriteRenderer;
}

class ItemEvolveController : public PickupItem {
public:
    engine::Ref<engine::SpriteRenderer> sprItem;
    std::vector<engine::SpriteRef> listSprEvolve;  // by ship type 0..9

    void Start() override;

protected:
    void Collect() override;
};
