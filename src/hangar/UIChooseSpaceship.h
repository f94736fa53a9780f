#pragma once
// The start-ship chooser over the loadout: one of ships 2..10 starts the coming round instead
// of ship 1. A pick spends one stored use ("NumSpaceship" + ship); from the ship's free VIP
// level it spends without needing one (the count may go below 0); without a use one pick can be
// bought for gold, cheaper for a ship the player owns.
#include <array>

#include "engine/Object.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class UIChooseSpaceship : public VASKPlugins::SingletonPopup<UIChooseSpaceship> {
public:
    static constexpr int kShips = 9;  // ships 2..10, entry i for ship i + 2

    std::array<engine::Ref<engine::Button>, kShips> btnSpaceship;
    std::array<engine::Ref<engine::Text>, kShips> txtCountSpaceship;
    engine::Ref<engine::Button> btnOk;
    std::array<int, kShips> costShipUnlock = {500, 500, 1500, 2000, 2500, 3000, 3500, 4000, 5000};
    std::array<int, kShips> costShip = {500, 500, 2000, 3000, 4000, 5000, 6000, 8000, 10000};

    void Show();
    // Ship n = 2..10.
    void HandlerClickSpaceship(int ship);
    void SetStartSpaceShip(int index);
    void UpdateValue(int index);
    void UpdateItem();
    void ClickClose();
    // The gold price of one pick of ship n as the player would be offered it now.
    int Price(int ship) const;
    static bool FreeAtVip(int ship, int vip);
    // A pick of ship n must be bought now: no stored use of it and not free at the VIP level.
    static bool NeedsPurchase(int ship);

    void Start() override;
    static void RegisterTemplate();
};
