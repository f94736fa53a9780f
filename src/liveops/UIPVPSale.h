#pragma once
// The double-reward PvP offer: a pack of doubled PvP matches chosen by the player's tournament
// league (league 1: pack 1, league 2: pack 2, any other: pack 3).
#include <array>
#include <functional>
#include <string>

#include "engine/Object.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class UIPVPSale : public VASKPlugins::SingletonPopup<UIPVPSale> {
public:
    std::array<std::string, 3> listSku{"pvpsale1", "pvpsale2", "pvpsale3"};
    std::array<std::string, 3> costDefault{"0.99$", "1.99$", "2.99$"};
    std::array<int, 3> numMatch{5, 10, 20};
    engine::Ref<engine::Button> btnClose, btnBuy;
    engine::Ref<engine::Text> txtNumMatch, txtCost;
    std::string skuCurrent;
    int currentPack = 0;
    std::function<void()> closeAction;

    // Opens the offer; a non-empty `callback` runs when it is closed by its button.
    void Show(std::function<void()> callback);
    void ClickBuy();
    void ClickClose();
    void OnDestroy() override;
    static int PackForLeague(int league) { return league == 1 ? 1 : league == 2 ? 2 : 3; }
};

void RegisterPVPSaleTemplate();
