#include "round/LevelScene.h"

#include "enemies/endless/TournamentLevelGenerator.h"

#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/boss/BossScripts.h"
#include "enemies/boss/ScriptedBossHelpers.h"
#include "engine/Log.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"

#include "enemies/TrapManager.h"
#include "enemies/banners/WaveDisplay.h"
#include "enemies/traps/TrapTemplates.h"
#include "enemies/spawners/SpawnBombLucky.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/utils/PoolUtils.h"
#include "player/templates/PlayerTemplates.h"
#include "round/TimeController.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/ItemInGamePlay.h"
#include "round/RoundScreens.h"
#include "round/RoundCamera.h"
#include "round/RoundWidgets.h"
#include "round/endscreens/EndScreensLayout.h"
#include "round/endscreens/RollNumber.h"
#include "round/endscreens/ModeEndDialogs.h"
#include "round/hooks/HangarViews.h"
#include "round/hooks/ModularBoss.h"
#include "round/hooks/WorldBossRound.h"
#include "round/hud/RoundHudLayout.h"
#include "round/pickups/UIShipTalk.h"
#include "framework/screenkit/ScreenKit.h"

namespace game_round {

namespace {

constexpr const char* kModeLabel = "UIGameplay/HUD/ModeLabel";
// An endless run starts with three lives and never gains one.
constexpr int kEndlessLifeIcons = 3;

// The round's screen-space canvas: labels go on it so that they scale with the window like the
// rest of the HUD.
engine::GameObject& HudOf(UIGameplay& ui) {
    engine::Transform* hud = ui.transform()->Find("HUD");
    return hud ? *hud->gameObject() : *ui.gameObject();
}

// The difficulty being played, across the top of the round.
void AddModeLabel(engine::GameObject& parent, bool boss) {
    engine::Text* text = VASKPlugins::AddText(parent, "ModeLabel");
    screenkit::Place(text->gameObject(), {0.0f, 780.0f}, {600.0f, 60.0f});
    hangar_views::addModeLabel(*text, boss);
}

void BuildRoundScene(MakeRoundManager make) {
    auto* poolObj = engine::GameObject::Create(PoolUtils::POOL_KEY);
    auto* pool = poolObj->AddComponent<engine::Pool>();
    pool->poolName = PoolUtils::POOL_KEY;
    if (!engine::PoolManager::Find(PoolUtils::POOL_KEY)) engine::PoolManager::Register(PoolUtils::POOL_KEY, pool);

    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    cam->AddComponent<engine::Camera>();
    auto* follow = cam->AddComponent<CameraFollow>();
    cam->AddComponent<Camera189>();

    auto* ui = engine::GameObject::Create("UIGameplay")->AddComponent<UIGameplay>();
    ui->mCamera = follow;
    ui->scoreController = engine::GameObject::Create("Score")->AddComponent<Score>();
    BuildRoundHud(*ui);
    AddModeLabel(HudOf(*ui), false);
    {
        // The level's number (the wave's in endless-type rounds) under the pause button.
        engine::Text* text = VASKPlugins::AddText(HudOf(*ui), "LevelLabel");
        screenkit::Place(text->gameObject(), {360.0f, 620.0f}, {300.0f, 60.0f});
        text->SetAlignment(engine::TextAnchor::MiddleRight);
        text->gameObject()->AddComponent<LevelChontroller>()->mesh = text;
    }
    engine::GameObject::Create("WaveDisplay")->AddComponent<WaveDisplay>();
    engine::GameObject::Create("NameBossView")->AddComponent<NameBossView>();
    engine::GameObject::Create("DropCrystalView")->AddComponent<DropCrystalView>();

    // The host stays off until the round's mode asks for traps; the manager picks its cycle then.
    auto* traps = engine::GameObject::Create("TrapManager");
    traps->SetActive(false);
    TrapManager* trapManager = traps::BuildTrapHost(*traps);
    auto* clock = engine::GameObject::Create("TimeController")->AddComponent<TimeController>();

    // The single-enemy spawners beside the waves, above the top of the screen.
    engine::GameObject::Create("SpawnEnemyBomb")->AddComponent<SpawnEnemyBomb>()->transform()->SetPosition(
        {0.0f, 7.5f, 0.0f});
    engine::GameObject::Create("SpawnLucky")->AddComponent<SpawnLucky>()->transform()->SetPosition({0.0f, 7.5f, 0.0f});

    // The ship finds the tutorial's hints when it wakes and keeps them only in the tutorial.
    TutorialManager::Build(*engine::GameObject::Create("TutorialManager"));

    if (engine::Resources::HasTemplate(player_templates::kShip)) {
        engine::GameObject* ship = engine::Instantiate(player_templates::kShip);
        // The item panel rides above the ship.
        if (ship) ItemInGamePlay::Build(*engine::GameObject::Create("ItemInGamePlay", ship->transform()));
    }
    UIShipTalk::Build(*engine::GameObject::Create("UIShipTalk", ui->transform()));

    engine::GameObject* host = engine::GameObject::Create("GameManager");
    GameManager* gm = make ? make(*host) : host->AddComponent<GameManager>();
    gm->isCampaign = true;
    gm->uiGameplayController = ui;
    gm->trapManager = trapManager;
    gm->timeController = clock;
    BuildEndScreens(*ui, *gm);
}

}  // namespace

void BuildLevelScene() { BuildRoundScene(nullptr); }

void BuildBossCampaignScene() {
    BuildLevelScene();
    engine::GameObject* host = engine::GameObject::Find("GameManager");
    GameManager* gm = host ? host->GetComponent<GameManager>() : nullptr;
    if (!gm) return;
    gm->isCampaign = false;
    gm->bossCampaign = true;
    if (engine::GameObject* label = engine::GameObject::Find(kModeLabel)) {
        // A boss round names its boss difficulty instead.
        engine::DestroyImmediate(label);
        if (UIGameplay* ui = gm->uiGameplayController.get()) AddModeLabel(HudOf(*ui), true);
    }
    if (UIGameplay* ui = gm->uiGameplayController.get()) UseBossCampaignResults(*ui, *gm);
    auto* lm = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    lm->level = GameManager::levelScene;
    lm->waveLength = 1;
}

namespace {

// The campaign round as another mode's: its controller and screen, no longer a campaign round and
// without the campaign's difficulty label. Null (and `ui` unset) when the round was not built.
GameManager* BuildOtherModeRound(UIGameplay*& ui) {
    BuildLevelScene();
    engine::GameObject* host = engine::GameObject::Find("GameManager");
    GameManager* gm = host ? host->GetComponent<GameManager>() : nullptr;
    ui = gm ? gm->uiGameplayController.get() : nullptr;
    if (!gm || !ui) return nullptr;
    gm->isCampaign = false;
    if (engine::GameObject* label = engine::GameObject::Find(kModeLabel)) engine::DestroyImmediate(label);
    return gm;
}

// The two shared bosses, by the server's boss type: 0 the first, any other the second. Both are
// authored modular bosses at their hardest.
constexpr int kWorldBossLevels[] = {8, 12};
constexpr int kWorldBossDifficulty = 3;

// One world boss built asleep under its own holder: every part counts its hits as world-boss
// damage, and the boss's end ends the turn. The round controller wakes the holder of the type.
MGBossController* AddWorldBoss(engine::GameObject& holder, int bossLevel, int bossType, TimeController* clock) {
    const std::string path = LevelManager::BossWavePath(bossLevel, kWorldBossDifficulty);
    const engine::Template* tpl = engine::Resources::HasTemplate(path) ? engine::Resources::Load(path) : nullptr;
    engine::GameObject* wave = tpl ? engine::Instantiate(*tpl, holder.transform()) : nullptr;
    if (!wave) {
        engine::Log::Error("World boss not available: " + path);
        return nullptr;
    }
    for (Enemy* part : wave->GetComponentsInChildren<Enemy>(true)) part->BossWorld = true;
    const std::vector<MGBossController*> roots = modular_boss::controllersIn(*wave);
    MGBossController* boss = roots.empty() ? nullptr : roots.front();
    if (boss) {
        Enemy& enemy = modular_boss::enemyOf(*boss);
        if (!enemy.GetComponent<BossCampain>()) enemy.gameObject()->AddComponent<BossCampain>();
    }
    // The shared bosses change their guns over the turn.
    boss_scripts::AddWorldBossScript(*wave, bossType, clock);
    return boss;
}

}  // namespace

void BuildBossWorldScene() {
    // The shared hit points as every player's damage has left them, before the boss wakes.
    Enemy::bossWorldCurrHp = static_cast<float>(GAMESTATE::bossWorld.currHp);
    Enemy::bossWorldStartHp = static_cast<float>(GAMESTATE::bossWorld.startHp);
    ItemManager::totalDameInTurn = 0.0f;
    // No difficulty to name: the turn's damage takes the label's place.
    UIGameplay* ui = nullptr;
    GameManager* gm = BuildOtherModeRound(ui);
    if (!gm) return;
    gm->isBossWorld = true;
    MGBossController* bosses[2] = {};
    engine::Ref<engine::GameObject>* holders[2] = {&gm->boss1, &gm->boss2};
    for (size_t i = 0; i < 2; ++i) {
        engine::GameObject* holder = engine::GameObject::Create(i == 0 ? "WorldBoss1" : "WorldBoss2");
        holder->SetActive(false);
        bosses[i] = AddWorldBoss(*holder, kWorldBossLevels[i], static_cast<int>(i), gm->timeController.get());
        *holders[i] = holder;
    }
    MGBossController* fought = bosses[GAMESTATE::bossWorld.bossType != 0 ? 1 : 0];
    engine::Text* damage = VASKPlugins::AddText(HudOf(*ui), "DameInTurn");
    screenkit::Place(damage->gameObject(), {0.0f, 780.0f}, {600.0f, 60.0f});
    // Centred between the top bar's two balances, which come down beside it over the result.
    damage->SetAlignment(engine::TextAnchor::MiddleCenter);
    world_boss_round::addTurnDamage(*damage, "txt_result_damage", fought);
    UseBossWorldResults(*ui, *gm, fought);
}

void BuildEndlessScene() { BuildEndlessSceneWith(nullptr); }

void BuildEndlessSceneWith(MakeRoundManager make) {
    BuildRoundScene(make);
    engine::GameObject* host = engine::GameObject::Find("GameManager");
    GameManager* gm = host ? host->GetComponent<GameManager>() : nullptr;
    if (!gm) return;
    gm->isCampaign = false;
    gm->endless = true;
    // The sequencer takes its waves from the endless generator when the round starts.
    engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    UIGameplay* hud = gm->uiGameplayController.get();
    if (hud) {
        // An endless-type round screen: its corner counts waves.
        hud->endless = true;
        // The lives left, top left under the quest's progress.
        engine::GameObject* lives = VASKPlugins::AddUiChild(HudOf(*hud), "GroupLife");
        screenkit::Place(lives, {-390.0f, 680.0f}, {250.0f, 70.0f});
        auto* icons = lives->AddComponent<GroupLife>();
        for (int i = 0; i < kEndlessLifeIcons; ++i) {
            engine::Image* icon = screenkit::AddPicture(*lives, "Life" + std::to_string(i + 1), "IconLife", {70.0f, 70.0f});
            screenkit::Place(icon->gameObject(), {-85.0f + 85.0f * static_cast<float>(i), 0.0f}, {70.0f, 70.0f});
            icons->lifes.emplace_back(icon->gameObject());
        }
        gm->groupLife = icons;
        if (engine::Transform* label = HudOf(*hud).transform()->Find("LevelLabel")) {
            if (auto* level = label->gameObject()->GetComponent<LevelChontroller>()) level->endless = true;
        }
    }
    // The run's own result panels: the stage win, and the end of the run with its way home.
    engine::GameObject* screens = engine::GameObject::Find("UIGameplay/EndScreens");
    UIGameplay* ui = gm->uiGameplayController.get();
    if (!screens || !ui) return;
    BuildEndlessWinPanel(*screens);
    engine::GameObject* panel = VASKPlugins::AddUiChild(*screens, "DialogEndless", {1080, 1920});
    panel->SetActive(false);
    engine::Ref<UIGameplay> home(ui);
    VASKPlugins::AddButton(*panel, "BtnHome", [home] {
        if (home) home->ClickHomeLose();
    });
    ui->dialogEndless = panel;
    // What the run reached and earned, and the gold-doubling offer.
    BuildEndlessGameOver(*panel, *gm);
    {
        // The run's best wave, shown as the panel opens.
        engine::GameObject* best = VASKPlugins::AddUiChild(*panel, "HighWave");
        screenkit::Place(best, {0.0f, -300.0f}, {700.0f, 120.0f});
        screenkit::AddCaption(*best, "Caption", "msg_high_wave");
        engine::Text* number = VASKPlugins::AddText(*best, "TxtHighWave");
        number->SetAlignment(engine::TextAnchor::MiddleCenter);
        auto* roll = best->AddComponent<RollNumber>();
        roll->highWave = true;
        roll->mesh = number;
        static constexpr screenkit::Spot kHighWaveLayout[] = {
            {"Caption", 0, 30, 600, 60},
            {"TxtHighWave", 0, -35, 300, 70},
        };
        screenkit::LayOut(*best, kHighWaveLayout);
    }
    // The run's walkthrough is the endless one, and its button sits on the run's own end panel.
    ui->indexShow = 161;
    if (engine::Transform* campaignHelp = screens->transform()->Find("DialogLose/BtnHelp")) {
        engine::DestroyImmediate(campaignHelp->gameObject());
    }
    ui->btnHelp = VASKPlugins::AddButton(*panel, "BtnHelp", nullptr);
    ui->btnHelp->gameObject()->SetActive(false);
    screenkit::Place(ui->btnHelp->gameObject(), {-420, 820}, {160, 110});
}

void BuildTournamentScene() {
    // A fresh run of waves for each tournament round loaded.
    TournamentLevelGenerator::ResetStatics();
    BuildEndlessScene();
    engine::GameObject* host = engine::GameObject::Find("GameManager");
    GameManager* gm = host ? host->GetComponent<GameManager>() : nullptr;
    if (!gm) return;
    gm->isTournament = true;
    // The run's end leads back to the tournament rather than home. (The panel is hidden until the
    // run ends, where a search by name does not reach it.)
    UIGameplay* ui = gm->uiGameplayController.get();
    engine::GameObject* panel = ui ? ui->dialogEndless.get() : nullptr;
    if (!panel || !ui) return;
    // A tournament run ends on the tournament's own figures: its wave, its time and the best wave
    // of the running tournament, not the endless run's record.
    if (auto* endless = panel->GetComponent<DialogEndless>()) engine::DestroyImmediate(endless);
    for (const char* part : {"TxtTitle", "Content", "HighWave"}) {
        if (engine::Transform* t = panel->transform()->Find(part)) engine::DestroyImmediate(t->gameObject());
    }
    BuildTournamentGameOver(*panel, *gm);
    engine::Ref<UIGameplay> screen(ui);
    VASKPlugins::AddButton(*panel, "BtnTournament", [screen] {
        if (screen) screen->ClickHomeTournament();
    });
}

void BuildLevelEventScene() {
    UIGameplay* ui = nullptr;
    GameManager* gm = BuildOtherModeRound(ui);
    if (!gm) return;
    gm->isEvent = true;
    ui->isEvent = true;
    UseEventResults(*ui, *gm);
}

GameManager* BuildClanBossRoundScene() {
    BuildLevelScene();
    engine::GameObject* host = engine::GameObject::Find("GameManager");
    GameManager* gm = host ? host->GetComponent<GameManager>() : nullptr;
    if (!gm) return nullptr;
    gm->isCampaign = false;
    gm->isClanBoss = true;
    // The fight has no difficulty to name.
    if (engine::GameObject* label = engine::GameObject::Find(kModeLabel)) engine::DestroyImmediate(label);
    return gm;
}

}  // namespace game_round
