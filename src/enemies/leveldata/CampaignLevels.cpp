/*
 * Builds the campaign's level list and turns it into named object templates.
 * RegisterLevelTemplates walks the lists kept in function statics (levels, tutorial, missions) and
 * registers a builder for each round object and for the waves. A wave builder works from a
 * captured CampaignWave and attaches an enemy or rock spawner, or assembles the boss with its
 * guns. Some builders hold references into those statics, so the lists must not change after
 * registration. Mission and trial rounds fly campaign waves without the boss, which works only
 * while the boss is the last wave of its level.
 */
#include "enemies/leveldata/CampaignLevels.h"

#include <algorithm>

#include "enemies/BossMove.h"
#include "enemies/Enemy.h"
#include "enemies/MoveWave.h"
#include "enemies/SpawnEnemy.h"
#include "enemies/leveldata/LevelPlan.h"
#include "enemies/rocks/SpawnRock.h"
#include "enemies/rocks/Stone.h"
#include "enemies/rocks/StoneElectric.h"
#include "enemies/miniboss/MiniBossTemplates.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/bullets/CircleShot.h"
#include "engine/bullets/LinearShot.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "round/LevelManager.h"

namespace leveldata {

namespace {

using engine::GameObject;
using Kind = CampaignWave::Kind;

// Appends the boss, so the tables below list formations only. waves.size() therefore counts the
// boss, and size() - 1 is the number of formations. The boss entry has no data stem because
// BuildBossWave takes its figures from the level.
CampaignLevel Level(int n, std::vector<CampaignWave> waves, float bossHp, bool hops) {
    waves.push_back({Kind::Boss, "", false});
    return {n, std::move(waves), bossHp, hops};
}

std::string Stem(int n, int w) { return "L" + std::to_string(n) + "W" + std::to_string(w); }

// The authored levels and every other level up to the last from the level plan, in level order.
std::vector<CampaignLevel> WithGeneratedLevels(std::vector<CampaignLevel> authored) {
    // IsAuthoredLevel has to agree with the table passed in: a table entry it denies would be
    // added a second time from the plan, and a number it claims without a table entry would be
    // missing from the list.
    for (int n = 1; n <= kCampaignLevelCount; ++n) {
        if (!IsAuthoredLevel(n)) authored.push_back(PlannedLevel(n));
    }
    // Planned levels are appended behind the table, so until this sort 149 stands ahead of all of
    // them.
    std::sort(authored.begin(), authored.end(),
              [](const CampaignLevel& a, const CampaignLevel& b) { return a.level < b.level; });
    return authored;
}

}  // namespace

// Built on the first call and shared from then on. A wave entry reads kind, stem, swing, special
// and the special's hit points: "HZ6W2" is a formation without swing, joined by a "Stone" of 260.
const std::vector<CampaignLevel>& CampaignLevels() {
    // Data stems Ln Ww name the files under DataEnemy/, DataEnemy/Paths/ and DataRockWave/.
    static const std::vector<CampaignLevel> levels = WithGeneratedLevels({
        Level(1, {{Kind::Enemies, Stem(1, 1)}, {Kind::Enemies, Stem(1, 2), true}, {Kind::Rocks, Stem(1, 3)},
                  {Kind::Enemies, Stem(1, 4)}},
              400.0f, false),
        Level(2, {{Kind::Enemies, Stem(2, 1), true}, {Kind::Enemies, Stem(2, 2)}, {Kind::Rocks, Stem(2, 3)},
                  {Kind::Enemies, Stem(2, 4)}, {Kind::Enemies, Stem(2, 5), true}},
              650.0f, false),
        Level(3, {{Kind::Enemies, Stem(3, 1)}, {Kind::Enemies, Stem(3, 2), true}, {Kind::Rocks, Stem(3, 3)},
                  {Kind::Enemies, Stem(3, 4), true}, {Kind::Enemies, Stem(3, 5)}},
              900.0f, true),
        Level(4, {{Kind::Enemies, Stem(4, 1), true}, {Kind::Enemies, Stem(4, 2)}, {Kind::Rocks, Stem(4, 3)},
                  {Kind::Enemies, Stem(4, 4)}, {Kind::Enemies, Stem(4, 5), true}},
              1200.0f, true),
        Level(5, {{Kind::Enemies, Stem(5, 1)}, {Kind::Enemies, Stem(5, 2), true}, {Kind::Rocks, Stem(5, 3)},
                  {Kind::Enemies, Stem(5, 4), true}, {Kind::Enemies, Stem(5, 5)}},
              1500.0f, false),
        // The stone thrower, electric rocks and the twins.
        Level(6, {{Kind::Enemies, "HZ6W1", true}, {Kind::Enemies, "HZ6W2", false, "Stone", 260.0f},
                  {Kind::Rocks, "HZ6W3", false, "Electric"}, {Kind::Enemies, "HZ6W4", false, "Twin", 140.0f}},
              1700.0f, true),
        // The black-hole summoner, the two-gun shooter, the meteorite and the mother ship.
        Level(7, {{Kind::Enemies, "HZ7W1", false, "Mama", 300.0f}, {Kind::Enemies, "HZ7W2", false, "Shit", 280.0f},
                  {Kind::Enemies, "HZ7W3", false, "Meteorite", 540.0f},
                  {Kind::Enemies, "HZ7W4", false, "Mother", 420.0f}, {Kind::Rocks, "HZ7W5"}},
              1900.0f, false),
        // The first level with traps.
        Level(149, {{Kind::Enemies, "HZ149W1"}, {Kind::Enemies, "HZ149W2", true}, {Kind::Rocks, "HZ149W3"},
                    {Kind::Enemies, "HZ149W4", true}},
                  2400.0f, true),
    });
    return levels;
}

// Level number 0 gives the boss the lowest figures in BuildBossWave: gun level 0, so rings of 10
// bullets and aimed bursts of 2. With the boss that Level adds there are three waves, the count
// written out in the "LevelTutorial" template.
const CampaignLevel& TutorialLevel() {
    // The first-play round: two gentle formations of the first level and a slow boss.
    static const CampaignLevel tutorial = Level(0, {{Kind::Enemies, Stem(1, 1)}, {Kind::Enemies, Stem(1, 2)}},
                                                250.0f, false);
    return tutorial;
}

// Order matters: registration pairs path i with wave i, and a path past the last wave falls back
// to the boss. The path of a new formation would have to go before the two boss paths.
std::vector<std::string> TutorialWavePaths() {
    return {"LevelTutorial-1", "LevelTutorial-2", "DataBossCampaign/TutorialBoss1/LevelBossTutorial",
            "DataBossCampaign/LevelBossTutorial"};
}

const std::vector<DroneMission>& DroneMissions() {
    // The trap levels past the first, one per drone.
    static const std::vector<DroneMission> missions = {{1, 149}, {2, 150}, {3, 151}, {4, 152},
                                                       {5, 153}, {6, 154}, {7, 155}, {8, 156}};
    return missions;
}

// Mission m flies level 15 * m. A mission whose level is absent from CampaignLevels gets no
// templates.
const std::vector<ShipMission>& ShipMissions() {
    // Each mission a step further into the campaign than the one before, as its ship is.
    static const std::vector<ShipMission> missions = {{1, 15},  {2, 30},  {3, 45},  {4, 60},  {5, 75},
                                                      {6, 90},  {7, 105}, {8, 120}, {9, 135}, {10, 150}};
    return missions;
}

// Result index i belongs to level.waves[i], while wave numbers in the paths start at 1. Only the
// last wave of a level divisible by 4 has a path that depends on difficulty, passed on as 1 to 3:
// level 8 gets three boss paths over the three difficulties, level 7 just one.
std::vector<std::string> WaveTemplatePaths(const CampaignLevel& level, int difficulty) {
    std::vector<std::string> out;
    const int n = static_cast<int>(level.waves.size());
    for (int w = 1; w <= n; ++w) {
        if (w == n && level.level % 4 == 0) {
            out.push_back(LevelManager::BossWavePath(level.level, difficulty + 1));
        } else {
            out.push_back(LevelManager::CampaignWavePath(level.level, w));
        }
    }
    return out;
}

namespace {

// A mini-boss joins the formation and does not replace it, since the spawner is set up either way.
// With an empty special, specialHp is ignored.
void BuildEnemyWave(GameObject& root, const CampaignWave& w) {
    root.AddComponent<WaveController>();
    auto* s = root.AddComponent<SpawnEnemy>();
    s->nameData = w.data;
    s->randomTimeShot = 0.5f;
    if (!w.special.empty()) miniboss::BuildMiniBoss(w.special, root, w.specialHp);
    if (w.swing) {
        auto* m = root.AddComponent<MoveWave>();
        m->moveX = true;
        m->min = -0.8f;
        m->max = 0.8f;
        m->speed = 1.5f;
        m->delayTime = 3.5f;
    }
}

// For rocks, special is a switch and not a mini-boss. Any value but "Electric" leaves SpawnRock's
// own default template in place, and the name set here must match the one in
// RegisterLevelTemplates.
void BuildRockWave(GameObject& root, const CampaignWave& w) {
    root.AddComponent<WaveController>();
    auto* s = root.AddComponent<SpawnRock>();
    s->nameData = w.data;
    s->posSpawn = {-3.0f, 8.0f, 0.0f};
    if (w.special == "Electric") s->stoneTemplate = "StoneElectric";
}

// Here level is the capped gun level and pace is 1 / grade. Each level adds two ring bullets and
// one aimed bullet and raises both speeds: level 1 fires rings of 12 at 2.4 and bursts of 3 at
// 4.3, level 7 rings of 24 at 3.6 and bursts of 9 at 6.1.
engine::bullets::ShotCtrl* BossGun(GameObject& boss, int level, float pace) {
    GameObject* gun = GameObject::Create("Gun", boss.transform());
    auto* ring = GameObject::Create("Ring", gun->transform())->AddComponent<engine::bullets::CircleShot>();
    ring->bulletTemplate = "EnemyShotBullet";
    ring->bulletNum = 10 + 2 * level;
    ring->bulletSpeed = 2.2f + 0.2f * static_cast<float>(level);
    auto* aimed = GameObject::Create("Aimed", gun->transform())->AddComponent<engine::bullets::LinearShot>();
    aimed->bulletTemplate = "EnemyShotBullet";
    aimed->bulletNum = 2 + level;
    aimed->bulletSpeed = 4.0f + 0.3f * static_cast<float>(level);
    aimed->aim = true;
    auto* ctrl = gun->AddComponent<engine::bullets::ShotCtrl>();
    ctrl->loop = true;
    ctrl->startOnEnable = true;
    ctrl->startDelay = 3.0f;  // after the fly-in
    // The list values shrink with pace: 1.6 becomes about 1.07 at grade 1.5 and 0.8 at grade 2.
    ctrl->shotList.push_back({ring, 1.6f * pace});
    ctrl->shotList.push_back({aimed, 1.2f * pace});
    // The same ring component is listed twice, so both entries share one bullet count and speed;
    // only their list values differ.
    if (level >= 3) ctrl->shotList.push_back({ring, 2.0f * pace});
    return ctrl;
}

// The classic boss's guns and pace grow with the level up to this one; later levels keep them.
constexpr int kHardestBossGuns = 7;
// The level whose formations a hangar trial round flies, and how many of them.
constexpr int kTrialSourceLevel = 6;
// An upper limit, since a source level with fewer formations shortens the trial. Level 6 has
// exactly four, so all of them are flown.
constexpr int kTrialWaves = 4;

// Difficulty 0, 1 and 2 give grades 1, 1.5 and 2. Grade multiplies the hit points and divides the
// firing values, so a bossHp of 1200 becomes 1800 at difficulty 1. Guns and move duration follow
// the capped gunLevel, while score uses the real level: 149 has the guns of level 7 but is worth
// 74500 points.
void BuildBossWave(GameObject& root, const CampaignLevel& l, int difficulty) {
    const float grade = 1.0f + 0.5f * static_cast<float>(difficulty);
    const int gunLevel = std::min(l.level, kHardestBossGuns);
    // Start point and waypoints are children of root and not of the boss, so they stay put while
    // the boss moves.
    GameObject* start = GameObject::Create("StartPoint", root.transform());
    start->transform()->SetLocalPosition({0.0f, 3.4f, 0.0f});
    std::vector<engine::Ref<engine::Transform>> waypoints;
    if (l.bossHops) {
        const engine::Vector3 points[] = {{-2.0f, 3.8f, 0.0f}, {2.0f, 3.8f, 0.0f}, {0.0f, 2.4f, 0.0f}, {-1.5f, 2.0f, 0.0f},
                                          {1.5f, 2.0f, 0.0f}};
        for (const auto& p : points) {
            GameObject* wp = GameObject::Create("Waypoint", root.transform());
            wp->transform()->SetLocalPosition(p);
            waypoints.emplace_back(wp->transform());
        }
    }
    GameObject* boss = GameObject::Create("Boss", root.transform());
    boss->SetTag("Enemy");
    boss->transform()->SetLocalPosition({0.0f, 9.5f, 0.0f});
    auto* box = boss->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({2.4f, 1.6f});
    boss->AddComponent<engine::SpriteRenderer>();
    auto* move = boss->AddComponent<BossMove>();
    move->startPoint = start->transform();
    move->speed = 2.5f;
    move->coutMove = 1.8f;
    move->NewBossMove = l.bossHops;
    move->listtranform = waypoints;
    // Falls from 1.15 at gun level 1 to 0.85 at gun level 7.
    move->moveDurMult = 1.2f - 0.05f * static_cast<float>(gunLevel);
    auto* gun = BossGun(*boss, gunLevel, 1.0f / grade);
    auto* e = boss->AddComponent<Enemy>();
    e->boss = true;
    // The authored maximum too, so that the health bar reads full from the first frame.
    e->hp = e->maxHp = l.bossHp * grade;
    e->pointForDie = 500 * l.level;
    e->percentBonus = 100;
    e->dropBonus = true;
    e->shotCtrl = gun;
    e->allShotCtrls.emplace_back(gun);
}

// RockType must offer three slots in both bCol2D and effectSub, plus fxIronStone, fireSpecial and
// fireStoneExplose. The component is added before the children because the loop writes straight
// into its fields.
template <class RockType>
RockType* BuildRockOf(GameObject& root) {
    root.SetTag("Rock");
    root.AddComponent<engine::SpriteRenderer>();
    auto* s = root.AddComponent<RockType>();
    const float radius[] = {0.3f, 0.45f, 0.65f};
    // Collider and trail of one size share index t, while object names count from 1: index 2 is
    // "Collider3" with radius 0.65. All colliders start disabled and all trails inactive, so a new
    // rock cannot be hit until one collider is enabled.
    for (int t = 0; t < 3; ++t) {
        GameObject* c = GameObject::Create("Collider" + std::to_string(t + 1), root.transform());
        auto* col = c->AddComponent<engine::CircleCollider2D>();
        col->SetIsTrigger(true);
        col->SetRadius(radius[t]);
        col->SetEnabled(false);
        s->bCol2D[static_cast<size_t>(t)] = col;
        GameObject* fx = GameObject::Create("Trail" + std::to_string(t + 1), root.transform());
        fx->SetActive(false);
        s->effectSub[static_cast<size_t>(t)] = fx;
    }
    GameObject* iron = GameObject::Create("IronGlow", root.transform());
    iron->SetActive(false);
    s->fxIronStone = iron;
    GameObject* burst = GameObject::Create("Burst", root.transform());
    auto* ring = burst->AddComponent<engine::bullets::CircleShot>();
    ring->bulletTemplate = "EnemyShotBullet";
    ring->bulletNum = 6;
    ring->bulletSpeed = 2.5f;
    auto* ctrl = burst->AddComponent<engine::bullets::ShotCtrl>();
    ctrl->loop = false;
    ctrl->shotList.push_back({ring, 0.0f});
    // One controller serves both fields, so a change to the six-bullet ring affects both.
    s->fireSpecial = ctrl;
    s->fireStoneExplose = ctrl;
    return s;
}

void BuildRock(GameObject& root) { BuildRockOf<Stone>(root); }

void BuildElectricRock(GameObject& root) {
    StoneElectric* s = BuildRockOf<StoneElectric>(root);
    GameObject* crackle = GameObject::Create("Electronic", root.transform());
    crackle->AddComponent<engine::SpriteRenderer>();
    s->electronic = crackle;
}

}  // namespace

// Only a boss wave uses level and difficulty; for the other kinds they have no effect.
void BuildWave(GameObject& root, const CampaignLevel& level, const CampaignWave& wave, int difficulty) {
    switch (wave.kind) {
        case Kind::Enemies: BuildEnemyWave(root, wave); break;
        case Kind::Rocks: BuildRockWave(root, wave); break;
        case Kind::Boss: BuildBossWave(root, level, difficulty); break;
    }
}

}  // namespace leveldata

