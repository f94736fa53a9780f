// The clan home's shop against the real in-process server: the market page's draw kept on the
// device and renewed after 10 hours, the paid re-draw priced by the re-draws the server has left
// and paid only once the server has granted it, a clan-gold pack paid only after the server has
// credited it, and the shop's goods granted only after the server has taken the member's clan
// gold. The back key closes the shop.
#include <gtest/gtest.h>

#include "ClanTestSupport.h"
#include "clans/ClanHomeManager.h"
#include "clans/ClanShop.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/time/TimeFromToGoogle.h"
#include "liveops/UIRewardAll.h"
#include "profile/DecodeData.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "scenes/GameRegistry.h"
#include "server/clans/ClanMarket.h"
#include "support/StoreQuery.h"
#include "clans/ClanActivities.h"

namespace {

using clantest::Exec;

class ClanShopTest : public clantest::ClanGameTest {
protected:
    void SetUp() override {
        ClanGameTest::SetUp();
        scenes::RegisterGame();
        clantest::LeadMoons(server->store(), 100);
        ClanHomeManager::BuildScene();
        StepFrames(1);
        Settle();
        home = ClanHomeManager::Existing();
    }
    PopupShop* OpenShop() {
        PopupShop::Open();
        Settle();
        StepFrames(30);
        PopupShop* shop = PopupShop::Instance();
        return shop && shop->gameObject()->activeSelf() ? shop : nullptr;
    }
    void CloseMessage() {
        StepFrames(30);
        if (DialogConfirm* d = DialogConfirm::Current(); d && d->IsShowed()) d->Hide();
        StepFrames(30);
    }
    // Another device of the same player spends re-draws (the count on screen is then stale).
    void RerollElsewhere(int times) {
        for (int i = 0; i < times; ++i) {
            PeyroRequestBehaviour::mResetClanMarket->Request([](int) {}, [](const std::string&) {});
            Settle();
        }
    }
    int64_t ClanGold() { return testsupport::QueryInt(server->store(), "SELECT clan_gold FROM clans WHERE id = 6"); }
    ClanHomeManager* home = nullptr;
};

TEST_F(ClanShopTest, TheMarketDrawIsKeptRedrawnAfterTenHoursAndAPaidRedrawCostsOnlyWhatTheServerGranted) {
    ASSERT_NE(home, nullptr);
    PopupShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(GAMESTATE::resetClanMarketRemain, server::clans::kMarketRerollsPerDay);
    SpecialPackClanMarketManager* market = shop->special;
    ASSERT_TRUE(market->gameObject()->activeInHierarchy());
    const std::string stored = engine::Prefs::GetString(stored_keys::TIME_POINT_CLAN_MARKET, "");
    ASSERT_FALSE(stored.empty()) << "the first opening draws and stores the next draw's moment";
    EXPECT_NEAR((market->TimePoint - TimeFromToGoogle::Instance()->TimeGoogle()).TotalSeconds(), 36000.0, 2.0);
    EXPECT_EQ(market->txtPriceReset->text(), "10");
    const int type3 = engine::Prefs::GetInt(PackMarketClan::TypeKey(3), -1);
    const int price3 = engine::Prefs::GetInt(PackMarketClan::PriceKey(3), -1);
    EXPECT_GE(price3, 1) << "the third family never offers price column 0";

    // Closed and opened again within the 10 hours: the same draw.
    home->BackAction();
    EXPECT_FALSE(shop->gameObject()->activeSelf()) << "the back key closes the shop";
    ASSERT_EQ(OpenShop(), shop);
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::TIME_POINT_CLAN_MARKET, ""), stored);
    EXPECT_EQ(market->packs[2]->currentType, type3);
    EXPECT_EQ(market->packs[2]->currentPrice, PackMarketClan::indexPack3[static_cast<size_t>(type3)][static_cast<size_t>(price3)]);

    // A paid re-draw the server grants: 10 crystals, a fresh draw, the next one priced 20.
    GoldInapp::UpdateCrystal(100 - GoldInapp::crystal, CollectCrystal::IAP);
    engine::Prefs::SetInt(PackMarketClan::BoughtKey(1), 1);
    market->ClickResetpack();
    Settle();
    StepFrames(30);
    EXPECT_EQ(GoldInapp::crystal, 90);
    EXPECT_EQ(GAMESTATE::resetClanMarketRemain, 2);
    EXPECT_EQ(market->txtPriceReset->text(), "20");
    EXPECT_FALSE(market->packs[0]->bought()) << "every pack can be bought again";

    // The other re-draws were spent elsewhere: the server refuses and no crystal is taken.
    RerollElsewhere(2);
    market->ClickResetpack();
    Settle();
    EXPECT_EQ(GoldInapp::crystal, 90) << "a refused re-draw costs nothing";
    EXPECT_EQ(GAMESTATE::resetClanMarketRemain, 2) << "the count shown stays as last reported";
    CloseMessage();

    // Ten hours on: a new draw on opening, with the moment moved on.
    home->BackAction();
    TimeFromToGoogle::GoogleTimeGMT = TimeFromToGoogle::GoogleTimeGMT + TimeSpan::FromWholeSeconds(10 * 3600 + 5);
    ASSERT_EQ(OpenShop(), shop);
    EXPECT_NE(engine::Prefs::GetString(stored_keys::TIME_POINT_CLAN_MARKET, ""), stored);
    EXPECT_GT((market->TimePoint - TimeFromToGoogle::Instance()->TimeGoogle()).TotalSeconds(), 35990.0);
    EXPECT_FALSE(market->Reset->interactable()) << "none left: the button cannot be pressed";
    EXPECT_FALSE(market->txtPriceReset->gameObject()->activeSelf());
}

