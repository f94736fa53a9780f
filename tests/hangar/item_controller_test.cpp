// The stock panel of the sprite scenes, played on a template of its own (the game leaves the
// scene that carries it to data): a tap on a buy button buys one unit at its price when the gold
// covers it, and the drawn counts follow.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/backkey/EventClickButton.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/screenkit/ScreenKit.h"
#include "hangar/DrawnFrame.h"
#include "hangar/HangarTest.h"
#include "hangar/ItemController.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "support/UiDriver.h"

namespace {

// Registration and Instantiate both use this name, so they find the same builder.
constexpr const char* kStockTemplate = "Test/StockPanel";

// The panel as a scene would carry it: eleven collider buttons in two rows, each with its count.
void BuildStockPanel(engine::GameObject& root) {
    VASKPlugins::AddScreenCanvas(root, 0);
    auto* panel = root.AddComponent<ItemController>();
    int slot = 0;
    // Makes one button with its count label. The label goes back through the reference parameter
    // and the button as the result, so one call fills both fields of the panel. Each call moves on
    // to the next slot, so the order of the calls sets the layout.
    auto button = [&](const std::string& name, engine::Ref<engine::Text>& label) {
        engine::GameObject* b = VASKPlugins::AddUiChild(root, name, {180, 160});
        // Five slots to a row, using the remainder for the column and whole division for the row:
        // slot 7 is column 2 of row 1, at x -400 + 400 = 0 and y 300 - 240 = 60.
        screenkit::Place(b, {-400.0f + 200.0f * static_cast<float>(slot % 5), 300.0f - 240.0f * static_cast<float>(slot / 5)},
                         {180, 160});
        ++slot;
        b->AddComponent<engine::Image>();
        label = VASKPlugins::AddText(*b, "Count", {160, 60});
        return engine::Ref<EventClickButton>(b->AddComponent<EventClickButton>());
    };
    panel->btnPower = button("BtnPower", panel->power);
    panel->btnSuper = button("BtnSuper", panel->super);
    panel->btnHeath = button("BtnHeath", panel->heath);
    panel->btnBoom = button("BtnBoom", panel->boom);
    panel->btnShied = button("BtnShied", panel->shied);
    for (int i = 0; i < ItemController::kShips; ++i) {
        const size_t k = static_cast<size_t>(i);
        // Array places count from 0 but names carry the ship number, so kFirstShip is added; the
        // tests find the buttons by these names.
        panel->btnSpaceship[k] = button("BtnSpaceship" + std::to_string(ItemController::kFirstShip + i), panel->spaceShip[k]);
    }
}

class ItemControllerTest : public HangarTest {
protected:
    // The order matters: the item manager is up before the panel that shows its counts, and the
    // template is registered before it is instantiated.
    void SetUp() override {
        HangarTest::SetUp();
        ItemManager::Instance();
        StepFrames(1);
        engine::Resources::RegisterTemplate(kStockTemplate, BuildStockPanel);
        root = engine::Instantiate(kStockTemplate);
        ASSERT_NE(root, nullptr);
        StepFrames(1);
    }
    bool Press(const char* button) { return testsupport::Tap(root->transform()->Find(button)->gameObject()); }
    std::string CountDrawn(const char* button) {
        const auto texts = drawn::Frame::Now().Texts(root->transform()->Find(button)->gameObject());
        return texts.empty() ? "<nothing drawn>" : texts.front();
    }
    // UpdateGold takes a change, not a total, so the balance is first brought to 0 and then raised
    // to g.
    static void SetGold(int g) {
        GoldInapp::UpdateGold(-GoldInapp::gold, SpendGold::ItemInGame);
        GoldInapp::UpdateGold(g, CollectGold::Campaign);
    }
    engine::GameObject* root = nullptr;
};

TEST_F(ItemControllerTest, ATapBuysOneAtItsPriceWhenTheGoldCoversIt) {
    struct Case { const char* button; int price; int* count; };
    const Case cases[] = {{"BtnPower", 1000, &ItemManager::numPower}, {"BtnSuper", 2000, &ItemManager::numSuper},
                          {"BtnHeath", 5000, &ItemManager::numLife},  {"BtnBoom", 4000, &ItemManager::numBoom},
                          {"BtnShied", 3000, &ItemManager::numShield}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const int before = *c.count;
        // One below the price, then exactly the price: together they show that a balance equal to
        // the price is enough.
        SetGold(c.price - 1);
        ASSERT_TRUE(Press(c.button));
        EXPECT_EQ(*c.count, before) << "one gold short buys nothing";
        EXPECT_EQ(GoldInapp::gold, c.price - 1);
        SetGold(c.price);
        ASSERT_TRUE(Press(c.button));
        EXPECT_EQ(*c.count, before + 1);
        EXPECT_EQ(GoldInapp::gold, 0);
        EXPECT_EQ(CountDrawn(c.button), "X" + std::to_string(before + 1));
    }
    // The counts are stored, not only held.
    const int power = ItemManager::numPower;
    // Spoils the value in memory, so that the right count can only come back from the store when
    // UpdateNumPower reads it.
    ItemManager::numPower = -5;
    ItemManager::UpdateNumPower(true);
    EXPECT_EQ(ItemManager::numPower, power);
}

TEST_F(ItemControllerTest, ShipUsesAreStoredPerShipAtEachShipsPrice) {
    struct Case { int ship; int price; };
    const Case cases[] = {{2, 500}, {3, 1000}, {4, 1500}, {5, 2000}, {6, 3000}, {7, 4000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ship);
        const std::string key = "NumSpaceship" + std::to_string(c.ship);
        const std::string button = "BtnSpaceship" + std::to_string(c.ship);
        engine::Prefs::SetInt(key, 1);
        // Gold for exactly two uses: the stored count goes from 1 to 3, and the third tap changes
        // neither the gold nor the count.
        SetGold(2 * c.price);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press(button.c_str()));  // the third finds no gold
        EXPECT_EQ(GoldInapp::gold, 0);
        EXPECT_EQ(engine::Prefs::GetInt(key, 0), 3);
        EXPECT_EQ(CountDrawn(button.c_str()), "X3");
    }
}

}  // namespace
