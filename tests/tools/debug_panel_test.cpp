// The developer overlay's panel on a real round: it opens and closes, its halves follow the scene,
// its controls change the live ship and round as they say (pressed through the interface driver),
// its displays follow the ship, and the stored settings reach the next round's first frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bosses/autopilot/MGPlayerAI.h"
#include "enemies/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/SceneNames.h"
#include "framework/GameContext.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "support/DrawnFrame.h"
#include "support/UiDriver.h"
#include "bosses/MGBossController.h"
#include "engine/Transform.h"
#include "tools/MGDebugHotkey.h"

namespace {

namespace k = stored_keys;
using engine::GameObject;
using testsupport::Click;
using testsupport::Drag;
using testsupport::SetToggle;

// A choice in a drop-down list, as a touch on one of its open entries would make it.
bool Choose(engine::Dropdown* dd, int index) {
    // Refuses where a finger could not reach the list, so a choice on a closed panel fails the
    // test instead of slipping past the interface.
    if (!dd || !engine::CanTouch(dd->gameObject()) || !dd->IsInteractable()) return false;
    dd->SetValue(index);
    return true;
}

// Each test starts with the switch on, a fixed profile and a live overlay in the overlay member.
// Tests that replace the overlay destroy the old one first.
class DebugPanel : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!dev_tools::BuiltIn()) GTEST_SKIP() << "a build without developer tools";
        saved_ = dev_tools::SwitchOn();
        // Must come before Create, which returns null while the switch is off.
        dev_tools::SetSwitch(true);
        scenes::RegisterGame();
        // These values are static and survive from earlier tests; they fix which round the Level
        // scene loads.
        GameContext::Instance()->isTutorial = false;
        GameManager::levelScene = 1;
        GameManager::state = GameManager::State::StartGame;
        DecodeData::Set(GAMESTATE::LEVEL, 1);
        overlay = MGDebugHotkey::Create();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use overlay
        // without checking it.
        ASSERT_NE(overlay, nullptr);
    }
    void TearDown() override {
        dev_tools::SetSwitch(saved_);
        engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
    // The real campaign round, in play with its ship.
    PlayerController* PlayingLevel() {
        // EXPECT is used because gtest's ASSERT macros return without a value and so do not
        // compile in a function that returns one.
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kLevel));
        // Waits for the state and for both ship objects, since the tests read all three. The limit
        // of 1200 frames turns a round that never starts into a failure instead of a hang.
        const bool ready = StepUntil(
            [] { return GameManager::state == GameManager::State::Playing && PlayerController::Instance && Player::Instance; },
            60 * 20);
        EXPECT_TRUE(ready) << "the round never came into play";
        StepFrames(2);
        // May be null when the round did not come up, so callers assert on it before use.
        return PlayerController::Instance.get();
    }
    MGDebugHotkey* overlay = nullptr;
    bool saved_ = false;
};

TEST_F(DebugPanel, OpensFromItsCornerButtonTakesTouchesOnlyWhileShownAndCloses) {
    StepFrames(1);
    ASSERT_TRUE(overlay->btnOpen && overlay->btnClose);
    EXPECT_FALSE(overlay->shown()) << "the panel starts closed, out of the game's way";
    EXPECT_FLOAT_EQ(overlay->cg->alpha(), 0.0f);
    EXPECT_FALSE(engine::CanTouch(overlay->btnClose->gameObject())) << "a closed panel takes no touch";
    // This button lies inside the closed panel, so the driver must refuse the click and load
    // nothing.
    EXPECT_FALSE(Click(overlay->btnLoadBoss.get()));

    ASSERT_TRUE(Click(overlay->btnOpen.get()));
    EXPECT_TRUE(overlay->shown());
    EXPECT_FLOAT_EQ(overlay->cg->alpha(), 0.7f);
    EXPECT_TRUE(engine::CanTouch(overlay->btnClose->gameObject()));

    ASSERT_TRUE(Click(overlay->btnClose.get()));
    EXPECT_FALSE(overlay->shown());
    EXPECT_FALSE(engine::CanTouch(overlay->btnClose->gameObject()));
    ASSERT_TRUE(Click(overlay->btnOpen.get()));
    ASSERT_TRUE(Click(overlay->btnOpen.get())) << "the corner button also closes it";
    EXPECT_FALSE(overlay->shown());
}

