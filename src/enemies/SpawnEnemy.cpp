/*
 * Turns two parallel record lists, enemies and their routes, into a running wave and ends it when
 * its tally reaches zero. EnsureLoaded fills the lists once, whichever of Start, PrewarmPool or
 * StartSpawn comes first. StartSpawn fixes the HP rules and the tally, then starts one SPawn
 * coroutine per record. Join and Leave adjust live_ afterwards, and Update watches it to call
 * EndWave, which returns pooled children and destroys the object.
 */
#include "enemies/SpawnEnemy.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "enemies/effects/MGElementalTrail.h"
#include "enemies/endless/TourLevelInfo.h"
#include "enemies/Enemy.h"
#include "enemies/flight/EnemyFly.h"
#include "enemies/leveldata/LevelDataReader.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PooledObject.h"
#include "framework/backkey/EventManager.h"
#include "framework/debug/BPDebug.h"
#include "framework/GameContext.h"
#include "framework/utils/PoolUtils.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/hooks/PvPMatch.h"
#include "services/AnalysticManager.h"

void SpawnEnemy::Awake() { mTransform = transform(); }

void SpawnEnemy::OnEnable() {
    if (!isWaveSwapp) return;
    // The list is emptied before the delay starts, so what is added to it during the wait is still
    // there when the event fires.
    GAMESTATE::listSwappEne.clear();
    StartCoroutine(StartSwapp());
}

engine::Routine SpawnEnemy::StartSwapp() {
    co_await engine::WaitForSeconds{delayStartSwapp};
    EventManager::TriggerEvent(EnemyFly::kSwappedEnemyEvent);
}

std::optional<nlohmann::json> SpawnEnemy::loadData(const std::string& fileName) {
    return leveldata::LoadDocument("DataEnemy/" + fileName);
}

void SpawnEnemy::Start() {
    EnsureLoaded();
    // A wave started before its first frame keeps running.
    if (!startCheckEnd && !ended_) gameObject()->SetActive(false);
}

void SpawnEnemy::EnsureLoaded() {
    if (loaded_) return;
    // Set before reading, so a failed load is not tried again. The early returns below leave both
    // lists empty, which makes playableRecords() zero.
    loaded_ = true;
    const std::string where = "wave \"" + gameObject()->name() + "\"";
    // The name becomes part of a file path, so it is checked before either load.
    if (!leveldata::IsSafeStem(nameData)) {
        engine::Log::Error(where + ": refused data name \"" + nameData + "\"; the wave releases nothing");
        return;
    }
    eData = loadData(nameData);
    ePathData = loadData("Paths/" + nameData);
    if (!eData || !ePathData) {
        engine::Log::Error(where + ": data of \"" + nameData + "\" missing; the wave releases nothing");
        return;
    }
    auto enemies = leveldata::ReadEnemyFile(*eData);
    auto paths = leveldata::ReadPathFile(*ePathData);
    if (enemies.error) {
        engine::Log::Error("level data: \"DataEnemy/" + nameData + "\" " + enemies.error->Describe() +
                           "; later records are not released");
    }
    if (paths.error) {
        engine::Log::Error("level data: \"DataEnemy/Paths/" + nameData + "\" " + paths.error->Describe() +
                           "; later records are not released");
    }
    // These are the raw array sizes, not the parsed records. A mismatch is only logged; the
    // shorter parsed list decides, so 12 enemies with 10 routes release 10.
    const size_t eCount = eData->is_array() ? eData->size() : 0;
    const size_t pCount = ePathData->is_array() ? ePathData->size() : 0;
    if (eCount != pCount) {
        BPDebug::LogMessage("================ Cần xem lại Data, Level này bị lỗi: " + nameData, false);
    }
    enemies_ = std::move(enemies.records);
    paths_ = std::move(paths.records);
}

void SpawnEnemy::StartSpawn() {
    EnsureLoaded();
    // Must come before the SPawn coroutines, which read forceHP and hpBonus when they build an
    // enemy.
    CheckCustomizeHP();
    const size_t n = playableRecords();
    // The shared count is overwritten, dropping what an earlier wave left in it; live_ belongs to
    // this wave alone.
    count = static_cast<int>(n);
    live_ = static_cast<int>(n);
    ended_ = false;
    current_ = this;
    ItemManager::enemyDeathCount = 0;

    GameContext* ctx = GameContext::Instance();
    if (ctx->isTutorial) {
        if (!ctx->tutorialWave1BonusIndexConfig.empty()) {
            ItemManager::spawBonusIndex = ctx->tutorialWave1BonusIndexConfig.front();
        }
        if (ctx->firstWave) {
            AnalysticManager::Instance()->SetGameStateProperties(4);
        } else {
            AnalysticManager::Instance()->SetGameStateProperties(5);
            // A later tutorial wave replaces the index set above only if it has its own list;
            // otherwise the first wave's index stands.
            if (!ctx->tutorialWave2BonusIndexConfig.empty()) {
                ItemManager::spawBonusIndex = ctx->tutorialWave2BonusIndexConfig.front();
            }
        }
        ctx->nextBonusIndex += 1;
    }
    // All the coroutines start together, so each record's delay counts from the start of the wave
    // and not from the previous enemy.
    for (size_t i = 0; i < n; ++i) StartCoroutine(SPawn(i, nowEndMove));
    // Even a wave whose data could not be read gets here, so it ends instead of holding the
    // round for ever.
    startCheckEnd = true;
}

