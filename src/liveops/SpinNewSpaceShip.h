#pragma once
// The ship wheel: each turn uses one of its own spins (3000 gold each) for a chance at ship 8
// that grows with the crystals held (a twentieth of them in percent, at most 25, nothing below
// 50 crystals; the crystals are not spent). A win unlocks ship 8 for good.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class SpinNewSpaceShip : public engine::Component {
public:
    static constexpr int kSpinPrice = 3000;
    static constexpr int kShip = 8;
    static constexpr int kMinCrystals = 50;
    static constexpr float kTurnSeconds = 5.0f;

    int numSpin = 0;
    bool takeGift = false;
    bool turning = false;
    float angle = 0.0f;
    engine::Ref<engine::Button> wheel;
    engine::Ref<engine::Text> coutSpin, coutCrystal, chanceGift, txtGift;
    engine::Ref<engine::Image> percentSpin;
    engine::Ref<engine::GameObject> giftPanel;

    void OnEnable() override;
    void AddSpin();
    // A tap on the wheel: one turn.
    void Tap();

    // Whether a stop angle b (0..359) wins with `crystals` held.
    static bool Wins(int b, int crystals);
    static std::string ChanceText(int crystals);
    static float Gauge(int crystals);

    void Refresh();

private:
    engine::Routine Turn();
    void EndRotate();
};

// Builds the ship wheel under `parent`.
engine::Ref<SpinNewSpaceShip> BuildShipWheel(engine::GameObject& parent);