TEST_F(DebugPanel, HalvesFollowTheScene) {
    struct Case {
        const char* scene;
        bool menu, game, isGame;
    };
    // In order: a scene of neither kind leaves the menu half as it was and hides the game half.
    const Case cases[] = {
        {"Home", true, false, false},   {"ChoseLevel", true, false, false}, {"Level", false, true, true},
        {"Upgrade", false, false, false}, {"DebugHome", true, false, false}, {"BossCampaign", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Called by hand with a bare name, so the rule is checked without loading the scenes. The
        // rows build on one another: Upgrade finds the menu half hidden by Level and leaves it so.
        overlay->OnSceneLoaded(c.scene);
        EXPECT_EQ(overlay->menuContainer->activeSelf(), c.menu);
        EXPECT_EQ(overlay->gameContainer->activeSelf(), c.game);
        EXPECT_EQ(overlay->isGameScene, c.isGame);
    }
    // Through the real scene loads too.
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kLevel));
    StepFrames(1);
    EXPECT_TRUE(overlay->gameContainer->activeSelf());
    EXPECT_FALSE(overlay->menuContainer->activeSelf());
    // A planted count that the load below has to clear. The same scene is loaded again, so the
    // reset cannot depend on the scene changing.
    overlay->txtDeaths = "3";
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kLevel));
    StepFrames(1);
    EXPECT_TRUE(overlay->txtDeaths.empty()) << "a game scene starts its death count afresh";
}