namespace {

const char* EnemyTemplateFor(const EnemyFlyObject& fly) {
    // Squid wins when both flags are set. PrewarmPool tallies in the same order; if the two
    // differed, it would ready copies of the wrong template.
    return fly.isSquidMove ? "EnemySquid" : (fly.isTeleEnemy ? "EnemyGun" : "EnemyNew");
}

}  // namespace

void SpawnEnemy::PrewarmPool() {
    EnsureLoaded();
    const size_t n = playableRecords();
    transform()->ReserveChildren(transform()->children().size() + n);
    engine::Pool* pool = engine::PoolManager::Find(PoolUtils::POOL_KEY);
    if (!pool) return;
    int plain = 0, squid = 0, gun = 0;
    size_t points = 0, pointsV2 = 0, swaps = 0;
    for (size_t i = 0; i < n; ++i) {
        const EnemyFlyObject& f = paths_[i];
        (f.isSquidMove ? squid : (f.isTeleEnemy ? gun : plain)) += 1;
        // The maxima run over the whole wave, not per template, because it is not known which copy
        // will get which route.
        points = std::max(points, f.paths.size());
        pointsV2 = std::max(pointsV2, f.pathsV2.size());
        swaps = std::max(swaps, f.pathsPointSwap.size());
    }
    // Copies made here get ready while parked, so the wave's spawns allocate nothing.
    const auto prepare = [=](engine::GameObject& copy) {
        if (Enemy* e = copy.GetComponent<Enemy>()) e->PrepareParked(points, pointsV2, swaps);
    };
    if (plain > 0) pool->Preload("EnemyNew", plain, prepare);
    if (squid > 0) pool->Preload("EnemySquid", squid, prepare);
    if (gun > 0) pool->Preload("EnemyGun", gun, prepare);
    // Waves overlap: the round's list of the living keeps room for every wave's enemies at once.
    GameManager::aliveEnemies.reserve(GameManager::aliveEnemies.capacity() + n);
}

engine::Routine SpawnEnemy::SPawn(size_t index, bool hurried) {
    co_await engine::WaitForSeconds{hurried ? 0.0f : paths_[index].delayTimeStart};
    if (index >= playableRecords()) co_return;
    const EnemyObject& ene = enemies_[index];
    const EnemyFlyObject& eneFly = paths_[index];
    const char* tpl = EnemyTemplateFor(eneFly);
    engine::Transform* t = PoolUtils::Spawn(tpl, {8.0f, 0.0f, 0.0f}, mTransform->rotation());
    Enemy* e = t ? t->gameObject()->GetComponent<Enemy>() : nullptr;
    if (!e) {
        // A record that yields no enemy must still come off both tallies, or the wave would never
        // end: with 5 records and one failure, four departures finish it.
        engine::Log::Error("wave \"" + gameObject()->name() + "\": no \"" + tpl + "\" enemy to release");
        if (t) PoolUtils::Despawn(t, true);
        count -= 1;
        live_ -= 1;
        co_return;
    }
    t->SetParent(mTransform.get(), true);
    // Leave ignores an enemy whose ownerWave is not this wave, so without this line its departure
    // would not lower live_.
    e->ownerWave = this;
    // A non-zero forceHP replaces the record's HP, and the bonus is added to either. With hp 10
    // and hpBonus 4 the enemy gets 14; with forceHP 50 it gets 54.
    const int hp = engine::SaturatingAdd(forceHP != 0 ? forceHP : ene.hp, hpBonus);
    e->SetInfo(hp, ene.percentBonus, ene.dropType, ene.pointForDie, ene.delayStartFire,
               ene.speedBullet + speedBullBonus, ene.isFire, ene.isFireBomb, ene.isLoop, ene.timeLoop, ene.isShield,
               ene.timeDelayShield, ene.isFrozenAttack, ene.typeEnemy, randomTimeShot,
               static_cast<DropBonusEnemy>(ene.dropBonusEnemy));
    if (ene.elemTrailType > 0) {
        // A trail component is looked up, and added if absent, only while the enemy holds no
        // reference to one.
        if (!e->elemTrail) {
            e->elemTrail = e->GetComponent<MGElementalTrail>();
            if (!e->elemTrail) e->elemTrail = e->gameObject()->AddComponent<MGElementalTrail>();
        }
        e->elemTrail->elemType = ene.elemTrailType;
        e->elemTrail->SetEnabled(true);
        e->elemTrail->InitTrail();
        e->elemTrail->ActivateTrail(true, -1.0f);
    }
    // Clamped before the cast so that a value from the file stays within 0 to 4: 7 becomes 4 and
    // -1 becomes 0.
    e->elemDBombType = static_cast<ElementType>(std::clamp(ene.elemDBombType, 0, 4));
    if (EnemyFly* fly = e->GetComponent<EnemyFly>()) {
        fly->StartFly(eneFly, timedelayMoveEndless);
        // A hurried wave's enemies keep no start delay either.
        if (hurried) fly->delayTimeStart = 0.0f;
    }
    e->StartNew(checkMove ? eneFly.durationMove : 0.0f, 0);
}

