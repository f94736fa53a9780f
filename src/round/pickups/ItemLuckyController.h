#pragma once
// The lucky pickup (pool "BonusLucky"): each time it is spawned it rolls one reward, from gold
// to a card piece, shows its picture and pops; collected, it hands the reward over and names it
// in the speech bubble beside the ship.
#include <vector>

#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "round/pickups/PickupItem.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

class ItemLuckyController : public PickupItem {
public:
    enum Kind : int {
        Gold = 0, BulletLevel = 1, Super = 2, Life = 3, ShieldItem = 4, BombItem = 5,
        Crystal = 6, NormalChest = 7, EpicChest = 8, DroneTicket = 9, CardPiece = 10,
    };
    static constexpr int kKinds = 11;
    static constexpr int kGoldMin = 500;
    static constexpr int kGoldMax = 2000;

    engine::Ref<engine::SpriteRenderer> sprBonus;
    std::vector<engine::SpriteRef> listSprLucky;  // by kind
    std::vector<float> scaleItem;                 // picture scale by kind
    int typeLucky = 0;
    int randomLucky = 0;
    engine::Ref<engine::Transform> sprTrans;

    ItemLuckyController() { waitCollect = 0.5f; }

    void OnEnable() override;

    // The kind a roll of 0..99 gives.
    static int KindForRoll(int roll);
    // Hands over the reward of `kind`; returns the value the bubble shows (the gold amount, else 1).
    static int Grant(int kind);

protected:
    bool CollectWhenPulled() const override { return true; }
    void Collect() override;

private:
    void ShowPicture();
};