// The ship slider counts from 1 and the stored type from 0. Positions 11 and 12 are actions, not
// ships, and must leave the type alone.
TEST_F(DebugPanel, ShipControlsChangeTheLiveShip) {
    PlayerController* pc = PlayingLevel();
    ASSERT_NE(pc, nullptr);
    Player* player = pc->player.get();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(Click(overlay->btnOpen.get()));

    // A ship: ship 3 is type 2; the text follows the ship on the next frame.
    ASSERT_TRUE(Drag(overlay->sliderGunType.get(), 3));
    EXPECT_EQ(pc->typeBull, 2);
    EXPECT_EQ(player->currentPlayerType, 2);
    StepFrames(1);
    EXPECT_EQ(overlay->txtGunType->text(), "Ship 3");
    EXPECT_FLOAT_EQ(overlay->sliderGunType->value(), 3.0f);

    // 11 is one bullet level up, 12 the super power without a ship change.
    pc->levelBull = pc->levelBulletSave = 0;
    ASSERT_TRUE(Drag(overlay->sliderGunType.get(), 11));
    EXPECT_EQ(pc->levelBull, 1);
    EXPECT_EQ(pc->typeBull, 2);
    StepFrames(1);
    ASSERT_TRUE(Drag(overlay->sliderGunType.get(), 12));
    EXPECT_TRUE(pc->super);
    EXPECT_EQ(pc->typeBull, 2);
    StepFrames(1);

    // The level slider also counts from 1, so 5 is stored as 4. The saved level moves with it,
    // keeping the two in agreement.
    ASSERT_TRUE(Drag(overlay->sliderBulletLevel.get(), 5));
    EXPECT_EQ(pc->levelBull, 4);
    EXPECT_EQ(pc->levelBulletSave, 4);

    // The skin goes into the ship's own skin slot of the profile, within its ship's skin count.
    StepFrames(1);
    EXPECT_FLOAT_EQ(overlay->sliderSkinIndex->maxValue(), 3.0f);
    ASSERT_TRUE(Drag(overlay->sliderSkinIndex.get(), 2));
    // The skin fields are named by ship number, so type 2 writes to the field for ship 3.
    EXPECT_EQ(ItemManager::indexSkinSpaceship3, 2);
    EXPECT_EQ(overlay->txtSkinIndex->text(), "Skin 2");
    EXPECT_EQ(overlay->GetShipSkin(), 2);

    ASSERT_TRUE(Drag(overlay->sliEvolveLevel.get(), 2));
    // The evolve levels are indexed by type, so ship 3 is entry 2.
    EXPECT_EQ(ItemManager::evolveLevel[2], 2);

    ASSERT_TRUE(Drag(overlay->sliderShieldType.get(), 2));
    EXPECT_EQ(pc->shieldType, ShieldType::Fire);

    // Toggled both ways, because the off position has to bring the basic bomb back, not just leave
    // the last one.
    ASSERT_TRUE(SetToggle(overlay->toggleEBomb.get(), true));
    EXPECT_EQ(pc->bombType(), BombType::Electro);
    ASSERT_TRUE(SetToggle(overlay->toggleEBomb.get(), false));
    EXPECT_EQ(pc->bombType(), BombType::Basic);

    ASSERT_TRUE(Drag(overlay->sliderEvolveDurationMult.get(), 0.5f));
    // The multiplier goes to two places, the live ship for now and the stored settings for later
    // rounds, and both are checked.
    EXPECT_FLOAT_EQ(player->evolveActiveDurMult, 0.5f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(k::DEV_EVOLVE_DURATION_MULT), 0.5f);
    ASSERT_TRUE(Drag(overlay->sliderEvolveIntervalMult.get(), 1.5f));
    EXPECT_FLOAT_EQ(player->evolveIntervalMult, 1.5f);
    StepFrames(1);
    EXPECT_EQ(overlay->txtEvolveDurationMult->text(), "Evolve time x0.5");

    // The AI pilot is made on first use and switched afterwards; the toggle shows it.
    ASSERT_TRUE(SetToggle(overlay->togglePlayerAI.get(), true));
    // Existing looks the pilot up, so a non-null result means that the toggle made it.
    ASSERT_NE(MGPlayerAI::Existing(), nullptr);
    EXPECT_TRUE(MGPlayerAI::Existing()->enabled());
    StepFrames(1);
    EXPECT_TRUE(overlay->togglePlayerAI->isOn());
    ASSERT_TRUE(SetToggle(overlay->togglePlayerAI.get(), false));
    // Switching off disables the pilot but keeps the object, which is why Existing can still be
    // dereferenced.
    EXPECT_FALSE(MGPlayerAI::Existing()->enabled());

    // The collider: off, stored, and kept off on later frames.
    ASSERT_TRUE(player->col2D);
    ASSERT_TRUE(SetToggle(overlay->toggleEnablePlayerCol.get(), false));
    EXPECT_FALSE(player->col2D->enabled());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt(k::DEV_PLAYER_COL_ENABLED, -1), 0);
    // Enables the collider behind the panel's back, as other game code might; one frame must be
    // enough to undo it.
    player->col2D->SetEnabled(true);
    StepFrames(1);
    EXPECT_FALSE(player->col2D->enabled()) << "the stored collider setting holds every frame";
    ASSERT_TRUE(SetToggle(overlay->toggleEnablePlayerCol.get(), true));
    EXPECT_TRUE(player->col2D->enabled());
}

