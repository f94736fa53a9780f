/*
 * Reads a list of rocks and runs one coroutine per record, each of which waits out its delay and
 * spawns its rock. The coroutines share count: the one that brings it to 0 starts the end checks,
 * made by the repeating CheckDestroy and by the timer in Update. Update also keeps the two clocks,
 * checkt and timeDown_, from which a coroutine works out how long the player was alive. EndWave
 * destroys the spawner, so an object serves one wave.
 */
#include "enemies/rocks/SpawnRock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "enemies/leveldata/LevelDataReader.h"
#include "enemies/rocks/Stone.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/utils/PoolUtils.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/hooks/PvPMatch.h"

namespace {

bool Is(GameManager::State s) { return GameManager::state == s; }

}  // namespace

void SpawnRock::Awake() { mTransform = transform(); }

std::optional<nlohmann::json> SpawnRock::loadData(const std::string& fileName) {
    return leveldata::LoadDocument("DataRockWave/" + fileName);
}

void SpawnRock::Start() {
    EnsureLoaded();
    // A wave started before its first frame keeps running.
    if (!checkTime) gameObject()->SetActive(false);
}

void SpawnRock::EnsureLoaded() {
    if (loaded_) return;
    // Set before the load, so a refused name or a failed read is not tried again by the next
    // caller, Start or StartSpawn.
    loaded_ = true;
    if (!leveldata::IsSafeStem(nameData)) {
        engine::Log::Error("rock wave \"" + gameObject()->name() + "\": refused data name \"" + nameData +
                           "\"; the wave drops nothing");
        return;
    }
    rockData = loadData(nameData);
    if (!rockData) return;
    auto rocks = leveldata::ReadRockFile(*rockData);
    if (rocks.error) {
        engine::Log::Error("level data: \"DataRockWave/" + nameData + "\" " + rocks.error->Describe() +
                           "; later rocks are not dropped");
    }
    rocks_ = std::move(rocks.records);
}

// The divisions are whole-number ones: wave 9 in band 2 gives 4 * 2 = 8, wave 25 in band 2 gives 2
// * 4 + 8 = 16.
int SpawnRock::HpBonusFor(int w, int r) { return w <= 9 ? (w / 2) * r : (w / 10) * (r + 2) + 4 * r; }

void SpawnRock::CheckCustomizeHP() {
    GameManager* gm = GameManager::Instance.get();
    // In other modes hpBonus keeps its value, such as one set by ChangeConfigHPAndSpeed; in these
    // modes StartSpawn overwrites it.
    if (!gm || !(gm->endless || gm->multiPlayer || gm->fourPvP)) return;
    hpBonus = HpBonusFor(LevelManager::Instance()->GetWave(), pvp_match::powerBracket());
}

void SpawnRock::ChangeConfigHPAndSpeed(int lvl, int leagueIndex) {
    // The same sum as HpBonusFor with r = leagueIndex + 1, so the two must be changed together.
    hpBonus = lvl <= 9 ? (lvl / 2) * (leagueIndex + 1) : (lvl / 10) * (leagueIndex + 3) + 4 * leagueIndex + 4;
}

void SpawnRock::StartSpawn() {
    EnsureLoaded();
    CheckCustomizeHP();
    checkTime = true;
    checkt = 0.0f;
    timeDown_ = 0.0f;
    ended_ = false;
    // Only the rocks that were read count, so a faulty file still lets the wave end.
    count = static_cast<int>(rocks_.size());
    // SPawn takes its record by value, so the waiting coroutine has its own copy and does not
    // depend on rocks_.
    for (const StoneObject& s : rocks_) StartCoroutine(SPawn(s));
    if (count < 1) {
        startCheckEnd = true;
        InvokeRepeating("CheckDestroy", 3.0f, 0.5f, [this] { CheckDestroy(); });
    }
}

engine::Routine SpawnRock::SPawn(StoneObject so) {
    bool checkRL = false;
    while (Is(GameManager::State::GameOver)) co_await engine::NextFrame{};
    co_await engine::WaitForSeconds{so.delayTime};
    if (Is(GameManager::State::GameOver)) {
        checkRL = true;
        while (Is(GameManager::State::GameOver)) co_await engine::NextFrame{};
    }
    if (checkRL) {
        // The rest of the delay in time alive in this wave, plus two seconds of grace.
        const float extra = so.delayTime - (checkt - timeDown_ - 2.0f);
        // Example: the delay is 10 and the player is down from second 7 to 15. Then checkt is 15
        // and timeDown_ 8, so 10 - (15 - 8 - 2) leaves 5 more seconds: the missing 3 plus the 2 of
        // grace.
        if (extra > 0.0f) co_await engine::WaitForSeconds{extra};
        else co_await engine::NextFrame{};
    }
    const float a = mTransform->eulerAngles().z / 180.0f * 3.1415927f;
    // The record's x is a distance along the spawner's rotation: at 90 degrees an x of 2 puts the
    // rock 2 above posSpawn.
    const engine::Vector3 pos{posSpawn.x + so.x * std::cos(a), posSpawn.y + so.x * std::sin(a), posSpawn.z};
    const char* tpl = !stoneTemplate.empty() ? stoneTemplate.c_str() : (ItemManager::isSpecialMode ? "StoneSpecial" : "Rock");
    stone = PoolUtils::Spawn<Stone>(tpl, pos, mTransform->rotation());
    if (Stone* s = stone.get()) {
        // A record's hit points are decimal: 2.5 stays 2.5 with the mode's bonus on top.
        s->SetInfo(so.type, so.hp + static_cast<float>(hpBonus), so.speed, false, so.percentDrop, so.point);
    } else {
        engine::Log::Error("rock wave \"" + gameObject()->name() + "\": no \"" + tpl + "\" rock to drop");
    }
    // Counted down even when no rock could be spawned, or the wave would never reach its end
    // checks.
    count -= 1;
    if (count < 1 && !startCheckEnd) {
        startCheckEnd = true;
        InvokeRepeating("CheckDestroy", 3.0f, 0.5f, [this] { CheckDestroy(); });
    }
}

void SpawnRock::Update() {
    const float dt = engine::Time::deltaTime();
    if (checkTime) {
        checkt += dt;
        if (Is(GameManager::State::GameOver)) timeDown_ += dt;
    }
    if (startCheckEnd && !ended_ && Is(GameManager::State::Playing)) {
        // Counts only while playing, and at 6 seconds ends the wave even if rocks are still
        // active.
        sec += dt;
        if (sec >= 6.0f) EndWave();
    }
}

void SpawnRock::CheckDestroy() {
    if (ended_ || !Is(GameManager::State::Playing)) return;
    // Looks at every active Stone, not just this spawner's, so rocks from elsewhere also hold the
    // wave open until the timer in Update ends it.
    for (Stone* s : engine::FindObjectsOfType<Stone>()) {
        if (s->gameObject()->activeInHierarchy()) return;
    }
    EndWave();
}

void SpawnRock::EndWave() {
    ended_ = true;
    startCheckEnd = false;
    CancelInvoke("CheckDestroy");
    engine::Destroy(gameObject());
}
