#pragma once
// A stock panel of the sprite scenes: each press buys one consumable item or one start-ship use
// (ships 2 to 7) for a fixed gold price and adds it to the profile's count. A press the gold
// does not cover is ignored. It wires its buttons when its scene starts; nothing looks it up.
#include <array>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}  // namespace engine
class EventClickButton;

class ItemController : public engine::Component {
public:
    static constexpr int goldPower = 1000, goldSuper = 2000, goldHeath = 5000, goldBoom = 4000, goldShied = 3000;
    static constexpr int goldSpaceship2 = 500, goldSpaceship3 = 1000, goldSpaceship4 = 1500, goldSpaceship5 = 2000,
                         goldSpaceship6 = 3000, goldSpaceship7 = 4000;
    static constexpr int kFirstShip = 2, kShips = 6;  // ships 2..7

    engine::Ref<engine::Text> power, super, heath, boom, shied;
    std::array<engine::Ref<engine::Text>, kShips> spaceShip;  // spaceShip[0] is ship 2
    engine::Ref<EventClickButton> btnPower, btnSuper, btnHeath, btnBoom, btnShied;
    std::array<engine::Ref<EventClickButton>, kShips> btnSpaceship;

    void Start() override;
    void UpdateTextItem();

    void HandClickPower();
    void HandClickSuper();
    void HandClickHeath();
    void HandClickBoom();
    void HandClickShied();
    // One use of `ship` (2..7).
    void HandClickSpaceship(int ship);
};