TEST_F(DebugPanel, RoundControlsActOnlyInPlay) {
    PlayerController* pc = PlayingLevel();
    ASSERT_NE(pc, nullptr);
    Player* player = pc->player.get();
    ASSERT_TRUE(Click(overlay->btnOpen.get()));

    // Time scale: the slider's right end is the top scale, shown in per cent.
    ASSERT_TRUE(Drag(overlay->sliderTimeScale.get(), MGDebugHotkey::kTimeScaleSliderMax));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), overlay->maxTimeScale);
    StepFrames(1);
    // The text is the scale times a hundred, so the top scale of 10 reads 1000%.
    EXPECT_EQ(overlay->txtTimeScale->text(), "1000%");
    // The middle of the slider is normal speed. Ending there also matters for the shield below,
    // whose time is counted in game seconds.
    ASSERT_TRUE(Drag(overlay->sliderTimeScale.get(), MGDebugHotkey::kTimeScaleSliderMax * 0.5f));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    StepFrames(1);
    EXPECT_EQ(overlay->txtTimeScale->text(), "100%");

    // Hit box: the ship can die or not, and the choice is stored.
    ASSERT_TRUE(SetToggle(overlay->toggleHitBox.get(), true));
    EXPECT_TRUE(player->canDie);
    EXPECT_EQ(engine::Prefs::GetInt(k::DEV_ENABLE_HIT_BOX, -1), 1);
    ASSERT_TRUE(SetToggle(overlay->toggleHitBox.get(), false));
    EXPECT_FALSE(player->canDie);

    // The shield lasts ten seconds of game time.
    ItemManager::isInvi = false;
    ASSERT_TRUE(Click(overlay->btnShield.get()));
    EXPECT_TRUE(ItemManager::isInvi);
    // The two steps bracket the ten seconds: still shielded at 9, no longer at 10.5.
    StepSeconds(9.0f);
    EXPECT_TRUE(ItemManager::isInvi);
    StepSeconds(1.5f);
    EXPECT_FALSE(ItemManager::isInvi);

    // The bomb button clears what is on screen.
    auto* e = GameObject::Create("Target")->AddComponent<Enemy>();
    // The enemy joins the running level with known hit points, so its loss can be put down to the
    // bomb.
    e->hp = e->maxHp = 50.0f;
    engine::Ref<Enemy> target(e);
    ASSERT_TRUE(Click(overlay->btnBomb.get()));
    StepFrames(2);
    EXPECT_TRUE(!target || target->hp <= 0.0f);

    // Outside play the same controls change nothing and store nothing.
    GameManager::state = GameManager::State::Pause;
    // The hit box toggle stored a value earlier in this test; with the key deleted, HasKey shows
    // whether the press below wrote again.
    engine::Prefs::DeleteKey(k::DEV_ENABLE_HIT_BOX);
    player->canDie = false;
    // The toggle itself still moves and the driver reports success; it is the handler behind it
    // that must do nothing outside play.
    ASSERT_TRUE(SetToggle(overlay->toggleHitBox.get(), true));
    EXPECT_FALSE(player->canDie);
    EXPECT_FALSE(engine::Prefs::HasKey(k::DEV_ENABLE_HIT_BOX));
    // The shield had run out above, so a flag that stays false means that this click did not start
    // it again.
    ASSERT_TRUE(Click(overlay->btnShield.get()));
    EXPECT_FALSE(ItemManager::isInvi);
    EXPECT_EQ(overlay->KillBoss(), 0);
}

TEST_F(DebugPanel, StoredSettingsReachTheNextRoundsFirstFrame) {
    // Written straight to the store, not through the panel, so the values can reach the ship only
    // by being read back.
    engine::Prefs::SetFloat(k::DEV_EVOLVE_DURATION_MULT, 0.3f);
    engine::Prefs::SetFloat(k::DEV_EVOLVE_INTERVAL_MULT, 1.7f);
    engine::Prefs::SetInt(k::DEV_PLAYER_COL_ENABLED, 0);
    // A new run's overlay reads them (and no stored hit box: the ship cannot die).
    engine::Destroy(overlay->gameObject());
    StepFrames(1);
    overlay = MGDebugHotkey::Create();
    ASSERT_NE(overlay, nullptr);
    PlayerController* pc = PlayingLevel();
    ASSERT_NE(pc, nullptr);
    Player* player = pc->player.get();
    // Set once the stored settings have been applied to the round's ship; the checks below read
    // that ship.
    EXPECT_TRUE(overlay->isGameSettingSet);
    EXPECT_FALSE(player->canDie);
    // The toggle has to agree with the ship, or the panel would show a setting that is not in
    // force.
    EXPECT_FALSE(overlay->toggleHitBox->isOn());
    EXPECT_FLOAT_EQ(player->evolveActiveDurMult, 0.3f);
    EXPECT_FLOAT_EQ(player->evolveIntervalMult, 1.7f);
    ASSERT_TRUE(player->col2D);
    EXPECT_FALSE(player->col2D->enabled());
}

