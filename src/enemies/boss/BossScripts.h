#pragma once
// The timed scripts that some bosses carry on top of their own fight, added to a built boss wave:
//   boss level 120   grows and speeds up at half of its hit points (Boss120Controller)
//   boss level 128   steps a state cycle whose events switch three guns (Boss128controller) and
//                    fires a warned laser (BossLaserControl)
//   boss level 136   swaps its gun sets at half of its hit points (ctrl_gun)
//   world boss 1     three gun stages by the round's play clock (BossWorldGunController)
//   world boss 2     a second gun set with laser phases (BossWorldGunController1) and three
//                    spinning companions that dive in turn (BossWorldCup, tazo_rotate)
// Each script drives its own parts and its own small animator, so the boss's state machine is
// left as it is.
class TimeController;

namespace engine {
class GameObject;
}

namespace boss_scripts {

inline constexpr int kGrowingBossLevel = 120;
inline constexpr int kCyclingBossLevel = 128;
inline constexpr int kGunSwapBossLevel = 136;

// Adds the script of boss level `bossLevel` to its wave; most levels have none.
void AddLevelScript(engine::GameObject& wave, int bossLevel);
// Adds the gun stages of world boss `bossType` (0 the first, any other the second) to its wave;
// `clock` is the round's play clock that the first one's stages follow.
void AddWorldBossScript(engine::GameObject& wave, int bossType, TimeController* clock);

}  // namespace boss_scripts
