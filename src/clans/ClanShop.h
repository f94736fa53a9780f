#pragma once
// The clan shop popup of the clan home, where a member spends the clan gold the member holds on
// fixed goods, and its first page, the clan market: three packs drawn at random (ship pieces,
// boosters, and chests, crystals or clan gold), each bought once per draw with gold or
// crystals, drawn again every 10 hours of trusted time or earlier for crystals the clan server
// prices. Nothing is paid before the clan server has said yes to what it decides: a clan-gold
// pack, a paid re-draw and every purchase with clan gold. The popup sits on the clan home's
// stack, so its close button and the back key close it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/time/DateTime.h"

// --- the clan market ---

enum class MarketPack1 { SpaceShip4 = 0, SpaceShip5, SpaceShip6, SpaceShip7, SpaceShip8, SpaceShip9, SpaceShip10 };
enum class MarketPack2 { Power = 0, Super, Heart, Bomb, Shield };
enum class MarketPack3 {
    NormalChest = 0, EpicChest, DroneTicket, Crystal1, Crystal2, Crystal3,
    ClanGold5Gold, ClanGold10Gold, ClanGold15Gold, ClanGold5Crystal, ClanGold10Crystal, ClanGold15Crystal,
};
enum class TypeMoney { Gold = 0, Crystal = 1 };

// One of the three packs of the market page; `family` 1..3 names its table.
class PackMarketClan : public engine::Component {
public:
    static constexpr int kFamilies = 3;  // the special page's packs, one per family
    static constexpr std::array<int, 7> indexPack1{4, 3, 3, 2, 2, 1, 1};
    static constexpr std::array<int, 3> pricePack1{4000, 5000, 6000};
    static constexpr std::array<int, 5> indexPack2{8, 4, 2, 2, 3};
    static constexpr std::array<int, 3> pricePack2{4000, 5000, 6000};
    // Amount, then the three prices.
    static constexpr std::array<std::array<int, 4>, 12> indexPack3{{{1, 4, 5, 6},
                                                                     {1, 10, 12, 14},
                                                                     {2, 8, 10, 12},
                                                                     {1, 5000, 7000, 9000},
                                                                     {2, 10000, 15000, 20000},
                                                                     {3, 15000, 22000, 30000},
                                                                     {5, 10000, 20000, 30000},
                                                                     {10, 10000, 20000, 30000},
                                                                     {15, 20000, 30000, 40000},
                                                                     {5, 1, 2, 3},
                                                                     {10, 1, 2, 3},
                                                                     {15, 2, 3, 4}}};
    static TypeMoney CheckTypeMoney(int type);
    // The clan gold a family-3 type sells (0 for the others).
    static int ClanGoldOf(int type);
    // What a pack of `family` and `type` grants, as the reward popup names it (a reward_kind;
    // -1 outside the family's table): its picture is the pack's face.
    static int RewardKindOf(int family, int type);
    static std::string TypeKey(int family);
    static std::string PriceKey(int family);
    static std::string BoughtKey(int family);

    int family = 1;
    int currentType = 0;
    int currentPrice = 0;
    TypeMoney typeMoney = TypeMoney::Gold;
    engine::Image* type = nullptr;  // the picture of what the pack grants
    engine::Text* value = nullptr;
    engine::Text* pricePack = nullptr;
    engine::GameObject* CanNotBuy = nullptr;
    engine::GameObject* typePrice = nullptr;  // the price's currency: child "Gold" or "Crystal" shown

    // A new draw of this pack, stored; `isBuy` shows it sold.
    void ResetPack(bool isBuy);
    // The stored draw.
    void InitPack(bool isBuy);
    void ConfirmBuy();
    void Buy();
    // Grants a pack of this family's `type` (family 3 also takes the payment); a type outside
    // the family's table grants nothing.
    void AddItem(int type);
    void CallBackBuyGold(int successAmount);
    void CallBackBuyGold(const std::string& text);
    bool bought() const;

private:
    void Display(int typeIndex, int priceIndex, bool isBuy);
    void MarkBought();
    void Amount(int amount, bool withX);
};

class SpecialPackClanMarketManager : public engine::Component {
public:
    static constexpr double kDrawHours = 10.0;
    // The crystals a paid re-draw costs with `remain` left (0: none left).
    static int ResetPrice(int remain);