TEST_F(DebugPanel, SkinSliderFollowsTheShipsSkinCount) {
    PlayerController* pc = PlayingLevel();
    ASSERT_NE(pc, nullptr);
    struct Case {
        int ship;  // 1..10
        float skins;
    };
    // Ship 3 is not listed here; the ship controls test covers its limit of three skins.
    const Case cases[] = {{1, 3}, {2, 3}, {4, 3}, {5, 2}, {6, 2}, {7, 3}, {8, 2}, {9, 2}, {10, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ship);
        // SetPlayerBonus takes the type counted from 0, so ship 10 is passed as 9.
        overlay->SetPlayerBonus(c.ship - 1);
        // The limit follows the ship while frames run, so reading it at once could still give the
        // previous ship's count.
        StepFrames(1);
        EXPECT_EQ(pc->typeBull, c.ship - 1);
        EXPECT_FLOAT_EQ(overlay->sliderSkinIndex->maxValue(), c.skins);
    }
    // One past the last valid type, set directly. The last row left the limit at 1, so the same
    // value afterwards shows that UpdateSkinLimit did not touch it.
    pc->typeBull = 10;
    EXPECT_EQ(overlay->GetShipSkin(), -1) << "a ship type outside 0..9 has no skin";
    overlay->UpdateSkinLimit();
    EXPECT_FLOAT_EQ(overlay->sliderSkinIndex->maxValue(), 1.0f) << "and leaves the limit as it was";
    // Puts a valid type back, since the ship is still live when the test ends.
    pc->typeBull = 0;
}

TEST_F(DebugPanel, BossListLoadsTheChosenFightAndIsRemembered) {
    // The boss lists sit in the menu half, which the Home scene shows.
    overlay->OnSceneLoaded(scene_names::kHome);
    StepFrames(1);
    ASSERT_TRUE(Click(overlay->btnOpen.get()));
    ASSERT_TRUE(Choose(overlay->ddBoss.get(), 2));  // "4"
    // The second entry is difficulty 2: the list counts from 0, the difficulty from 1.
    ASSERT_TRUE(Choose(overlay->ddBossDif.get(), 1));
    EXPECT_EQ(overlay->lvBossToLoad, 4);
    EXPECT_EQ(engine::Prefs::GetInt(k::DEV_BOSS_TO_LOAD, -1), 2) << "the entry's index is stored, not the id";

    ASSERT_TRUE(Click(overlay->btnLoadBoss.get()));
    // The chosen boss reaches the round through these statics, which are already set when the
    // click returns; the scene arrives some frames later.
    EXPECT_EQ(GameManager::levelScene, 4);
    EXPECT_EQ(GameManager::difficultLevelBoss, 2);
    // Two waits, because the scene becomes active before the level object inside it is there.
    EXPECT_TRUE(StepUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kBossCampaign; }, 600));
    EXPECT_TRUE(overlay->gameContainer->activeSelf());
    EXPECT_TRUE(StepUntil([] { return GameManager::Instance && GameManager::Instance->levelObject; }, 60 * 20))
        << "the boss level itself loads";

    // The next run's overlay starts on the same entry.
    engine::Destroy(overlay->gameObject());
    StepFrames(1);
    // Cleared so that the next overlay can have the boss only from the stored entry, not from the
    // last round.
    GameManager::levelScene = 0;
    MGDebugHotkey* next = MGDebugHotkey::Create();
    StepFrames(1);
    EXPECT_EQ(next->ddBoss->value(), 2);
    // Only the index 2 was stored, so the id 4 has to be looked up again from the list.
    EXPECT_EQ(next->lvBossToLoad, 4);
}

TEST_F(DebugPanel, BossNameOverrideIsStoredAndReadBack) {
    overlay->OnSceneLoaded(scene_names::kHome);
    StepFrames(1);
    ASSERT_TRUE(Click(overlay->btnOpen.get()));
    ASSERT_TRUE(testsupport::Type(overlay->ifBossIdOverride.get(), "LevelBoss8-3"));
    // A text field reports typing and the end of editing separately, so the driver does both
    // before the stored name is checked.
    ASSERT_TRUE(testsupport::EndEdit(overlay->ifBossIdOverride.get()));
    EXPECT_EQ(overlay->txtBossIdOverride, "LevelBoss8-3");
    EXPECT_EQ(engine::Prefs::GetString(k::DEV_CUSTOM_BOSS), "LevelBoss8-3");
    ASSERT_TRUE(SetToggle(overlay->toggleUseOldBoss.get(), true));
    EXPECT_TRUE(overlay->tglUseOldBoss);
    engine::Destroy(overlay->gameObject());
    StepFrames(1);
    MGDebugHotkey* next = MGDebugHotkey::Create();
    StepFrames(1);
    // Both the value the overlay uses and the text it shows must come back, or the field would
    // hide an override that is in force.
    EXPECT_EQ(next->txtBossIdOverride, "LevelBoss8-3");
    EXPECT_EQ(next->ifBossIdOverride->text(), "LevelBoss8-3");
}