TEST_F(ClanShopTest, AClanGoldPackIsPaidOnlyAfterTheServerCreditedIt) {
    PopupShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    PackMarketClan* pack = shop->special->packs[2];
    // This draw's third pack: 10 clan gold for 1 crystal.
    engine::Prefs::SetInt(PackMarketClan::TypeKey(3), static_cast<int>(MarketPack3::ClanGold10Crystal));
    engine::Prefs::SetInt(PackMarketClan::PriceKey(3), 1);
    pack->InitPack(false);
    ASSERT_EQ(pack->currentPrice, 1);
    ASSERT_EQ(pack->typeMoney, TypeMoney::Crystal);
    GoldInapp::UpdateCrystal(1 - GoldInapp::crystal, CollectCrystal::IAP);
    const int32_t clanGold = GAMESTATE::clanInfo.clanGold;
    pack->Buy();
    EXPECT_EQ(GoldInapp::crystal, 1) << "nothing is paid while the server answers";
    Settle();
    StepFrames(30);
    EXPECT_EQ(GoldInapp::crystal, 0);
    EXPECT_EQ(GAMESTATE::clanInfo.clanGold, clanGold + 10);
    EXPECT_EQ(ClanGold(), 10);
    EXPECT_TRUE(pack->bought());
    EXPECT_TRUE(pack->CanNotBuy->activeSelf());
    pack->Buy();
    Settle();
    EXPECT_EQ(ClanGold(), 10) << "one purchase per draw";

    // The day's clan-gold packs are used up: the server refuses, nothing is paid, the pack stays.
    Exec(server->store(), "UPDATE clan_market_days SET gold_buys = 99 WHERE player_id = 'PLAYERAAAA'");
    engine::Prefs::SetInt(PackMarketClan::BoughtKey(3), 0);
    pack->InitPack(false);
    GoldInapp::UpdateCrystal(5, CollectCrystal::IAP);
    pack->Buy();
    Settle();
    EXPECT_EQ(GoldInapp::crystal, 5);
    EXPECT_EQ(ClanGold(), 10);
    EXPECT_FALSE(pack->bought());
    CloseMessage();
}