    DateTime TimePoint;
    TimeSpan countTime;
    int priceReset = 0;
    bool isCount = false;
    engine::Text* txtTimeCountDown = nullptr;
    engine::Text* txtPriceReset = nullptr;
    engine::Button* Reset = nullptr;
    engine::GameObject* sprNoti = nullptr;
    engine::GameObject* sprUnNoti = nullptr;
    std::array<PackMarketClan*, 3> packs{};

    void OnEnable() override;
    void Update() override;
    void ResetPack();
    void InitPack();
    void CheckResetMarketClan();
    void ClickResetpack();
    void ClickNoti();
    void CallbackReset(int remain);
    void CallbackReset(const std::string& text);

private:
    void NextDrawIn10Hours();
    void ShowBell();
};

// --- the clan shop ---

enum class TypeMarket { Special = 0, Skin = 1, Card = 2, Other = 3 };

enum class ClanMarket : int {
    Gold500 = 0, Crystal1 = 1,
    Skin12 = 2, Skin21, Skin31, Skin41, Skin51, Skin61, Skin71, Skin81, Skin91, Skin101,
    Skin13, Skin22, Skin32, Skin42, Skin52, Skin62, Skin72, Skin82,
    SuperTimeS = 20, SuperTimeG, SuperTimeP,
    DamageB = 23, DamageS, DamageG, DamageP,
    PowerUpB = 27, PowerUpS, PowerUpG, PowerUpP,
    AilenSlowDownB = 31, AilenSlowDownS, AilenSlowDownG, AilenSlowDownP,
    AilenBulletSpeedB = 35, AilenBulletSpeedS, AilenBulletSpeedG, AilenBulletSpeedP,
    ShiledTimeB = 39, ShiledTimeS, ShiledTimeG, ShiledTimeP,
    BombDamageB = 43, BombDamageS, BombDamageG, BombDamageP,
    DroneLifeTimeB = 47, DroneLifeTimeS, DroneLifeTimeG, DroneLifeTimeP,
    QuestItemB = 51, QuestItemS, QuestItemG, QuestItemP,
    LuckyShipB = 55, LuckyShipS, LuckyShipG, LuckyShipP,
    WingHalloween = 59, WingAngle, WingHawk, WingCanival,
    Skin11 = 63,
};

// What a ClanMarket value is: its stored key and the level or flag it sets.
struct ClanGoods {
    enum class Kind { None, Gold, Crystal, Skin, Card, Wing } kind = Kind::None;
    std::string key;  // a skin's or card's encoded key
    int level = 0;    // a card's tier, a wing's index
};
ClanGoods GoodsOf(ClanMarket id);
// The goods are owned already (a sold-out slot).
bool OwnedClanGoods(ClanMarket id);

// One item slot of a shop page.
class ExchangeIteClan : public engine::Component {
public:
    engine::GameObject* inActice = nullptr;
    engine::Text* txtPrice = nullptr;
    engine::Button* btnBuy = nullptr;
    int price = 0;
    ClanMarket typePack = ClanMarket::Gold500;

    void OnEnable() override;
    void Check();
    void ConfirmBuy();
    void ExchangeItem();
    void CallBackSuccess(bool success);
};

class PopupShop : public engine::Component {
public:
    static PopupShop* Instance() { return instance_.get(); }
    // The clan home's shop button: the re-draws left are read, then the shop shows.
    static void Open();
    // Adds the popup (hidden) to the clan home under `parent`.
    static void Build(engine::GameObject& parent);

    void Start() override;
    void Show();
    void ClickBtn(TypeMarket type);
    void Purchase(ClanMarket idPack, int price, std::function<void(bool)> resultDone);
    void AddItem();

    std::array<engine::GameObject*, 4> ListMarket{};
    engine::Text* txtMyClanGold = nullptr;
    SpecialPackClanMarketManager* special = nullptr;
    std::vector<ExchangeIteClan*> slots;
    ClanMarket idPackPurchase = ClanMarket::Gold500;
    std::function<void(bool)> resultDone;

private:
    static inline engine::Ref<PopupShop> instance_;
};