// The boss tuner's multipliers and export sit in the game half of the panel over a live boss
// fight: each slider sets its multiplier on the boss, its text says the new value, and the
// export writes the tuning into the field the developer copies it from.
TEST_F(DebugPanel, TheBossTunersSlidersAndExportWorkOnTheLiveBoss) {
    overlay->OnSceneLoaded(scene_names::kHome);
    StepFrames(1);
    ASSERT_TRUE(Click(overlay->btnOpen.get()));
    ASSERT_TRUE(Choose(overlay->ddBoss.get(), 2));
    ASSERT_TRUE(Click(overlay->btnLoadBoss.get()));
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kBossCampaign; }, 600));
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(MGBossController::instance); }, 60 * 30)) << "the boss comes";
    MGBossController* boss = MGBossController::instance.get();
    // The open button also closes the panel, so it is pressed only when the scene change has left
    // the panel shut.
    if (!overlay->shown()) ASSERT_TRUE(Click(overlay->btnOpen.get()));
    ASSERT_TRUE(Click(overlay->btnEditBoss.get()));
    StepFrames(2);
    engine::Transform* box = overlay->gameContainer->transform()->Find("BossTunerControls");
    ASSERT_NE(box, nullptr);
    // Finds a slider by its object name, so each row of the table below can name the one it drags.
    const auto slider = [box](const char* name) { return box->Find(name)->gameObject()->GetComponent<engine::Slider>(); };
    // A snapshot of what is drawn at this moment; it has to be taken again after each change.
    auto drawn = testsupport::DrawnFrame::Now();
    EXPECT_TRUE(drawn.HasTextWith("TOTAL HP: ")) << "the hit points and their multiplier";
    EXPECT_TRUE(drawn.HasText("ANIM SPD: 100.0%"));
    EXPECT_TRUE(drawn.HasText("BULLET SPD: 100.0%"));
    EXPECT_TRUE(drawn.HasText("EXPORT"));

    struct Case {
        const char* slider;
        float value;
        const char* shown;
        // A pointer to member lets one loop check three different multipliers on the same boss.
        float MGBossController::*mult;
    };
    const Case cases[] = {
        {"SliderBossHP", 2.0f, "(200.0%)", &MGBossController::healthMult},
        {"SliderBossAnim", 0.5f, "ANIM SPD: 50.0%", &MGBossController::animSpeedMult},
        {"SliderBossBullet", 1.5f, "BULLET SPD: 150.0%", &MGBossController::bulletSpeedMult},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        ASSERT_TRUE(Drag(slider(c.slider), c.value));
        // The texts are rewritten while frames run, so one is stepped before the new snapshot.
        StepFrames(1);
        EXPECT_FLOAT_EQ(boss->*c.mult, c.value);
        EXPECT_TRUE(testsupport::DrawnFrame::Now().HasTextWith(c.shown));
    }
    ASSERT_TRUE(Click(box->Find("BtnExportBoss")->gameObject()->GetComponent<engine::Button>()));
    StepFrames(1);
    drawn = testsupport::DrawnFrame::Now();
    // The three multipliers are those left by the rows above, so this also shows that no slider
    // disturbed another. The match stops where the modules begin, since those depend on the boss.
    EXPECT_TRUE(drawn.HasTextWith(R"({"hp":"2","anim":"0.5","bullet":"1.5","modules":{)")) << "the export in its field";

    // EDIT BOSS again puts the tuner away, its controls with it.
    ASSERT_TRUE(Click(overlay->btnEditBoss.get()));
    StepFrames(1);
    EXPECT_FALSE(testsupport::DrawnFrame::Now().HasText("EXPORT"));
}

}  // namespace