TEST_F(ClanShopTest, TheShopGrantsItsGoodsOnlyAfterTheServerTookTheMembersClanGold) {
    PopupShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->ClickBtn(TypeMarket::Card);
    ExchangeIteClan* damageS = nullptr;
    ExchangeIteClan* superTimeS = nullptr;
    for (ExchangeIteClan* slot : shop->slots) {
        if (slot->typePack == ClanMarket::DamageS) damageS = slot;
        if (slot->typePack == ClanMarket::SuperTimeS) superTimeS = slot;
    }
    ASSERT_TRUE(damageS && superTimeS);
    EXPECT_TRUE(damageS->gameObject()->activeInHierarchy());
    DecodeData::Set(GAMESTATE::CARD_SUPER_TIME, 3);
    superTimeS->Check();
    EXPECT_TRUE(superTimeS->inActice->activeSelf()) << "a tier at or below the player's level shows sold out";

    damageS->ExchangeItem();
    Settle();
    StepFrames(30);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::CARD_DAMAGE, 0), 2);
    EXPECT_EQ(GAMESTATE::memberInfo.gold, 100 - damageS->price);
    EXPECT_EQ(testsupport::QueryInt(server->store(), "SELECT gold FROM clan_members WHERE player_id = 'PLAYERAAAA'"), 100 - damageS->price);
    EXPECT_TRUE(damageS->inActice->activeSelf());
    CloseMessage();

    // A higher card is never lowered, though the clan gold is spent.
    shop->Purchase(ClanMarket::SuperTimeS, 10, nullptr);
    Settle();
    EXPECT_EQ(DecodeData::Get(GAMESTATE::CARD_SUPER_TIME, 0), 3);
    CloseMessage();

    // More than the member holds: refused, nothing granted, nothing spent.
    const int gold = GAMESTATE::memberInfo.gold;
    const int crystals = GoldInapp::crystal;
    std::optional<bool> done;
    shop->Purchase(ClanMarket::Crystal1, gold + 1, [&](bool ok) { done = ok; });
    Settle();
    EXPECT_FALSE(done.has_value());
    EXPECT_EQ(GoldInapp::crystal, crystals);
    EXPECT_EQ(GAMESTATE::memberInfo.gold, gold);
    CloseMessage();

    // A wing is owned and worn at once; gold can be bought again and again.
    shop->Purchase(ClanMarket::WingHawk, 1, nullptr);
    Settle();
    EXPECT_EQ(ItemManager::GetSuperWing(4), 1);
    EXPECT_EQ(ItemManager::GetSuperWingUsing(), 4);
    CloseMessage();
    const int before = GoldInapp::gold;
    for (int i = 0; i < 2; ++i) {
        shop->Purchase(ClanMarket::Gold500, 1, nullptr);
        Settle();
        CloseMessage();
    }
    EXPECT_EQ(GoldInapp::gold, before + 1000);
}

