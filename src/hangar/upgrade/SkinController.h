#pragma once
// The skin view of one ship in the upgrade scene: pages through the ship's skins, names each,
// and offers one action for the shown skin: equip it, buy it (crystals, or ship pieces for every
// skin not owned when the ship's offer is a piece offer), or try it in a short try-out level.
// Ships 9 and 10 gate their first skin behind a star count or a VIP level.
#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MGShipSkinController;

class SkinController : public engine::Component {
public:
    static constexpr int kSkins = 4;
    // What the action button does for the shown skin.
    enum Click { InUse = 0, BuyCrystal = 1, Equip = 2, BuyPiece = 3 };
    // "Every skin not owned is for sale for pieces".
    static constexpr int kSaleAllForPieces = 3;

    int starRequireSkin91 = 200;
    int starRequireSkin101 = 300;
    int indexShow = 0;
    int inActive = 0;
    int typeClick = InUse;

    int typeSpaceship = 1;
    int sale = 1;
    int priceSale = 0;
    std::array<engine::Ref<engine::GameObject>, kSkins> skins, dmgSkin;
    // The preview ship's skin switch over `skins`; without one the pictures are switched here.
    engine::Ref<MGShipSkinController> mgSkin;
    engine::Ref<engine::Button> next, back, btnBuy, tryNow, btnClose;
    engine::Ref<engine::Text> txtBuy, txtPrice, txtNameSkin, txtStarRequire, txtRequireVip;
    engine::Ref<engine::Image> imgPrice;
    engine::Ref<engine::GameObject> price, getInClan, unlockRequire;

    void OnEnable() override;
    void OnDisable() override;
    void Next();
    void Back();
    void ShowSkin(int index);
    void Feature();
    void TryNow();
    void GoVip();
    // Closes this view as the back key does: the picker's main group comes back.
    void Close();

    // The ship's offer as the scene sets it: (sale, price).
    static std::pair<int, int> OfferOf(int ship);
    static bool Owned(int ship, int skin);

private:
    void SetLabel(const char* key);
    void Buy(bool pieces);
    void Bought();
};