// Endless waves are registered ahead of the campaign loop, which skips paths that already have a
// template, so on a shared path the endless wave stays. Builders can run after this function has
// returned, so they capture copies or refer to function statics; a reference to a local would
// dangle.
void RegisterLevelTemplates() {
    using namespace leveldata;
    engine::Resources::RegisterTemplate("Rock", BuildRock);
    engine::Resources::RegisterTemplate("StoneSpecial", BuildRock);
    engine::Resources::RegisterTemplate("StoneElectric", BuildElectricRock);
    // The pointer leads into the static list and stays valid. It is null for a number the list
    // lacks, and the callers below then leave that round out.
    auto campaignLevel = [](int n) -> const CampaignLevel* {
        for (const CampaignLevel& l : CampaignLevels()) {
            if (l.level == n) return &l;
        }
        return nullptr;
    };
    for (const DroneMission& m : DroneMissions()) {
        const CampaignLevel* source = campaignLevel(m.level);
        if (!source) continue;
        std::vector<std::string> waves;
        // Stopping below size() leaves out the boss: level 149 has five waves and yields "149-1"
        // to "149-4". A drone round registers no wave templates, since it borrows those of the
        // campaign level.
        for (size_t w = 1; w < source->waves.size(); ++w) waves.push_back(std::to_string(m.level) + "-" + std::to_string(w));
        engine::Resources::RegisterTemplate("DataDroneSpecial/Level" + std::to_string(m.mission),
                                            [waves](engine::GameObject& root) {
                                                auto* lm = root.AddComponent<LevelManager>();
                                                lm->level = 0;
                                                lm->waveLength = static_cast<int>(waves.size());
                                                lm->levelEvent = waves;
                                            });
    }
    for (const ShipMission& m : ShipMissions()) {
        const CampaignLevel* source = campaignLevel(m.level);
        if (!source) continue;
        // Every wave but the boss: a mission round ends with its last formation.
        const int waves = static_cast<int>(source->waves.size()) - 1;
        engine::Resources::RegisterTemplate("LevelSpecial" + std::to_string(m.mission), [n = m.mission, waves](engine::GameObject& root) {
            auto* lm = root.AddComponent<LevelManager>();
            lm->level = n;
            lm->waveLength = waves;
        });
        // Ship missions, unlike drone rounds, get wave templates of their own, each holding a copy
        // of the campaign wave. The first wave of level 15 becomes "LevelSpecial1-1".
        for (int w = 0; w < waves; ++w) {
            const CampaignWave wave = source->waves[static_cast<size_t>(w)];
            engine::Resources::RegisterTemplate("LevelSpecial" + std::to_string(m.mission) + "-" + std::to_string(w + 1),
                                                [wave](engine::GameObject& root) {
                                                    if (wave.kind == CampaignWave::Kind::Rocks) BuildRockWave(root, wave);
                                                    else BuildEnemyWave(root, wave);
                                                });
        }
    }
    // The trial round the hangar's "try now" starts (campaign level 0): a lent ship tried on the
    // formations of an early level, its boss left out.
    if (const CampaignLevel* source = campaignLevel(kTrialSourceLevel)) {
        const int waves = std::min(kTrialWaves, static_cast<int>(source->waves.size()) - 1);
        engine::Resources::RegisterTemplate("Level0", [waves](engine::GameObject& root) {
            auto* lm = root.AddComponent<LevelManager>();
            lm->level = 0;
            lm->waveLength = waves;
        });
        for (int w = 0; w < waves; ++w) {
            const CampaignWave wave = source->waves[static_cast<size_t>(w)];
            engine::Resources::RegisterTemplate(LevelManager::CampaignWavePath(0, w + 1), [wave](engine::GameObject& root) {
                if (wave.kind == CampaignWave::Kind::Rocks) BuildRockWave(root, wave);
                else BuildEnemyWave(root, wave);
            });
        }
    }
    // Leaves an "ExStone" registered earlier in place. The fallback builder adds nothing to its
    // object.
    if (!engine::Resources::HasTemplate("ExStone")) engine::Resources::RegisterTemplate("ExStone", [](engine::GameObject&) {});
    const CampaignLevel& tutorial = TutorialLevel();
    engine::Resources::RegisterTemplate("LevelTutorial", [](engine::GameObject& root) {
        auto* lm = root.AddComponent<LevelManager>();
        lm->level = 0;
        lm->waveLength = 3;
    });
    const std::vector<std::string> tutorialPaths = TutorialWavePaths();
    // With three waves, i = 2 and i = 3 both select waves[2].
    for (size_t i = 0; i < tutorialPaths.size(); ++i) {
        // The last two are the boss in its two remote-configured forms.
        const CampaignWave& wave = tutorial.waves[std::min(i, tutorial.waves.size() - 1)];
        engine::Resources::RegisterTemplate(tutorialPaths[i], [&tutorial, wave](engine::GameObject& root) {
            if (wave.kind == CampaignWave::Kind::Boss) BuildBossWave(root, tutorial, 0);
            else BuildEnemyWave(root, wave);
        });
    }
    // The waves endless mode draws past an authored level's own.
    for (const ExtraWave& x : EndlessWaves()) {
        engine::Resources::RegisterTemplate(LevelManager::CampaignWavePath(x.level, x.wave), [data = x.data](engine::GameObject& root) {
            if (data.kind == CampaignWave::Kind::Rocks) BuildRockWave(root, data);
            else BuildEnemyWave(root, data);
        });
    }
    for (const CampaignLevel& l : CampaignLevels()) {
        const int waves = static_cast<int>(l.waves.size());
        // This count includes the boss, unlike that of the mission and trial rounds: level 1 has
        // four formations and a wave length of 5.
        engine::Resources::RegisterTemplate("Level" + std::to_string(l.level), [n = l.level, waves](engine::GameObject& root) {
            auto* lm = root.AddComponent<LevelManager>();
            lm->level = n;
            lm->waveLength = waves;
        });
        // The first pass covers every wave, and later passes add only paths that differ, such as
        // the boss of level 8. The boss path of level 7 is the same in each pass, so it keeps the
        // builder of the first one, with grade 1.
        for (int d = 0; d < 3; ++d) {
            const std::vector<std::string> paths = WaveTemplatePaths(l, d);
            for (int w = 0; w < waves; ++w) {
                const std::string& path = paths[static_cast<size_t>(w)];
                if (engine::Resources::HasTemplate(path)) continue;  // the same for every difficulty
                const CampaignWave& wave = l.waves[static_cast<size_t>(w)];
                engine::Resources::RegisterTemplate(path, [&l, wave, d](engine::GameObject& root) {
                    switch (wave.kind) {
                        case CampaignWave::Kind::Enemies: BuildEnemyWave(root, wave); break;
                        case CampaignWave::Kind::Rocks: BuildRockWave(root, wave); break;
                        case CampaignWave::Kind::Boss: BuildBossWave(root, l, d); break;
                    }
                });
            }
        }
    }
}