// A pack's face is the picture of what it grants (the reward popup's picture of the same goods),
// its amount under it and its price after the currency it is paid in; the count-down says what
// it counts down to. Faces once showed the pack's raw table numbers ("3:5") and prices no coin.
TEST_F(ClanShopTest, EachPackShowsWhatItGrantsAndItsPriceItsCurrency) {
    PopupShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    SpecialPackClanMarketManager* market = shop->special;
    struct Face {
        int family, type;
        const char* picture;
        const char* amount;
        bool crystals;
    };
    const Face faces[] = {
        {1, static_cast<int>(MarketPack1::SpaceShip4), "IconShip4", "x4", false},
        {1, static_cast<int>(MarketPack1::SpaceShip10), "IconShip10", "x1", false},
        {2, static_cast<int>(MarketPack2::Heart), "IconHeart", "x2", false},
        {2, static_cast<int>(MarketPack2::Shield), "IconLucky5", "x3", false},
        {3, static_cast<int>(MarketPack3::EpicChest), "IconLucky3", "1", true},
        {3, static_cast<int>(MarketPack3::DroneTicket), "IconTicket", "2", true},
        {3, static_cast<int>(MarketPack3::Crystal2), "IconCrystal", "2", false},
        {3, static_cast<int>(MarketPack3::ClanGold15Gold), "IconGold", "15", false},
        {3, static_cast<int>(MarketPack3::ClanGold5Crystal), "IconGold", "5", true},
    };
    for (const Face& f : faces) {
        PackMarketClan* pack = market->packs[static_cast<size_t>(f.family - 1)];
        engine::Prefs::SetInt(PackMarketClan::TypeKey(f.family), f.type);
        engine::Prefs::SetInt(PackMarketClan::PriceKey(f.family), f.family == 3 ? 1 : 0);
        pack->InitPack(false);
        const std::string what = std::to_string(f.family) + ":" + std::to_string(f.type);
        EXPECT_EQ(pack->type->spriteName(), f.picture) << what;
        EXPECT_EQ(pack->type->spriteName(), UIRewardAll::KindSprite(PackMarketClan::RewardKindOf(f.family, f.type))) << what;
        EXPECT_EQ(pack->value->text(), f.amount) << what;
        ASSERT_TRUE(pack->typePrice) << what;
        engine::Transform* gold = pack->typePrice->transform()->Find("Gold");
        engine::Transform* crystal = pack->typePrice->transform()->Find("Crystal");
        ASSERT_TRUE(gold && crystal) << what;
        EXPECT_EQ(gold->gameObject()->activeSelf(), !f.crystals) << what;
        EXPECT_EQ(crystal->gameObject()->activeSelf(), f.crystals) << what;
    }
    EXPECT_EQ(PackMarketClan::RewardKindOf(1, 7), -1) << "a type past its table grants nothing and shows nothing";
    EXPECT_EQ(PackMarketClan::RewardKindOf(3, -1), -1);
    StepFrames(2);
    const std::string countdown = market->txtTimeCountDown->text();
    EXPECT_NE(countdown.find(':'), std::string::npos) << countdown;
    EXPECT_NE(countdown, countdown.substr(countdown.find(':') - 2)) << "the time left comes with its words: " << countdown;
}

TEST(ClanMarketTables, TheRedrawPriceFollowsTheRedrawsLeftAndTheThirdFamilysCurrencyItsType) {
    struct Price {
        int remain, crystals;
    };
    for (const Price p : {Price{0, 0}, Price{1, 40}, Price{2, 20}, Price{3, 10}, Price{7, 10}}) {
        EXPECT_EQ(SpecialPackClanMarketManager::ResetPrice(p.remain), p.crystals) << p.remain;
    }
    for (int t = 0; t < 12; ++t) {
        EXPECT_EQ(PackMarketClan::CheckTypeMoney(t), (t >= 3 && t <= 8) ? TypeMoney::Gold : TypeMoney::Crystal) << t;
    }
    struct Goods {
        ClanMarket id;
        ClanGoods::Kind kind;
        std::string key;
        int level;
    };
    using K = ClanGoods::Kind;
    const Goods goods[] = {
        {ClanMarket::Skin12, K::Skin, GAMESTATE::SKIN + "12", 1},
        {ClanMarket::Skin82, K::Skin, GAMESTATE::SKIN + "82", 1},
        {ClanMarket::Skin11, K::Skin, GAMESTATE::SKIN + "11", 1},
        {ClanMarket::SuperTimeS, K::Card, GAMESTATE::CARD_SUPER_TIME, 2},
        {ClanMarket::SuperTimeP, K::Card, GAMESTATE::CARD_SUPER_TIME, 4},
        {ClanMarket::AilenBulletSpeedG, K::Card, GAMESTATE::CARD_SLOW_BULLET, 3},
        {ClanMarket::LuckyShipP, K::Card, GAMESTATE::CARD_LUCKY_SHIP, 4},
        {ClanMarket::WingHalloween, K::Wing, "", 2},
        {ClanMarket::WingCanival, K::Wing, "", 5},
    };
    for (const Goods& g : goods) {
        const ClanGoods got = GoodsOf(g.id);
        EXPECT_EQ(got.kind, g.kind) << static_cast<int>(g.id);
        EXPECT_EQ(got.key, g.key) << static_cast<int>(g.id);
        EXPECT_EQ(got.level, g.level) << static_cast<int>(g.id);
    }
    EXPECT_EQ(GoodsOf(static_cast<ClanMarket>(64)).kind, K::None);
}

}  // namespace
