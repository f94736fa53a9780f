// The currency bar in the screens that show it: the level select's, the round's (which slides
// down while the round is out of play and back up when it resumes, but stays put in the
// tutorial) and its crystal button's sale look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "GameLoop.h"
#include "RunHelpers.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTap.h"
#include "engine/ui/RectTransform.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "player/Player.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"

namespace {

constexpr const char* kRoundBar = "UIGameplay/HUD/TopBar(Clone)";

TEST(TopBar, TheRoundsBarSlidesDownWhenTheRoundEndsAndBackUpWhenARevivePlaysOn) {
    RunOptions o;
    o.prefsPath = TempProfile("bar_slide");
    o.scene = "Level";
    o.pilot = false;
    o.seconds = 60;
    int phase = 0, wait = 0, hits = 0;
    float placed = 0;
    o.beforeStep = [&] {
        if (engine::Time::frameCount() == 0) {
            // A player past level 10 with a weekly quest running, and gold for a revive.
            DecodeData::Set(GAMESTATE::LEVEL, 11);
            ItemManager::isQuestAvaiable = true;
            GoldInapp::UpdateGold(1000000, CollectGold::Campaign);
            // Level 1, as picked on the level select.
            GameManager::levelScene = 1;
        }
        if (engine::SceneManager::GetActiveScene().name != "Level" || (phase == 0 && !RoundUnderWay())) return;
        if (++wait < 30) return;
        wait = 0;
        engine::GameObject* barObj = engine::GameObject::Find(kRoundBar);
        ASSERT_TRUE(barObj);
        GoldInapp* bar = barObj->GetComponent<GoldInapp>();
        engine::GameObject* quest = UIGameplay::instance->uiQuest.get();
        ASSERT_TRUE(quest);
        const float y = engine::RectTransform::Of(barObj)->anchoredPosition().y;
        const auto tapFirst = [](std::initializer_list<const char*> paths) {
            for (const char* path : paths) {
                engine::GameObject* g = engine::GameObject::Find(path);
                if (g && g->activeInHierarchy() && engine::Tap(g)) return true;
            }
            return false;
        };
        switch (phase++) {
            case 0:
                // In play the bar rests where the screen puts it, with the quest's progress.
                EXPECT_FALSE(bar->move);
                EXPECT_TRUE(quest->activeSelf());
                placed = y;
                [[fallthrough]];
            case 1:
                // The ship is hit until its lives are gone: the round leaves play and offers a revive.
                if (GameManager::state == GameManager::State::Playing && hits++ < 40) {
                    phase = 1;
                    Player::Instance->Die();
                    break;
                }
                break;
            case 2:
                EXPECT_EQ(GameManager::state, GameManager::State::GameOver);
                EXPECT_TRUE(bar->move);
                EXPECT_TRUE(bar->anim->GetCurrentAnimatorStateInfo(0).IsName("TopBarDown"));
                EXPECT_FLOAT_EQ(y, placed - GoldInapp::kSlideDown);
                EXPECT_FALSE(quest->activeSelf()) << "the quest progress hides while the bar is down";
                EXPECT_TRUE(tapFirst({"[PopupManager]/Popups/UISaveMe(Clone)/Frame/BtnRelifeFree",
                                      "[PopupManager]/Popups/UISaveMe(Clone)/Frame/BtnRelifeGold"}));
                break;
            case 3:
                EXPECT_TRUE(tapFirst({"[PopupManager]/Popups/DialogPauseAds(Clone)/BtnResume"}));
                break;
            case 4:
                break;  // the ship comes back
            default:
                if (GameManager::state != GameManager::State::Playing && phase < 14) return;
                EXPECT_EQ(GameManager::state, GameManager::State::Playing);
                EXPECT_FALSE(bar->move);
                EXPECT_TRUE(bar->anim->GetCurrentAnimatorStateInfo(0).IsName("TopBarUp"));
                EXPECT_FLOAT_EQ(y, placed);
                EXPECT_TRUE(quest->activeSelf()) << "the quest progress is back with play";
                engine::Application::Quit();
        }
    };
    EXPECT_EQ(RunGame(o), 0);
    EXPECT_GE(phase, 6);
}

// The first run starts with the tutorial round: its frame shows the round's balances, and the
// bar stays where it is when the tutorial pauses.
TEST(TopBar, TheTutorialRoundDrawsItsHudAndKeepsTheBarInPlace) {
    RunOptions o;
    o.prefsPath = TempProfile("bar_tutorial");
    o.pilot = false;
    o.seconds = 60;
    bool checked = false;
    int inRound = 0;
    o.beforeStep = [&] {
        if (checked || !UIGameplay::instance || !GameContext::Instance()->isTutorial) return;
        if (++inRound < 300) return;
        checked = true;
        engine::GameObject* barObj = engine::GameObject::Find(kRoundBar);
        ASSERT_TRUE(barObj);
        GoldInapp* bar = barObj->GetComponent<GoldInapp>();
        EXPECT_FALSE(bar->move);
        auto image = engine::sdl::OffscreenImage::Create(engine::Screen::width(), engine::Screen::height());
        ASSERT_TRUE(image);
        engine::FrameDrawer drawer;
        image->Draw(drawer);
        // The bar's two shop buttons are drawn (their faces and currency icons) over the round.
        int drawn = 0;
        for (const auto& t : drawer.Touchables()) {
            if (t.object != bar->btnGold->gameObject() && t.object != bar->btnCrystal->gameObject()) continue;
            const int x = static_cast<int>(t.bounds.x + t.bounds.width / 2);
            const int py = engine::Screen::height() - 1 - static_cast<int>(t.bounds.y + t.bounds.height / 2);
            EXPECT_NE(image->PixelAt(x, py), 0x000000FFu) << t.object->name();
            ++drawn;
        }
        EXPECT_EQ(drawn, 2);
        engine::Application::Quit();
    };
    EXPECT_EQ(RunGame(o), 0);
    EXPECT_TRUE(checked) << "the tutorial round never came";
}

TEST(TopBar, TheLevelSelectsBarWearsTheSaleLookOnlyWhileTheCrystalSaleRuns) {
    RunOptions o;
    o.prefsPath = TempProfile("bar_sale");
    o.scene = "ChoseLevel";
    o.pilot = false;
    o.seconds = 10;
    bool checked = false;
    o.beforeStep = [&] {
        if (checked || engine::Time::frameCount() < 60) return;
        checked = true;
        engine::GameObject* barObj = engine::GameObject::Find("ChooseLevel/TopBar(Clone)");
        ASSERT_TRUE(barObj);
        GoldInapp* bar = barObj->GetComponent<GoldInapp>();
        auto* look = bar->btnCrystal->gameObject()->GetComponent<engine::Image>();
        engine::Prefs::SetInt(stored_keys::ITEM_SALE, 12);
        GoldInapp::ActiveSpriteSale();
        EXPECT_TRUE(bar->labelCrystalSale->activeSelf());
        EXPECT_EQ(look->spriteName(), bar->sprCrystalSale);
        // The sale ends: the look comes off.
        engine::Prefs::SetInt(stored_keys::ITEM_SALE, 0);
        GoldInapp::ActiveSpriteSale();
        EXPECT_FALSE(bar->labelCrystalSale->activeSelf());
        EXPECT_EQ(look->spriteName(), bar->sprCrystal);
        engine::Application::Quit();
    };
    EXPECT_EQ(RunGame(o), 0);
    EXPECT_TRUE(checked);
}

}  // namespace
