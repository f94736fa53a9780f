// The currency bar's crystal button wears the sale look only while a crystal sale runs.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "hangar/HangarTest.h"
#include "profile/GoldInapp.h"

namespace {

class CurrencyBarTest : public HangarTest {};

TEST_F(CurrencyBarTest, SaleLookFollowsTheRunningSale) {
    struct Case {
        const char* name;
        bool bestSale;
        int pack, itemSale;
        bool saleLook;
    };
    const Case cases[] = {
        {"best-sale pack 7", true, 7, 0, true},
        {"best-sale pack 2 is no crystal sale", true, 2, 0, false},
        {"the crystal sale pack", false, 0, 12, true},
        {"another sale pack", false, 0, 5, false},
        {"no sale", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bar = engine::GameObject::Create("Bar")->AddComponent<GoldInapp>();
        // The bar still wears the look of an earlier sale.
        bar->saleCrystalShown = true;
        GAMESTATE::isBestSale = c.bestSale;
        ItemManager::packBestSaling = c.pack;
        engine::Prefs::SetInt("ItemSale", c.itemSale);
        GoldInapp::ActiveSpriteSale();
        EXPECT_EQ(bar->saleCrystalShown, c.saleLook);
        engine::DestroyImmediate(bar->gameObject());
    }
    GAMESTATE::isBestSale = false;
    ItemManager::packBestSaling = 0;
}

}  // namespace
