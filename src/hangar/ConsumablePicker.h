#pragma once
// The five consumables a pre-round popup lets the player take into the next round (power
// booster, super booster, extra life, bomb, shield), shared by the loadout and the mission
// popup. Choosing an item sets its ItemManager flag and takes from its stock; what was taken is
// remembered, so de-choosing it or closing the popup gives back exactly that: an item free at
// the player's VIP level, or a single use bought for gold, gives nothing back (giving back one
// would mint an item). Every change of a count is stored at once.
#include <array>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace hangar {

class ConsumablePicker {
public:
    // In the loadout's RecommentItem order.
    enum Item { Bullet = 0, Super = 1, Health = 2, Bomb = 3, Shield = 4 };
    static constexpr int kItems = 5;

    // What the owning popup shows: the count labels and the bomb-kind and shield-kind panels.
    std::array<engine::Ref<engine::Text>, kItems> labels{};
    engine::Ref<engine::GameObject> panelBomb, panelShield;
    // The owner: a buy offer answered after it is gone does nothing.
    engine::Ref<engine::Object> owner;
    // Told when an item's button turns chosen or unchosen.
    std::function<void(Item, bool)> onChosen;

    static int& Count(Item item);
    static bool& Flag(Item item);
    static bool FreeAtVip(Item item);
    static void Save(Item item);
    static bool ThunderBombOwned();
    static bool SpecialShieldOwned();

    // A button of a plain item: de-choose it, else choose it from stock (or free), else offer one
    // use for `price` gold.
    void Toggle(Item item, int price);
    // The bomb button while the thunder bomb is owned: de-choose and toggle the kind panel.
    void ClickBombKinds();
    // The shield button: hides the bomb panel; with a special shield owned it de-chooses and
    // toggles the kind panel, else it toggles the plain shield for `price`.
    void ClickShield(int price);
    // The kind panels' entries (bomb 0 plain, 1 thunder; shield 0 plain, 1 ice, 2 fire). A
    // kind takes kind + 1 from the stock (the plain kind nothing when free); bought it costs
    // `basePrice` x (kind + 1). `chosenIsCleared`: a panel press while a shield is chosen only
    // de-chooses it; otherwise it gives that back and chooses the pressed kind.
    void SelectBombKind(int kind, int basePrice);
    void SelectShieldKind(int kind, int basePrice, bool chosenIsCleared);

    void Choose(Item item, int take);
    void Unchoose(Item item);
    // Gives back every chosen item (health, bullet, super, bomb, shield). In a round a shield
    // of a special kind is already up and stays chosen.
    void HandBack(bool inRound);
    int Taken(Item item) const { return taken_[item]; }

    // Rewrites a label: "∞" when free at the VIP level (a chosen bomb or shield of a special kind
    // shows its count), else the count after "X", or "x" once the button was tapped.
    void Label(Item item);
    void LabelAll();
    void MarkTapped(Item item) { tapped_[item] = true; }

private:
    void OfferBuy(Item item, int kind, int price);
    void HidePanels();

    std::array<int, kItems> taken_{};
    std::array<bool, kItems> tapped_{};
};

}  // namespace hangar
