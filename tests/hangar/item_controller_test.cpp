// The stock panel: a press buys one unit at its price when the gold covers it, and the labels
// follow the counts.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "framework/backkey/EventClickButton.h"
#include "hangar/HangarTest.h"
#include "hangar/ItemController.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"

namespace {

class ItemControllerTest : public HangarTest {
protected:
    void SetUp() override {
        HangarTest::SetUp();
        auto* root = engine::GameObject::Create("Stock");
        panel = root->AddComponent<ItemController>();
        auto button = [root](const char* name) {
            return engine::Ref<EventClickButton>(engine::GameObject::Create(name, root->transform())->AddComponent<EventClickButton>());
        };
        auto label = [root](const char* name) {
            return engine::Ref<engine::Text>(engine::GameObject::Create(name, root->transform())->AddComponent<engine::Text>());
        };
        panel->btnPower = button("BtnPower");
        panel->btnShied = button("BtnShied");
        panel->btnSpaceship[5] = button("BtnSpaceship7");
        panel->power = label("Power");
        panel->spaceShip[5] = label("SpaceShip7");
        StepFrames(1);
    }
    static void Press(const engine::Ref<EventClickButton>& b) {
        engine::PointerEventData data;
        b->OnPointerClick(data);
    }
    static void SetGold(int g) {
        GoldInapp::UpdateGold(-GoldInapp::gold, SpendGold::ItemInGame);
        GoldInapp::UpdateGold(g, CollectGold::Campaign);
    }
    ItemController* panel = nullptr;
};

TEST_F(ItemControllerTest, APressBuysOneWhenTheGoldCoversIt) {
    struct Case { int gold; bool bought; };
    for (const Case c : {Case{999, false}, Case{1000, true}}) {
        SCOPED_TRACE(c.gold);
        SetGold(c.gold);
        const int before = ItemManager::numPower;
        Press(panel->btnPower);
        EXPECT_EQ(ItemManager::numPower, before + (c.bought ? 1 : 0));
        EXPECT_EQ(GoldInapp::gold, c.bought ? 0 : 999);
        EXPECT_EQ(panel->power->text(), "X" + std::to_string(ItemManager::numPower));
    }
    ItemManager::numPower = 0;
    ItemManager::UpdateNumPower(true);
    EXPECT_EQ(ItemManager::numPower, 1) << "the count is stored";
}

TEST_F(ItemControllerTest, ShipUsesAreStoredPerShip) {
    engine::Prefs::SetInt("NumSpaceship7", 1);
    SetGold(8000);
    Press(panel->btnSpaceship[5]);
    Press(panel->btnSpaceship[5]);
    Press(panel->btnSpaceship[5]);  // the gold is spent
    EXPECT_EQ(GoldInapp::gold, 0);
    EXPECT_EQ(engine::Prefs::GetInt("NumSpaceship7", 0), 3);
    EXPECT_EQ(panel->spaceShip[5]->text(), "X3");

    SetGold(3000);
    const int shields = ItemManager::numShield;
    Press(panel->btnShied);
    EXPECT_EQ(ItemManager::numShield, shields + 1);
    EXPECT_EQ(GoldInapp::gold, 0);
}

}  // namespace