void SpawnEnemy::Join(Enemy* enemy) {
    if (!enemy || enemy->ownerWave.get() == this) return;
    // Leaving the old wave first keeps the enemy in one tally at a time. The shared count is not
    // touched here.
    if (SpawnEnemy* other = enemy->ownerWave.get()) other->Leave(enemy);
    enemy->ownerWave = this;
    live_ += 1;
}

void SpawnEnemy::Leave(Enemy* enemy) {
    if (!enemy || enemy->ownerWave.get() != this) return;
    // Clearing the owner makes a second call return at the check above, so an enemy is subtracted
    // once.
    enemy->ownerWave = nullptr;
    live_ -= 1;
}

SpawnEnemy* SpawnEnemy::Current() {
    SpawnEnemy* s = current_.get();
    return s && !s->ended_ ? s : nullptr;
}

void SpawnEnemy::Update() {
    // startCheckEnd keeps a wave that has not started, whose live_ is also zero, from ending. A
    // started wave with no records ends at the first update in the Playing state.
    if (startCheckEnd && !ended_ && GameManager::state == GameManager::State::Playing && live_ < 1) EndWave();
}

void SpawnEnemy::EndWave() {
    ended_ = true;
    startCheckEnd = false;
    // Pooled objects under the wave go back to the pool instead of dying with it.
    for (int i = mTransform->childCount() - 1; i >= 0; --i) {
        // Walking from the last child down keeps the remaining indices valid if a despawn takes
        // the child out of this list.
        engine::Transform* child = mTransform->GetChild(i);
        auto* pooled = child->gameObject()->GetComponent<engine::PooledObject>();
        if (pooled && pooled->spawned()) {
            // Leave comes first so that the enemy does not go back to the pool still naming this
            // wave as its owner.
            if (Enemy* e = child->gameObject()->GetComponent<Enemy>()) Leave(e);
            PoolUtils::Despawn(child, true);
        }
    }
    engine::Destroy(gameObject());
}

void SpawnEnemy::ApplyTournamentHP(const TourLevelInfo* info) {
    hpBonus = 0;
    if (!info) return;
    // A non-zero bossHP takes precedence over enemyHP. If the result cuts to 0, forceHP is 0 and
    // the records' own HP applies again.
    const float v = info->bossHP != 0.0f ? info->bossHP : info->enemyHP;
    // Cut toward zero, kept inside the integer range.
    const double clamped = std::clamp<double>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    forceHP = static_cast<int>(clamped);
}

void SpawnEnemy::CheckCustomizeHP() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    const int w = LevelManager::Instance()->GetWave();
    // The first matching mode wins, so a tournament ignores the PvP and endless rules. In other
    // modes hpBonus and forceHP stay as they were.
    if (gm->isTournament) {
        ApplyTournamentHP(LevelManager::Instance()->GetTourLevelInfo());
    } else if (gm->multiPlayer || gm->fourPvP) {
        ChangePVPConfigHPAndSpeed(w, pvp_match::powerBracket() - 1);
    } else if (gm->endless) {
        ChangeEndlessConfigHPAndSpeed(w, pvp_match::powerBracket() - 1);
    }
}

void SpawnEnemy::ChangePVPConfigHPAndSpeed(int lvl, int leagueIndex) {
    levelEndless = lvl;
    // Integer division raises the bonus every third wave, and the step doubles after wave 6. With
    // leagueIndex 1, wave 5 gives 1 x 2 = 2, wave 6 gives 4 and wave 7 gives 2 x 2 x 2 = 8.
    hpBonus = lvl <= 6 ? (lvl / 3) * (leagueIndex + 1) : 2 * (lvl / 3) * (leagueIndex + 1);
}

void SpawnEnemy::ChangeEndlessConfigHPAndSpeed(int lvl, int leagueIndex) {
    levelEndless = lvl;
    // After wave 9 the bonus grows every tenth wave instead of every third. With leagueIndex 1,
    // wave 9 gives 3 x 2 = 6, wave 10 gives 4 + 3 = 7 and wave 20 gives 8. With leagueIndex 0 it
    // stays at 3 from wave 9 on.
    hpBonus = lvl <= 9 ? (lvl / 3) * (leagueIndex + 1) : (lvl / 10 + 3) * leagueIndex + 3;
}
