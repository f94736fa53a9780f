#pragma once
// The clan boss fight "ClanBossPlay": the shared round with the clan's boss, each of its parts as
// full as the clan server keeps it, and two result screens (UiWinClanBoss after a won fight,
// UiLoseClanBoss after a lost one). A result screen shows the fight's damage and time, pushes
// the damage per part once when it starts, and its Home button goes back to the boss home
// through a new read of the boss. The pause menu's way out leads there too.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Hook.h"

class MGBossController;
class TimeController;

namespace clan_boss_round {

// The most damage one fight may bring, over all parts; the clan server refuses a push above it.
inline constexpr int64_t kMaxDamagePerFight = 150000;

// The wave templates of the authored bosses at their first difficulty, in roster order (the
// scene registry, which builds them, hands the list down at start-up).
inline Hook<std::vector<std::string>()> authoredBossTemplates{"clan_boss_round::authoredBossTemplates"};

// The authored boss the boss's type names (wrapping round the roster), as its wave template.
std::string BossTemplateFor(int32_t bossType);

// The fight's damage as the clan server takes it: one entry per part of the server's record (a
// boss part the record does not have brings nothing), none below 0, each at most what its part
// has left, and all together at most `cap`, taken part by part in order.
std::vector<int64_t> DamageToPush(const std::vector<long long>& taken, const std::vector<int64_t>& currHp, int64_t cap);

// Builds "ClanBossPlay".
void BuildScene();

}  // namespace clan_boss_round

// Watches the round's boss: once it has been in play and is destroyed or dead, the round goes on
// to its win (the fight has no wave sequencer to notice it).
class ClanBossFight : public engine::Component {
public:
    void Update() override;
    // The damage each part has taken, as last seen (the boss's object goes when it dies).
    std::vector<long long> damage;
    bool seenBoss = false;
    bool defeated = false;
    // The fight's damage: while the boss is there, its own count; once it is defeated, at least
    // all that each part had left.
    std::vector<long long> Damage() const;
};

class ClanBossResult : public engine::Component {
public:
    engine::Ref<engine::Text> txtTime, txtTotalDame;
    engine::Ref<engine::GameObject> Ui;
    engine::Ref<engine::Button> Home;
    engine::Ref<TimeController> time;
    engine::Ref<MGBossController> boss;
    // What was pushed (the screen pushes once).
    std::vector<int64_t> pushed;
    bool hasPushed = false;
    int homePresses = 0;

    void Awake() override;
    void Start() override;
    void HomeAction();

private:
    engine::Routine ShowUi();
};

class UiWinClanBoss : public ClanBossResult {};
class UiLoseClanBoss : public ClanBossResult {};
