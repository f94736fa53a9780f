#pragma once
// The cards screen ("Card"): ten permanent bonuses with levels 0..4, one buy button per level
// selling exactly that level for gold, crystals (both behind a star count) or a store purchase.
// The level is stored under the card's key; play code elsewhere reads it.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Singleton.h"

class ImageChange;

class CardManager : public Singleton<CardManager> {
public:
    static constexpr int kCards = 10;
    static inline engine::Ref<CardManager> instance;

    std::array<engine::Ref<engine::GameObject>, kCards> listCard, listSelect;
    std::array<engine::Ref<ImageChange>, kCards> changeList;
    // Which card is selected (-1 none), standing in for the card menu's scroll position.
    int selected = -1;
    float menuPosition = 0.0f;

    void Awake() override { instance = this; }
    void Start() override;
    void UpdateColor();
    void OnLickCard(int index);
    void SetCardMenuPos(int index);
    void ClickForDetail();
    void ClickGoVip();
    void ClickGoClan();
    void ClickClose();

    // The stored key of card 0..9 (its stem is the key without the final "DC").
    static const char* KeyOf(int card);
    static int Level(int card);
};

class BuyCardManager : public engine::Component {
public:
    enum Type { Gold = 0, Crystal = 1, Store = 2 };
    int typeBuy = Gold;
    int cost = 0;
    int requireStar = 0;
    int typeCard = 1;  // the level this button sells
    std::string idCard;
    std::string skuInapp, costInapp;
    bool notBuy = false;
    engine::Ref<engine::Text> txtLabel, txtRequire;
    engine::Ref<engine::GameObject> txtHaveThis, sameThis;
    engine::Ref<engine::Button> btnBuy;

    void Start() override;
    void Refresh();
    void ClickBuy();
    void CardBought();

private:
    int Stored() const;
    std::string EncodedKey() const;
    bool bound_ = false;
};

// Shows the home screen's card entry once the player is past level 11.
class CardStart : public engine::Component {
public:
    engine::Ref<engine::GameObject> objCard;
    void Start() override;
    void ActiveCard();
};

namespace hangar {

// What one buy button of the screen sells: the scene's values.
struct CardOffer {
    int typeBuy = BuyCardManager::Gold;
    int cost = 0;
    int requireStar = 0;
    const char* sku = "";
    const char* costInapp = "";
};
CardOffer CardOfferFor(int card, int level);
engine::GameObject* BuildCardScene();

}  // namespace hangar
